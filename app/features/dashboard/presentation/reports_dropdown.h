#pragma once

#include "shared/navigation/app_section.h"

#include <QList>
#include <QWidget>

#include <functional>

class QPropertyAnimation;
class QVBoxLayout;

namespace dovrel {

class ReportsHeaderRow;
class SidebarItem;
class Translator;

// The sidebar's expandable reports entry: a header row and, below it, the allowed reports as
// dense items that slide open and shut.
class ReportsDropdown final : public QWidget {
    Q_OBJECT
public:
    ReportsDropdown(const QList<AppSection>& reports, const Translator& translator,
                    QWidget* parent = nullptr);

    void setCurrent(AppSection current);
    void setExpanded(bool expanded, bool animated = true);
    bool isExpanded() const { return expanded_; }

    ReportsHeaderRow* header() const { return header_; }
    const QList<SidebarItem*>& items() const { return items_; }

Q_SIGNALS:
    // The header row was tapped; the flag it asks for.
    void toggleRequested(bool expanded);
    void reportOpened(AppSection section);

private:
    ReportsHeaderRow* header_ = nullptr;
    QWidget* body_ = nullptr;
    QPropertyAnimation* slide_ = nullptr;
    QList<SidebarItem*> items_;
    bool expanded_ = false;
};

}  // namespace dovrel
