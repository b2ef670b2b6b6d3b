/*
 * Shows the open shift's totals, takes the counted cash and asks the controller to close the
 * shift. The constructor copies the active shift into shift_ and builds either the full form or a
 * plain message. From then on two paths meet in countEdited, which rewrites the difference line:
 * edits of the count field, and provider updates that follow() copies into shift_. The difference
 * shown here is a preview; submit passes only the notes and the count to closeShift. Without a
 * shift money_ and the form's widgets stay unset, so the other methods must not run then.
 */
#include "features/work_sessions/presentation/close_work_shift_dialog.h"

#include "core/state/provider_container.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/utils/number_text.h"
#include "core/widgets/await_dialog.h"
#include "core/widgets/decorated_box.h"
#include "features/settings/application/store_money.h"
#include "features/work_sessions/application/work_sessions_providers.h"
#include "features/work_sessions/domain/shift_closing.h"
#include "features/work_sessions/presentation/shift_detail_row.h"
#include "features/work_sessions/presentation/shift_dialog_buttons.h"
#include "shared/widgets/dialog_scroll_body.h"
#include "features/work_sessions/presentation/shift_form_field.h"
#include "features/work_sessions/presentation/shift_notice.h"
#include "features/work_sessions/presentation/shift_summary_chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

namespace {

QLabel* heading(const QString& title, QWidget* parent) {
    auto* label = new QLabel(title, parent);
    label->setTextFormat(Qt::PlainText);
    AppTypography::headlineSmall().applyTo(label);
    return label;
}

}  // namespace

CloseWorkShiftDialog::CloseWorkShiftDialog(ProviderContainer& container, QWidget* parent)
    : QDialog(parent), container_(container) {
    setFixedWidth(620);
    shift_ = container_.read(activeWorkShiftProvider).state();
    if (!shift_) {
        buildWithoutShift(QStringLiteral("إغلاق فترة العمل"));
        return;
    }
    // Must come before buildForShift, which formats its figures and the prefill through money_.
    money_ = StoreMoney(container_);
    buildForShift(*shift_);
}

// Needs money_, so it may be called only when there is a shift to close.
QString CloseWorkShiftDialog::money(double amount) const { return money_->format(amount); }

