/*
 * Builds the application's style sheet as one string and restyles widgets whose dynamic properties
 * select other rules in it. build() joins the fixed template with generated category chip rules,
 * works out vertical paddings from measured fonts, and replaces the @name tokens with colours and
 * pixel sizes. The setters write a property the selectors match and then polish the widget again,
 * since Qt does not re-evaluate property selectors by itself. The two halves meet only in strings:
 * the names and values the setters write have to match the selectors in the template.
 */
#include "core/theme/app_style_sheet.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace dovrel {

namespace {

// Opaque colours come out as #rrggbb, others as #aarrggbb with alpha first, which Qt style sheets
// also read. Black at alpha 128 becomes #80000000.
QString hex(const QColor& c) {
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

// Cairo's line box is much taller than the theme's line heights; the difference comes off the
// vertical padding so components keep the theme's heights.
int padding(const AppTextStyle& style, int themePadding) {
    // Halved because the padding applies above and below the text. With a 26 px font box and a 20
    // px line height, extra is 3, and a theme padding of 12 comes out as 9.
    const qreal extra = (QFontMetricsF(style.font).height() - style.lineHeightPixels()) / 2;
    // A line height above the font's own box makes extra negative, and the padding grows. A
    // surplus larger than the theme's padding stops at zero, and the component is then taller than
    // the theme asks.
    return std::max(0, static_cast<int>(std::lround(themePadding - extra)));
}

// `color` at `alpha` laid over white, as one opaque colour.
QColor overWhite(const QColor& color, qreal alpha) {
    // Each channel moves towards 255 by the missing opacity: at 0.08 a channel of 0 gives 234.6,
    // rounded to 235, and one of 255 stays 255. The colour's own alpha is not read.
    const auto mix = [alpha](int channel) {
        return static_cast<int>(std::lround(channel * alpha + 255 * (1 - alpha)));
    };
    return QColor(mix(color.red()), mix(color.green()), mix(color.blue()));
}

// Rounded up so a fractional height never counts as less than the text takes: 22.5 gives 23.
int textHeight(const AppTextStyle& style) {
    return static_cast<int>(std::ceil(QFontMetricsF(style.font).height()));
}

QString px(int v) {
    return QString::number(v) + QStringLiteral("px");
}

// Tokens are "@name"; longer names are replaced first so "@orangeDark" is not cut by "@orange".
QString fill(QString sheet, std::vector<std::pair<QString, QString>> tokens) {
    // The list was taken by value, so sorting it leaves the caller's alone. Different names of
    // equal length can't be the start of one another, so their order among themselves does not
    // matter.
    std::sort(tokens.begin(), tokens.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    // Replaces every occurrence of one name before going on to the next. A name without an entry
    // stays in the sheet as plain "@name" text, so a new token in the template needs an entry in
    // build(). The values are colours and pixel sizes without an "@", so a replacement cannot
    // produce another token.
    for (const auto& [name, value] : tokens) sheet.replace(QLatin1Char('@') + name, value);
    return sheet;
}

// Rules later in the text win over earlier ones of equal specificity, so moving a block can change
// a look. Focused fields have a 2 px border instead of 1 px and give the pixel back in padding (1
// + 14 equals 2 + 13 at the sides), which keeps the text from shifting. frameShape 4 and 5 are
// QFrame's HLine and VLine, so separator frames become 1 px lines. The variant "outlined" has no
// rule of its own and gets the plain QPushButton look.
const char* const kSheet = R"QSS(
QDialog, QMessageBox { background: @white; color: @ink; }

QFrame[card="true"] { background: @white; border: 1px solid @line; border-radius: 16px; }
QToolBar, QMenuBar { background: @white; color: @ink; border: none; }
QFrame[frameShape="4"] { background: @line; border: none; min-height: 1px; max-height: 1px; }
QFrame[frameShape="5"] { background: @line; border: none; min-width: 1px; max-width: 1px; }

QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox, QComboBox {
    background: @white; color: @ink; font-size: 14px;
    border: 1px solid @line; border-radius: 8px; padding: @fieldPadY 14px;
    selection-background-color: @orange; selection-color: @white;
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QAbstractSpinBox:focus, QComboBox:focus {
    border: 2px solid @orange; padding: @fieldFocusPadY 13px;
}
QLineEdit[error="true"], QTextEdit[error="true"], QPlainTextEdit[error="true"],
QAbstractSpinBox[error="true"], QComboBox[error="true"] {
    border: 1px solid @red;
}
QLineEdit[error="true"]:focus, QTextEdit[error="true"]:focus, QPlainTextEdit[error="true"]:focus,
QAbstractSpinBox[error="true"]:focus, QComboBox[error="true"]:focus {
    border: 2px solid @red; padding: @fieldFocusPadY 13px;
}
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled, QAbstractSpinBox:disabled,
QComboBox:disabled { background: @page; color: @muted; }
QTextEdit, QPlainTextEdit { padding: 6px 10px; }
QTextEdit:focus, QPlainTextEdit:focus { padding: 5px 9px; }
QComboBox::drop-down, QDateTimeEdit::drop-down {
    subcontrol-origin: padding; subcontrol-position: center right;
    border: none; background: transparent; width: 24px;
}
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button {
    subcontrol-origin: border; border: none; background: transparent; width: 24px;
}
QAbstractSpinBox::up-button { subcontrol-position: top right; margin-top: 4px; }
QAbstractSpinBox::down-button { subcontrol-position: bottom right; margin-bottom: 4px; }
QComboBox::down-arrow, QAbstractSpinBox::down-arrow {
    image: url(:/assets/icons/expand_more.svg); width: 18px; height: 18px;
}
QAbstractSpinBox::up-arrow {
    image: url(:/assets/icons/expand_less.svg); width: 18px; height: 18px;
}
QComboBox QAbstractItemView {
    background: @white; color: @ink; border: 1px solid @line; outline: 0;
    selection-background-color: @orangeTint; selection-color: @ink;
}

QPushButton {
    background: @white; color: @ink; font-size: 13px; font-weight: 700;
    border: 1px solid @line; border-radius: 12px; padding: @outlinedPadY 18px;
}
QPushButton:hover { background: @orangeHover; }
QPushButton:pressed { background: @orangeTint; }
QPushButton:disabled { background: @white; color: @disabledText; border-color: @line; }
QPushButton[variant="elevated"], QPushButton[variant="filled"] {
    background: @orange; color: @white; border: none; padding: @filledPadY 20px;
}
QPushButton[variant="filled"] { font-weight: 800; }
QPushButton[variant="elevated"]:hover, QPushButton[variant="filled"]:hover {
    background: @orangeDark;
}
QPushButton[variant="elevated"]:pressed, QPushButton[variant="filled"]:pressed {
    background: @orangeSecondary;
}
QPushButton[variant="elevated"]:disabled, QPushButton[variant="filled"]:disabled {
    background: @line; color: @disabledText;
}
QPushButton[variant="text"] {
    background: transparent; color: @orange; border: none; padding: @textPadY 12px;
}
QPushButton[variant="text"]:hover { background: @orangeHover; }
QPushButton[variant="text"]:pressed { background: @orangeTint; }
QPushButton[variant="text"]:disabled { background: transparent; color: @disabledText; }
QPushButton[variant="chip"] {
    background: @page; color: @ink; font-size: 12px; font-weight: 600;
    border: 1px solid @line; border-radius: @chipRadius; padding: @chipPadY 12px;
}
QPushButton[variant="chip"]:hover { background: @orangeHover; }
QPushButton[variant="chip"]:checked {
    background: @orange; color: @white; border-color: @orange; font-weight: 700;
}
QPushButton[segment="true"] {
    background: @white; color: @ink; font-weight: 700; border: 1px solid @line; padding: 8px 12px;
}
QPushButton[segment="true"]:hover { background: @orangeHover; }
QPushButton[segment="true"]:checked { background: @orange; color: @white; border-color: @orange; }
QPushButton[danger="true"] { color: @red; }

QPushButton[settingsNav="true"] {
    background: transparent; color: @ink; font-size: 14px; font-weight: 700;
    border: none; border-radius: 12px; padding: 10px 12px; text-align: left;
}
QPushButton[settingsNav="true"]:hover { background: @orangeHover; }
QPushButton[settingsNav="true"]:checked { background: transparent; font-weight: 800; }
QFrame[settingsSample="true"] { background: @page; border: 1px solid @line; border-radius: 14px; }
QFrame#labelSample { background: @white; }
QLabel#sampleBarcode { background: @lightLine; border-radius: 6px; color: @ink; }
QWidget#settingsInfoBox, QWidget#printerPickerTile, QWidget#switchRow,
QWidget[settingsInfoRow="true"] {
    background: @page; border: 1px solid @line; border-radius: 14px;
}

QTabWidget::pane { border: none; }
QTabBar::tab {
    background: transparent; color: @muted; font-size: 13px; font-weight: 600;
    border: none; border-bottom: 2px solid transparent; padding: 8px 16px;
}
QTabBar::tab:hover { color: @ink; }
QTabBar::tab:selected { color: @orange; font-weight: 800; border-bottom: 2px solid @orange; }

QTableView {
    background: @white; color: @ink; font-size: 13px; font-weight: 600; border: none;
    gridline-color: transparent; outline: 0;
    selection-background-color: @orangeTint; selection-color: @ink;
}
QTableView::item { padding: 0 7px; border: none; }
QCalendarWidget QTableView:disabled { color: @disabledText; }
QHeaderView { background: @white; border: none; }
QHeaderView::section {
    background: @white; color: @ink; font-size: 13px; font-weight: 800;
    border: none; padding: 0 7px; min-height: 40px;
}
QTableView[headingTint="brand"] QHeaderView, QTableView[headingTint="brand"] QHeaderView::section {
    background: @orangeHeading;
}

QListView { background: @white; color: @ink; border: none; outline: 0; }
QListView::item { color: @ink; border-radius: 12px; padding: 0 14px; }
QListView::item:hover { background: @orangeHover; }
QListView::item:selected { background: @orangeTint; color: @ink; }
QAbstractItemView#productsGrid { background: @white; color: @ink; border: none; outline: 0; }

QScrollBar:vertical { background: transparent; border: none; width: 8px; margin: 0; }
QScrollBar:horizontal { background: transparent; border: none; height: 8px; margin: 0; }
QScrollBar::handle { background: @thumb; border-radius: 4px; }
QScrollBar::handle:vertical { min-height: 48px; }
QScrollBar::handle:horizontal { min-width: 48px; }
QScrollBar::handle:hover { background: @orange; }
QScrollBar::handle:pressed { background: @orangeDark; }
QScrollBar::add-line, QScrollBar::sub-line { border: none; background: none; width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QAbstractScrollArea::corner { background: transparent; }

QToolTip {
    background: @ink; color: @white; font-size: 12px; font-weight: 600;
    border: 1px solid @ink; border-radius: 8px; padding: 4px 8px;
}

QMenu {
    background: @white; color: @ink; border: 1px solid @line; border-radius: 16px; padding: 8px 0;
}
QMenu::item { background: transparent; padding: 8px 20px; }
QMenu::item:selected { background: @orangeTint; color: @ink; }

QLabel[tone="danger"] { color: @red; }
QLabel[tone="success"] { color: @green; }
QLabel[tone="warning"] { color: @amber; }
QLabel[tone="accent"] { color: @orange; }
QLabel[role="warningBox"] {
    background: @amberTint; color: @ink; border: 1px solid @amber; border-radius: 10px; padding: 10px 14px;
}
QLabel[role="errorBox"] {
    background: @redTint; color: @red; border: 1px solid @red; border-radius: 10px; padding: 10px 14px;
}
QLabel[role="stateBadge"] { border-radius: 10px; padding: 4px 12px; font-weight: 700; }
QLabel[role="stateBadge"][tone="warning"] { background: @amberTint; color: @amber; }
QLabel[role="stateBadge"][tone="success"] { background: @greenTint; color: @green; }
QLabel[role="stateBadge"][tone="muted"] { background: @lightLine; color: @muted; }
QWidget#importInfoTile, QWidget#importStepChip, QWidget#labelFigure {
    background: @orangeSurface; border-radius: 12px;
}
QLabel#importStepNumber {
    background: @orange; color: @white; border-radius: 12px; font-weight: 700; padding: 2px 8px;
}
QLabel#labelPreviewPage { background: @white; border: 1px solid @line; }
QLabel[tone="muted"] { color: @muted; }
QMenu::item:disabled { color: @disabledText; }
QMenu::separator { height: 1px; background: @line; margin: 4px 12px; }
QMenu[tone="danger"]::item { color: @red; }

QLabel[tone="muted"] { color: @muted; }
QLabel[tone="error"] { color: @red; }
QLabel[tone="success"] { color: @green; }
QLabel[emphasis="bold"] { font-weight: 700; }
QLabel[role="sheetTitle"] { font-weight: 700; font-size: 16px; }
QLabel[role="countBubble"] {
    background: @orange; color: @white; border-radius: 12px; font-weight: 700; padding: 2px 6px;
}
QLabel[role="heldCount"] { background: @orange; color: @white; border-radius: 12px; padding: 2px 8px; }
QLabel[role="infoChip"] {
    background: @orangeSurface; color: @orangeSecondary; border-radius: 12px; padding: 4px 12px;
}
QLabel[role="totalBadge"] { background: @orange; color: @white; border-radius: 10px; padding: 8px 18px; }
QFrame[role="divider"] { background: @line; color: @line; border: none; }

QPushButton[role="solidAction"] {
    background: @orange; color: @white; border-radius: 8px; padding: 0 16px; font-weight: 700;
}
QPushButton[role="dangerText"] { color: @red; }
QPushButton[role="dangerText"]:disabled { color: @muted; }

QWidget#cartLine { border: 1px solid @line; background: @white; border-radius: 10px; }
QWidget#purchaseInfoBox {
    background: @orangeSurface; border-radius: 12px;
}
QWidget#purchaseLine { border: 1px solid @line; background: @white; border-radius: 10px; }
QWidget#purchaseTotalBar { background: @ink; border-radius: 14px; }
QWidget#purchaseTotalBar QLabel { color: @white; }
QWidget#transferDraftBox { border: 1px solid @line; background: @orangeSurface; border-radius: 12px; }
QWidget#transferCard { border: 1px solid @lightLine; background: @white; border-radius: 16px; }
QWidget#cartLine[selected="true"] { border: 1px solid @orange; background: @orangeSurface; }
QWidget#cartFooter { background: @ink; border-radius: 14px; }
QWidget#cartFooter QLabel { color: @white; }
QLabel#cartTotal { font-size: 20px; font-weight: 800; }
QPushButton#payNowButton {
    background: @orange; color: @white; font-weight: 700; border-radius: 10px; padding: 10px;
}
QPushButton#payNowButton:disabled { background: @disabledFill; }
QPushButton#saveSaleButton { background: @slate; border-radius: 10px; padding: 10px; }

QScrollArea[role="thinScroll"] QScrollBar:vertical {
    width: 4px; background: transparent; margin: 0;
}
QScrollArea[role="thinScroll"] QScrollBar::handle:vertical {
    background: @line; border-radius: 2px; min-height: 24px;
}
)QSS";

