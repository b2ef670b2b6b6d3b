#pragma once

#include "core/state/provider_watch.h"
#include "features/pos/application/pos_controller.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace dovrel {

// The held carts, newest first; follows the counter state while open.
class HeldInvoicesSheet final : public QDialog {
public:
    HeldInvoicesSheet(ProviderContainer& container, std::function<void(const QString&)> resume,
                      QWidget* parent);

    QList<QPushButton*> resumeButtons() const { return resumeButtons_; }
    QList<QPushButton*> deleteButtons() const { return deleteButtons_; }
    QStringList rowTexts() const;
    QLabel* emptyLabel() const { return empty_; }
    // Why the last delete did not happen; empty after one that did.
    QString messageText() const;

    static constexpr int kMaxHeight = 520;

private:
    void refresh();
    void removeHeld(const QString& id);

    ProviderContainer& container_;
    std::function<void(const QString&)> resume_;
    ProviderWatch<PosController> pos_;
    QVBoxLayout* list_ = nullptr;
    QLabel* empty_ = nullptr;
    QLabel* message_ = nullptr;
    QList<QWidget*> rows_;
    QList<QPushButton*> resumeButtons_;
    QList<QPushButton*> deleteButtons_;
    QList<QLabel*> details_;
};

}  // namespace dovrel
