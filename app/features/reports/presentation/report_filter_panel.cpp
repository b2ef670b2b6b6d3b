/*
 * Keeps one filter state and lets search, dates, branch and party edit it. Each control copies the
 * state, changes its own field and hands the copy to change(), which ignores an equal state,
 * stores a new one and sends filtersEdited. The lists hold only their "all" entry until setChoices
 * fills them, and refilling them sends no edit.
 */
#include "features/reports/presentation/report_filter_panel.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/select_filter_value.h"
#include "features/reports/presentation/report_date_field.h"
#include "features/reports/presentation/report_layout.h"
#include "shared/widgets/captioned_field.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

ReportFilterPanel::ReportFilterPanel(const Texts& texts, const ReportFiltersState& filters,
                                     QWidget* parent)
    : QWidget(parent), filters_(filters), allParties_(texts.allParties) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(styledLabel(QStringLiteral("فلاتر التقرير"), AppTypography::titleMedium(), this));
    column->addWidget(
        styledLabel(texts.line, AppTypography::bodyMedium().withColor(AppColors::muted()), this));

    search_ = searchField(QStringLiteral("reportSearch"), this);
    search_->setPlaceholderText(texts.searchHint);
    search_->setText(filters.query);
    // Connected after the first setText, so showing the stored query does not count as typing.
    ReportLayout::onSearchPause(search_, searchDelayMs, [this](const QString& text) {
        ReportFiltersState next = filters_;
        next.query = text;
        change(next);
    });
    from_ = new ReportDateField(QStringLiteral("من تاريخ"), this);
    from_->setObjectName(QStringLiteral("reportFromDay"));
    from_->setDay(filters.from);
    connect(from_, &ReportDateField::dayPicked, this, [this](const QDate& day) {
        ReportFiltersState next = filters_;
        next.from = day;
        change(next);
    });
    to_ = new ReportDateField(QStringLiteral("إلى تاريخ"), this);
    to_->setObjectName(QStringLiteral("reportToDay"));
    to_->setDay(filters.to);
    connect(to_, &ReportDateField::dayPicked, this, [this](const QDate& day) {
        ReportFiltersState next = filters_;
        next.to = day;
        change(next);
    });
    branch_ = new QComboBox(this);
    branch_->setObjectName(QStringLiteral("reportBranch"));
    // activated comes only from the user's choice, not from an index set in code, so filling the
    // list does not change the filters.
    connect(branch_, &QComboBox::activated, this, [this](int index) {
        ReportFiltersState next = filters_;
        next.branchId = ReportLayout::chosenId(branch_, index);
        change(next);
    });
    party_ = new QComboBox(this);
    party_->setObjectName(QStringLiteral("reportParty"));
    connect(party_, &QComboBox::activated, this, [this](int index) {
        ReportFiltersState next = filters_;
        // The party goes into customerId whichever kind the panel lists, suppliers included.
        next.customerId = ReportLayout::chosenId(party_, index);
        change(next);
    });

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->addWidget(captioned(QStringLiteral("بحث سريع"), search_, this), 0, 0, 1, 2);
    grid->addWidget(from_, 0, 2, Qt::AlignBottom);
    grid->addWidget(to_, 0, 3, Qt::AlignBottom);
    grid->addWidget(captioned(QStringLiteral("الفرع"), branch_, this), 1, 0, 1, 2);
    grid->addWidget(captioned(texts.partyLabel, party_, this), 1, 2, 1, 2);
    // Stretches of 2, 1, 1 and 1: search and branch span the first two columns and so get three of
    // five parts, the dates one each.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    column->addLayout(grid);
    // Gives both lists their "all" entry at once, so they are usable before the names arrive.
    fill(branch_, QStringLiteral("كل الفروع"), {}, filters_.branchId);
    fill(party_, allParties_, {}, filters_.customerId);
}

void ReportFilterPanel::setChoices(const Choices& branches, const Choices& parties) {
    fill(branch_, QStringLiteral("كل الفروع"), branches, filters_.branchId);
    fill(party_, allParties_, parties, filters_.customerId);
}

void ReportFilterPanel::fill(QComboBox* box, const QString& all, const Choices& choices,
                             const std::optional<QString>& current) {
    // Clearing and adding entries moves the current index; blocked signals keep listeners from
    // taking that for a choice.
    const QSignalBlocker block(box);
    box->clear();
    // Added without an id, which is how chosenId recognises it and returns none.
    box->addItem(all);
    for (const auto& [id, name] : choices) box->addItem(name, id);
    selectFilterValue(box, current);
}

void ReportFilterPanel::change(const ReportFiltersState& next) {
    // Picking the same day again, or typing a letter and deleting it within the pause, gives an
    // equal state and so no new reading.
    if (next == filters_) return;
    // Stored before the signal goes out, so a listener calling filters() sees the new state. The
    // search and the lists already show the user's edit; the date fields are set here.
    filters_ = next;
    from_->setDay(next.from);
    to_->setDay(next.to);
    Q_EMIT filtersEdited(next);
}

}  // namespace dovrel