// One pair of rules per chip colour: outlined in its colour, filled with it when checked. The
// chip of every category is "all", in the brand's colour.
QString categoryChipRules() {
    // Placed after the template by build(), these rules win over template rules of equal
    // specificity, such as the chip variant's. They contain no @names, so fill() leaves them as
    // they are.
    QString rules;
    // Starts at -1 for the "all" chip; from 0 on, i is the palette index. A button's categoryColor
    // property therefore has to read as "all" or as an index, such as "0".
    for (int i = -1; i < AppColors::categoryColorCount; ++i) {
        const QString color =
            (i < 0 ? AppColors::brandOrange() : AppColors::categoryColor(i)).name();
        // %1 is the key, %2 the chip's colour and %3 white; the checked rule swaps the last two.
        // It sets no border or padding, so those of the first rule carry over. The multi-argument
        // arg() fills all three in one step, so an inserted value is not searched for further
        // markers.
        rules += QStringLiteral(
                     "QPushButton[categoryColor=\"%1\"] { background: %3; color: %2;"
                     " border: 1px solid %2; border-radius: 14px; padding: 6px 14px; }\n"
                     "QPushButton[categoryColor=\"%1\"]:checked { background: %2; color: %3;"
                     " font-weight: 700; }\n")
                     .arg(i < 0 ? QStringLiteral("all") : QString::number(i), color,
                          AppColors::white().name());
    }
    return rules;
}

}  // namespace

