/*
 * Draws a minus, number and plus control straight onto a tile and builds the real editor that lies
 * over it. Painting and hit testing take their rectangles from the same three functions, so a
 * press is matched to the part drawn there. In the editor, typing and the two buttons both end in
 * the `edited` callback, which can read the number with typedValue(); showValue() brings a stored
 * number back into the field. The lowest number is 1 throughout.
 */
#include "features/barcode_printing/presentation/copies_stepper.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/utils/number_text.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace dovrel {

namespace {

// A part `width` wide that starts `from` pixels after the box's start.
QRect part(const QRect& box, int from, int width, Qt::LayoutDirection direction) {
    // QRect::right() is left + width - 1, hence the + 1. In a box from 0 to 99, a part 20 wide at
    // `from` 0 starts at 99 - 0 - 20 + 1 = 80 and ends at 99.
    return direction == Qt::RightToLeft
               ? QRect(box.right() - from - width + 1, box.top(), width, box.height())
               : QRect(box.left() + from, box.top(), width, box.height());
}

// Enabled and disabled differ in colours alone, so a button keeps its shape and place when its
// state changes.
void paintButton(QPainter& painter, const QRect& box, const QString& icon, bool enabled) {
    QPainterPath circle;
    circle.addEllipse(QRectF(box).adjusted(1.5, 1.5, -1.5, -1.5));
    painter.fillPath(circle, enabled ? AppColors::orangeSurface() : AppColors::pageBackground());
    MaterialIcon::paint(painter, QRectF(box).adjusted(5, 5, -5, -5), icon,
                        enabled ? AppColors::brandOrange() : AppColors::muted());
}

}  // namespace

// The three parts follow each other from the box's start without gap or overlap. From right to
// left the start is the right edge, so minus is then the rightmost part.
QRect CopiesStepper::minusRect(const QRect& box, Qt::LayoutDirection direction) {
    return part(box, 0, kButton, direction);
}

QRect CopiesStepper::numberRect(const QRect& box, Qt::LayoutDirection direction) {
    return part(box, kButton, kNumber, direction);
}

QRect CopiesStepper::plusRect(const QRect& box, Qt::LayoutDirection direction) {
    return part(box, kButton + kNumber, kButton, direction);
}

// The parts share no pixel, so the order of the tests does not matter. Space left over in a wider
// box gives None.
CopiesStepper::Part CopiesStepper::partAt(const QRect& box, const QPoint& at,
                                          Qt::LayoutDirection direction) {
    if (minusRect(box, direction).contains(at)) return Part::Minus;
    if (numberRect(box, direction).contains(at)) return Part::Number;
    if (plusRect(box, direction).contains(at)) return Part::Plus;
    return Part::None;
}

// An empty result means that nothing changes: minus takes 2 to 1 but gives nothing at 1, and
// neither do Number, None or a disabled stepper.
std::optional<int> CopiesStepper::stepped(Part part, int value, bool enabled) {
    if (!enabled) return std::nullopt;
    if (part == Part::Minus && value > 1) return value - 1;
    if (part == Part::Plus) return value + 1;
    return std::nullopt;
}

// The painter keeps the font and pen set here, so a caller that needs its own must save and
// restore them.
void CopiesStepper::paint(QPainter& painter, const QRect& box, int value, bool enabled,
                          Qt::LayoutDirection direction) {
    paintButton(painter, minusRect(box, direction), QStringLiteral("remove"), enabled && value > 1);
    paintButton(painter, plusRect(box, direction), QStringLiteral("add"), enabled);
    const QRect number = numberRect(box, direction);
    QPainterPath field;
    // The half pixel centres the 1 pixel outline on whole pixels: an inset of 3.5 covers pixels 3
    // to 4 at each side.
    field.addRoundedRect(QRectF(number).adjusted(3.5, 0.5, -3.5, -0.5), 6, 6);
    painter.fillPath(field, AppColors::white());
    painter.setPen(QPen(AppColors::line(), 1));
    painter.drawPath(field);
    const AppTextStyle& style = AppTypography::labelLarge();
    painter.setFont(style.font);
    painter.setPen(enabled ? style.color : AppColors::muted());
    painter.drawText(number, Qt::AlignCenter | Qt::TextSingleLine, QString::number(value));
}

// `edited` is copied into the connections, so the caller's function object may go away, but it
// must not be empty. The editor is the context of each connection, which ends with it.
QWidget* CopiesStepper::createEditor(QWidget* parent, const QString& fieldName,
                                     const std::function<void(QWidget*)>& edited) {
    auto* editor = new QWidget(parent);
    editor->setObjectName(QStringLiteral("copiesStepper"));
    auto* row = new QHBoxLayout(editor);
    // Margins or spacing here would shift the see-through buttons off the painted ones.
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* field = new QLineEdit(editor);
    field->setObjectName(fieldName);
    field->setAlignment(Qt::AlignCenter);
    field->setFrame(false);
    // Digits only, Latin, Arabic-Indic or Persian.
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9\u0660-\u0669\u06F0-\u06F9]{0,9}")), field));
    // The buttons are see-through: the tile paints the stepper under them, its minus greyed at 1.
    const auto button = [editor](const char* name, int step) {
        auto* b = new QToolButton(editor);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(kButton, kHeight);
        // A press on a button leaves the keyboard focus, and so the typing, in the field.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        b->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; }"));
        b->setProperty("step", step);
        return b;
    };
    QToolButton* minus = button("copiesMinus", -1);
    QToolButton* plus = button("copiesPlus", 1);
    row->addWidget(minus);
    // Four pixels on each side keep the field just inside the painted outline.
    row->addSpacing(4);
    row->addWidget(field, 1);
    row->addSpacing(4);
    row->addWidget(plus);
    // textEdited fires for the user's edits but not for setText(), so showValue() does not report
    // back as an edit, and the buttons below must call `edited` themselves.
    QObject::connect(field, &QLineEdit::textEdited, editor, [editor, edited] { edited(editor); });
    for (QToolButton* b : {minus, plus}) {
        QObject::connect(b, &QToolButton::clicked, editor, [editor, field, b, edited] {
            // The step starts from the text as it stands, and an empty field counts as 1: plus
            // then writes 2, while minus leaves it empty.
            const std::optional<int> next = stepped(
                b->property("step").toInt() < 0 ? Part::Minus : Part::Plus, typedValue(editor), true);
            if (!next) return;
            field->setText(QString::number(*next));
            edited(editor);
        });
    }
    return editor;
}

// showValue() and typedValue() use the result without a null check, so they need an editor that
// holds a QLineEdit, as one from createEditor() does.
QLineEdit* CopiesStepper::fieldOf(const QWidget* editor) { return editor->findChild<QLineEdit*>(); }

// With 1 stored, a field just emptied stays empty while it has the focus and gets its 1 back
// without it. With 7 stored, an empty field reads as 1, differs, and is set to 7 even while
// focused.
void CopiesStepper::showValue(QWidget* editor, int value) {
    QLineEdit* field = fieldOf(editor);
    // While the user types, the text stays as long as it gives the stored number.
    if (typedValue(editor) != value || (field->text().isEmpty() && !field->hasFocus())) {
        field->setText(QString::number(value));
    }
}

// Empty text, text that gives no number, and 0 all read as 1, the same floor that stepped() keeps.
int CopiesStepper::typedValue(const QWidget* editor) {
    const std::optional<int> typed = parseWholeNumber(fieldOf(editor)->text());
    return typed && *typed >= 1 ? *typed : 1;
}

}  // namespace dovrel
