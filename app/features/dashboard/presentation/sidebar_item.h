#pragma once

#include "shared/navigation/app_section.h"

#include <QAbstractButton>

class QVariantAnimation;

namespace dovrel {

// One section link of the sidebar: icon, title and, when selected, an accent bar at its end.
// Dense items stand inside the reports entry.
class SidebarItem final : public QAbstractButton {
public:
    SidebarItem(AppSection section, const QString& title, bool dense, QWidget* parent = nullptr);

    AppSection section() const { return section_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppSection section_;
    bool dense_;
    bool selected_ = false;
    qreal shade_ = 0;  // 0 idle .. 1 selected, animated between
    QVariantAnimation* fade_ = nullptr;
};

}  // namespace dovrel
