#include "features/reports/presentation/report_layout.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/mini_summary_card.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTableView>

#include <algorithm>

namespace dovrel::ReportLayout {

QWidget* summaryCards(const QList<CardSpec>& specs, QList<MiniSummaryCard*>& cards,
                      QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    // Four to a row fit 1280 beside the sidebar; the rest wrap.
    constexpr int perRow = 4;
    for (int i = 0; i < specs.size(); ++i) {
        auto* card = new MiniSummaryCard(specs[i].title, QStringLiteral("0"), specs[i].colour, box);
        card->setObjectName(QStringLiteral("reportCard%1").arg(i));
        card->setToolTip(specs[i].caption);
        card->setMaximumWidth(260);
        cards.append(card);
        grid->addWidget(card, i / perRow, i % perRow);
    }
    return box;
}

QLabel* heroBadge(const QString& label, QBoxLayout* row, QWidget* parent) {
    auto* pill = new QWidget(parent);
    pill->setObjectName(QStringLiteral("reportHeroBadge"));
    auto* line = new QHBoxLayout(pill);
    line->setContentsMargins(12, 4, 12, 4);
    line->setSpacing(6);
    line->addWidget(styledLabel(label, AppTypography::bodyMedium().withColor(AppColors::muted()), pill));
    auto* value = styledLabel(QStringLiteral("0"),
                              AppTypography::titleSmall().withColor(AppColors::brandOrange()), pill);
    line->addWidget(value);
    row->addWidget(pill);
    return value;
}

QTableView* reportTable(QAbstractItemModel* model, int minimumWidth, const QString& objectName,
                        QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setObjectName(objectName);
    table->setModel(model);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->setAlternatingRowColors(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(44);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    const int columns = model->columnCount();
    table->horizontalHeader()->setMinimumSectionSize(minimumWidth / columns);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setHighlightSections(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return table;
}

QPushButton* filterChip(const QString& text, const QString& objectName) {
    auto* chip = new QPushButton(text);
    chip->setObjectName(objectName);
    chip->setCheckable(true);
    AppStyleSheet::setVariant(chip, ButtonVariant::Chip);
    chip->ensurePolished();
    QFont checked = chip->font();
    checked.setWeight(QFont::Bold);
    // The sheet's side padding (12 each) and border (1 each), and room for rounding.
    const int needed = QFontMetrics(checked).horizontalAdvance(text) + 2 * 12 + 2 + 4;
    chip->setMinimumWidth(std::max(needed, chip->sizeHint().width()));
    return chip;
}

std::optional<QString> chosenId(const QComboBox* box, int index) {
    const QVariant id = box->itemData(index);
    return id.isValid() ? std::optional(id.toString()) : std::nullopt;
}

void onSearchPause(QLineEdit* field, int delayMs, const std::function<void(const QString&)>& apply) {
    auto* pause = new QTimer(field);
    pause->setObjectName(QStringLiteral("searchPause"));
    pause->setSingleShot(true);
    pause->setInterval(delayMs);
    QObject::connect(field, &QLineEdit::textChanged, pause, qOverload<>(&QTimer::start));
    QObject::connect(pause, &QTimer::timeout, field, [field, apply] { apply(field->text()); });
}

}  // namespace dovrel::ReportLayout
