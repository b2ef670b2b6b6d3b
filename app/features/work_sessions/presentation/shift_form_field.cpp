#include "features/work_sessions/presentation/shift_form_field.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace dovrel {

QLineEdit* amountEditor(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMinimumHeight(44);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // A number is left-to-right text, which a line edit would put at the left; in an Arabic
    // form it starts at the right like every other field.
    if (edit->layoutDirection() == Qt::RightToLeft) {
        edit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    }
    return edit;
}

QPlainTextEdit* twoLineNotesEditor(QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setTabChangesFocus(true);
    AppTypography::bodyLarge().applyTo(edit);
    const int lines = 2 * QFontMetrics(edit->font()).lineSpacing();
    edit->setFixedHeight(lines + 2 * 6 + 2 * 2 + 8);  // padding, border, document margin
    return edit;
}

}  // namespace dovrel
