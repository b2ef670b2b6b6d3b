/*
 * Builds widgets that report screens share, and the small rules that go with them: equal card
 * heights, chip width, the id behind a list entry and the pause after typing. The functions keep
 * no state of their own; what they create belongs to the parent or field passed in, except the
 * chip, which is returned without a parent.
 */
#include "features/reports/presentation/report_layout.h"

#include "core/theme/app_style_sheet.h"
#include "core/widgets/flow_layout.h"
#include "shared/widgets/report_summary_card.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTableView>

#include <algorithm>

namespace dovrel::ReportLayout {

QWidget* summaryCards(const QList<CardSpec>& specs, QList<ReportSummaryCard*>& cards,
                      QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* flow = new FlowLayout(box, 12, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < specs.size(); ++i) {
        auto* card = new ReportSummaryCard(specs[i].title, specs[i].icon, specs[i].colour,
                                           specs[i].caption, box);
        card->setObjectName(QStringLiteral("reportCard%1").arg(i));
        card->setFixedWidth(260);
        cards.append(card);
        flow->addWidget(card);
    }
    // One height for all, so that the rows stand even whatever the captions' lengths.
    int height = 0;
    // Captions may wrap, so a card's height is asked for at its fixed width of 260. Heights of 96,
    // 118 and 96 make every card 118. The loop covers the caller's whole list, so cards already in
    // it would be resized too.
    for (ReportSummaryCard* card : cards) {
        height = std::max(height, card->hasHeightForWidth() ? card->heightForWidth(260)
                                                            : card->sizeHint().height());
    }
    for (ReportSummaryCard* card : cards) card->setFixedHeight(height);
    return box;
}

QTableView* reportTable(QAbstractItemModel* model, const QString& objectName, QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setObjectName(objectName);
    // The view does not take ownership of the model; whoever made it must keep it alive.
    table->setModel(model);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->setAlternatingRowColors(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(44);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->horizontalHeader()->setHighlightSections(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AppStyleSheet::setStyleProperty(table, "headingTint", QStringLiteral("brand"));
    return table;
}

// The chip has no parent, so the caller has to put it in a layout or delete it.
QPushButton* filterChip(const QString& text, const QString& objectName) {
    auto* chip = new QPushButton(text);
    chip->setObjectName(objectName);
    chip->setCheckable(true);
    AppStyleSheet::setVariant(chip, ButtonVariant::Chip);
    // Applies the style sheet now, so that the font measured below is the sheet's and not the
    // default.
    chip->ensurePolished();
    QFont checked = chip->font();
    checked.setWeight(QFont::Bold);
    // The sheet's side padding (12 each) and border (1 each), and room for rounding.
    const int needed = QFontMetrics(checked).horizontalAdvance(text) + 2 * 12 + 2 + 4;
    // A text 50 wide in bold needs 50 + 24 + 2 + 4 = 80; a wider size hint wins.
    chip->setMinimumWidth(std::max(needed, chip->sizeHint().width()));
    return chip;
}

std::optional<QString> chosenId(const QComboBox* box, int index) {
    // An entry without an id and an index outside the list both give an invalid value, hence none.
    const QVariant id = box->itemData(index);
    return id.isValid() ? std::optional(id.toString()) : std::nullopt;
}

void onSearchPause(QLineEdit* field, int delayMs, const std::function<void(const QString&)>& apply) {
    auto* pause = new QTimer(field);
    pause->setObjectName(QStringLiteral("searchPause"));
    pause->setSingleShot(true);
    pause->setInterval(delayMs);
    // Starting a running timer restarts it. With a delay of 150 ms, keys at 0, 100 and 200 ms lead
    // to one call, at about 350 ms, with the text as it is then.
    QObject::connect(field, &QLineEdit::textChanged, pause, qOverload<>(&QTimer::start));
    QObject::connect(pause, &QTimer::timeout, field, [field, apply] { apply(field->text()); });
}

}  // namespace dovrel::ReportLayout
