#pragma once

#include <QString>
#include <QWidget>

namespace dovrel {

// The frame the shell route puts around its pages. It stays while the user moves between the
// shell's routes: only the page beside it is replaced.
class ShellFrame : public QWidget {
public:
    using QWidget::QWidget;

    // Shows `page` (taking it) as the content for `path`; the previous page is deleted.
    virtual void setContent(const QString& path, QWidget* page) = 0;
    virtual QWidget* content() const = 0;
};

}  // namespace dovrel