// Needs a running QGuiApplication, because the paddings come from font metrics. They are measured
// during the call, so a sheet already built does not follow fonts that are loaded or changed
// afterwards.
QString AppStyleSheet::build() {
    const AppTextTheme& t = AppTypography::textTheme();
    const AppTextStyle field = t.bodyLarge;
    // Same size and weight as the chip rule in the template, 12 px at 600, so the measured height
    // fits the drawn text; change both together. withSize() and withWeight() return copies, so the
    // theme's own style is untouched.
    const AppTextStyle chip = t.labelLarge.withSize(12).withWeight(600);
    // Kept in a variable because the pill's radius depends on it too: a text height of 23 and a
    // padding of 4 give (23 + 8 + 2) / 2 = 16, the last 2 being the upper and lower border.
    // Integer division rounds down, so the radius does not exceed half that height.
    const int chipPadY = padding(chip, 6);
    const int fieldPadY = padding(field, 10);
    // A pill: half the chip's height (text, padding, border).
    const int chipRadius = (textHeight(chip) + 2 * chipPadY + 2) / 2;

    // Filled buttons have no border and start from 12, outlined ones from 11 plus a 1 px border,
    // so both end up equally tall unless a padding is cut to zero. The focused field's padding is
    // one less than the normal one, to make room for the thicker border.
    return fill(
        QString::fromUtf8(kSheet) + categoryChipRules(),
        {
            {QStringLiteral("white"), hex(AppColors::white())},
            {QStringLiteral("ink"), hex(AppColors::ink())},
            {QStringLiteral("muted"), hex(AppColors::muted())},
            {QStringLiteral("line"), hex(AppColors::line())},
            {QStringLiteral("lightLine"), hex(AppColors::lightLine())},
            {QStringLiteral("page"), hex(AppColors::pageBackground())},
            {QStringLiteral("red"), hex(AppColors::errorRed())},
            {QStringLiteral("green"), hex(AppColors::green())},
            {QStringLiteral("orange"), hex(AppColors::brandOrange())},
            {QStringLiteral("orangeDark"), hex(AppColors::darkOrange())},
            {QStringLiteral("orangeSecondary"), hex(AppColors::secondaryOrange())},
            {QStringLiteral("orangeSurface"), hex(AppColors::orangeSurface())},
            {QStringLiteral("green"), hex(AppColors::green())},
            {QStringLiteral("slate"), hex(AppColors::slate())},
            {QStringLiteral("amber"), hex(AppColors::amber())},
            {QStringLiteral("amberTint"), hex(AppColors::withAlpha(AppColors::amber(), 0.12))},
            {QStringLiteral("redTint"), hex(AppColors::withAlpha(AppColors::errorRed(), 0.08))},
            {QStringLiteral("greenTint"), hex(AppColors::withAlpha(AppColors::green(), 0.12))},
            {QStringLiteral("disabledFill"), hex(AppColors::disabledFill())},
            {QStringLiteral("orangeHover"),
             hex(AppColors::withAlpha(AppColors::brandOrange(), 0.06))},
            // Blended over white beforehand: the header and its sections would tint twice.
            {QStringLiteral("orangeHeading"), hex(overWhite(AppColors::brandOrange(), 0.08))},
            {QStringLiteral("orangeTint"),
             hex(AppColors::withAlpha(AppColors::brandOrange(), 0.12))},
            {QStringLiteral("thumb"), hex(AppColors::withAlpha(AppColors::brandOrange(), 0.88))},
            {QStringLiteral("disabledText"), hex(AppColors::withAlpha(AppColors::ink(), 0.38))},
            {QStringLiteral("fieldPadY"), px(fieldPadY)},
            {QStringLiteral("fieldFocusPadY"), px(std::max(0, fieldPadY - 1))},
            {QStringLiteral("filledPadY"), px(padding(t.labelLarge, 12))},
            {QStringLiteral("outlinedPadY"), px(padding(t.labelLarge, 11))},
            {QStringLiteral("textPadY"), px(padding(t.labelLarge, 8))},
            {QStringLiteral("chipPadY"), px(chipPadY)},
            {QStringLiteral("chipRadius"), px(chipRadius)},
        });
}