void CloseWorkShiftDialog::buildWithoutShift(const QString& title) {
    setWindowTitle(title);
    auto* text = new QLabel(QStringLiteral("لا توجد فترة عمل مفتوحة حاليًا."), this);
    text->setObjectName(QStringLiteral("noShiftText"));
    text->setTextFormat(Qt::PlainText);
    AppTypography::bodyLarge().applyTo(text);

    auto* close = new QPushButton(QStringLiteral("إغلاق"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setCursor(Qt::PointingHandCursor);
    AppStyleSheet::setVariant(close, ButtonVariant::Text);
    // The only button here rejects, so show() completes with false when no shift was open.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    column->addWidget(heading(title, this));
    column->addWidget(text);
    column->addLayout(buttons);
}

void CloseWorkShiftDialog::buildForShift(const WorkShift& shift) {
    const QString title = QStringLiteral("إغلاق ") + shift.shiftNumber;
    setWindowTitle(title);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    const auto chip = [&](const char* name, const QString& label, const QColor& color) {
        // Starts with an empty value, as the detail rows below do; showFigures fills them in, both
        // at first and after each change of the shift.
        auto* c = new ShiftSummaryChip(label, QString(), color, this);
        c->setObjectName(QString::fromLatin1(name));
        chips->addWidget(c, 1);
        return c;
    };
    openingChip_ = chip("openingChip", QStringLiteral("الافتتاحي"), AppColors::brandOrange());
    cashChip_ = chip("cashChip", QStringLiteral("النقدي"), AppColors::green());
    receiptsChip_ = chip("receiptsChip", QStringLiteral("القبض"), AppColors::blue());
    paymentsChip_ = chip("paymentsChip", QStringLiteral("الصرف"), AppColors::errorRed());

    BoxDecoration frame;
    frame.border = AppColors::line();
    frame.borderWidth = 1;
    frame.radius = 12;
    auto* details = new DecoratedBox(frame, this);
    auto* detailRows = new QVBoxLayout(details);
    detailRows->setContentsMargins(14, 8, 14, 8);
    detailRows->setSpacing(0);
    const auto row = [&](const char* name, const QString& label, const QColor& color) {
        auto* r = new ShiftDetailRow(label, QString(), color, details);
        r->setObjectName(QString::fromLatin1(name));
        detailRows->addWidget(r);
        return r;
    };
    totalSalesRow_ = row("totalSalesRow", QStringLiteral("إجمالي المبيعات"), AppColors::ink());
    creditRow_ = row("creditRow", QStringLiteral("الآجل"), AppColors::ink());
    countRow_ = row("countRow", QStringLiteral("عدد العمليات"), AppColors::ink());
    expectedRow_ = row("expectedRow", QStringLiteral("الرصيد المتوقع"), AppColors::brandOrange());

    // Shown at the currency's decimals, so accepting it as counted closes without a difference.
    prefill_ = money_->fieldText(shift.expectedBalance());
    counted_ = amountEditor(this);
    counted_->setObjectName(QStringLiteral("countedCash"));
    // Set before the signal is connected: countEdited writes to difference_, which is still null
    // at this point.
    counted_->setText(prefill_);
    countedField_ = new ShiftFormField(QStringLiteral("الرصيد الفعلي عند الإغلاق"), counted_, this);
    connect(counted_, &QLineEdit::textChanged, this, [this] { countEdited(); });

    notes_ = twoLineNotesEditor(this);
    notes_->setObjectName(QStringLiteral("closingNotes"));
    auto* notesField = new ShiftFormField(QStringLiteral("ملاحظات الإغلاق"), notes_, this);

    difference_ = new QLabel(this);
    difference_->setObjectName(QStringLiteral("differenceLine"));
    difference_->setTextFormat(Qt::PlainText);
    difference_->setWordWrap(true);

    notice_ = new ShiftNotice(this);

    buttons_ = new ShiftDialogButtons(QStringLiteral("إغلاق الجلسة"), QStringLiteral("lock"), this);
    connect(buttons_->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons_->confirmButton(), &QPushButton::clicked, this, [this] { submit(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    column->addWidget(heading(title, this));
    // A short window scrolls the figures and fields; the title and buttons stay in sight.
    auto* body = new DialogScrollBody(this);
    body->column()->setSpacing(12);
    body->column()->addLayout(chips);
    body->column()->addWidget(details);
    body->column()->addWidget(countedField_);
    body->column()->addWidget(notesField);
    body->column()->addWidget(difference_);
    column->addWidget(body, 1);
    column->addSpacing(4);
    column->addWidget(buttons_);
    // The widgets exist only now, so this is the first point where the figures can be filled in.
    // countEdited is called by hand because the prefill was set before its signal was connected.
    showFigures();
    countEdited();
    // Comes last because follow() writes to the widgets built above.
    shifts_ = ProviderWatch<WorkSessionsController>(
        container_, workSessionsProvider, this,
        [this](WorkSessionsController& shifts) { follow(shifts.activeShift()); });
}

void CloseWorkShiftDialog::showFigures() {
    const WorkShift& shift = *shift_;
    openingChip_->setValue(money(shift.openingBalance));
    cashChip_->setValue(money(shift.cashSales));
    receiptsChip_->setValue(money(shift.receiptsTotal));
    paymentsChip_->setValue(money(shift.paymentsTotal));
    totalSalesRow_->setValue(money(shift.totalSales));
    creditRow_->setValue(money(shift.creditSales));
    countRow_->setValue(QString::number(shift.transactionsCount));
    expectedRow_->setValue(money(shift.expectedBalance()));
}

// Takes over a newer state of the same shift. An unchanged one returns early, so controller
// updates that leave the shift alone do not touch the form.
void CloseWorkShiftDialog::follow(const std::optional<WorkShift>& open) {
    // Another shift, or none, is not this dialog's to show: its close is refused.
    if (!open || open->id != shift_->id || *open == *shift_) return;
    shift_ = open;
    showFigures();
    const QString expected = money_->fieldText(shift_->expectedBalance());
    // A count the user typed stays; one taken from the expected balance follows it.
    const bool typed = counted_->text() != prefill_;
    prefill_ = expected;
    if (!typed) counted_->setText(prefill_);
    // Needed even when the field keeps its text: no textChanged comes then, yet the expected
    // balance under the difference has moved.
    countEdited();
}

// Runs on each change of the field and after each change of the shift, and always measures against
// the current shift_.
void CloseWorkShiftDialog::countEdited() {
    // An emptied field takes the expected balance again at once.
    if (counted_->text().isEmpty()) {
        counted_->setText(prefill_);
        return;  // setText comes back here
    }
    const double expected = shift_->expectedBalance();
    // Text that does not read as a number stands for the expected balance, so the line shows no
    // difference for it; submit refuses such text.
    const double counted = parseFiniteNumber(counted_->text()).value_or(expected);
    // Uses the shared closing rule, so the line is rounded to the currency's decimals. The status
    // it returns is not used here.
    const ShiftClosing closing = ShiftClosing::of(expected, counted, money_->decimals());
    const bool balanced = closing.difference == 0;
    difference_->setText(balanced ? QStringLiteral("لا يوجد فرق بين الرصيد المتوقع والفعلي.")
                                  : QStringLiteral("الفرق المسجل ") + money(closing.difference));
    AppTypography::titleSmall()
        .withColor(balanced ? AppColors::green() : AppColors::amber())
        .applyTo(difference_);
}

void CloseWorkShiftDialog::submit() {
    // Read again without the fallback of countEdited, so unreadable text is an error here. Zero is
    // a valid count, for an empty drawer; a negative one is not.
    const std::optional<double> counted = parseFiniteNumber(counted_->text());
    if (!counted || *counted < 0) {
        countedField_->setError(QStringLiteral("أدخل الرصيد الفعلي بشكل صحيح"));
        return;
    }
    countedField_->setError(std::nullopt);
    // closeShift is given no shift id, so the open shift is compared with the one on screen first.
    // follow() ignores a different shift, which means shift_ may no longer be the open one, and
    // this count would otherwise be handed over for another shift.
    const std::optional<WorkShift>& open = container_.read(workSessionsProvider).activeShift();
    if (!open || open->id != shift_->id) {
        notice_->showMessage(QStringLiteral("تعذر إغلاق فترة العمل الحالية."));
        return;
    }

    // Notes of blanks only are passed as none, not as an empty text.
    const QString notes = notes_->toPlainText().trimmed();
    buttons_->setBusy(true);
    const bool closed =
        container_.read(workSessionsProvider)
            .closeShift(notes.isEmpty() ? std::nullopt : std::optional(notes), *counted);
    buttons_->setBusy(false);
    if (closed) {
        accept();
        return;
    }
    // The dialog stays open with the count and notes as typed, so the user can try again or
    // cancel.
    notice_->showMessage(QStringLiteral("تعذر إغلاق فترة العمل الحالية."));
}

QCoro::Task<bool> CloseWorkShiftDialog::show(ProviderContainer& container, QWidget* parent) {
    // While the coroutine waits, the parent may be destroyed and take the dialog with it. The
    // QPointer is null then, and the deleteLater below is skipped.
    QPointer<CloseWorkShiftDialog> dialog = new CloseWorkShiftDialog(container, parent);
    const int result = co_await awaitDialog(dialog);
    if (dialog) dialog->deleteLater();
    // Anything but Accepted, such as cancelling, completes with false.
    co_return result == QDialog::Accepted;
}

}  // namespace dovrel
