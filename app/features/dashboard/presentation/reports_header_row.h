#pragma once

#include <QAbstractButton>

namespace dovrel {

// The row that opens and shuts the sidebar's reports entry.
class ReportsHeaderRow final : public QAbstractButton {
public:
    explicit ReportsHeaderRow(QWidget* parent = nullptr);

    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    void setOpen(bool open);

    QSize sizeHint() const override { return {160, 42}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool highlighted_ = false;
    bool open_ = false;
};

}  // namespace dovrel