namespace {

// Selectors are matched while polishing, so the property has to be set before this call.
// unpolish() drops the look the widget had, polish() matches the rules again, and update()
// schedules the repaint. The calls are made for this widget alone, not for its children.
void repolish(QWidget* w) {
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

QString variantName(ButtonVariant v) {
    switch (v) {
        case ButtonVariant::Elevated:
            return QStringLiteral("elevated");
        case ButtonVariant::Filled:
            return QStringLiteral("filled");
        case ButtonVariant::Outlined:
            return QStringLiteral("outlined");
        case ButtonVariant::Text:
            return QStringLiteral("text");
        case ButtonVariant::Chip:
            return QStringLiteral("chip");
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer.
    // With no default label in the switch, compilers can warn about an enumerator left out.
    return QStringLiteral("outlined");
}

}  // namespace

// Restyles on each call, even when the variant stays the same. The button must not be null.
void AppStyleSheet::setVariant(QAbstractButton* button, ButtonVariant variant) {
    button->setProperty("variant", variantName(variant));
    repolish(button);
}

void AppStyleSheet::setStyleProperty(QWidget* widget, const char* name, const QString& value) {
    // Skips the costly polishing when nothing changed. The comparison is by text, so a true stored
    // by setError() equals "true", and a property that was never set equals an empty value.
    if (widget->property(name).toString() == value) return;
    widget->setProperty(name, value);
    repolish(widget);
}

// The selectors compare the stored bool as the text "true", so false matches none of the error
// rules and the field returns to its normal border without the property being removed.
void AppStyleSheet::setError(QWidget* field, bool error) {
    field->setProperty("error", error);
    repolish(field);
}

}  // namespace dovrel
