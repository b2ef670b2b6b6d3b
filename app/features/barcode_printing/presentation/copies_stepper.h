#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;
class QPainter;
class QWidget;

namespace dovrel {

// The copies stepper that the label tiles paint: a minus button, a small number field and a
// plus button, in reading order inside a box kWidth by kHeight. Minus works while the stepper is
// enabled and the value is above 1 and gives the value - 1; plus works while it is enabled and
// gives the value + 1, without an upper limit. The number is typed into a field that takes
// digits only and gives its number at every edit (1 when it reads as none); while the field is
// open the whole stepper is its editor, so that minus and plus still step without closing it.
struct CopiesStepper {
    static constexpr int kButton = 26;
    static constexpr int kNumber = 40;
    static constexpr int kWidth = 2 * kButton + kNumber;
    static constexpr int kHeight = kButton;

    enum class Part { None, Minus, Number, Plus };

    static QRect minusRect(const QRect& box, Qt::LayoutDirection direction);
    static QRect numberRect(const QRect& box, Qt::LayoutDirection direction);
    static QRect plusRect(const QRect& box, Qt::LayoutDirection direction);
    static Part partAt(const QRect& box, const QPoint& at, Qt::LayoutDirection direction);
    // The value a press on a button gives now; none when the button is disabled.
    static std::optional<int> stepped(Part part, int value, bool enabled);

    static void paint(QPainter& painter, const QRect& box, int value, bool enabled,
                      Qt::LayoutDirection direction);

    // The editor laid over a stepper's box: the number field, named `fieldName`, between two
    // see-through buttons over the painted minus and plus. `edited` hears every edit, typed or
    // stepped.
    static QWidget* createEditor(QWidget* parent, const QString& fieldName,
                                 const std::function<void(QWidget*)>& edited);
    static QLineEdit* fieldOf(const QWidget* editor);
    // Shows `value` in the editor, unless the text being typed already gives it (an empty field
    // gives 1 and stays empty while it has the focus).
    static void showValue(QWidget* editor, int value);
    // The number the editor gives: its field's digits, or 1 when they read as none or below 1.
    static int typedValue(const QWidget* editor);
};

}  // namespace dovrel
