/*
 * Puts a search, a branch choice, a type choice and two days in one row, and turns each user edit
 * into a complete set of values for the callback. The bar remembers the last values it was given
 * in shown_; an edit copies them, changes one field and hands the copy on, leaving shown_ as it
 * was. The owner closes the loop by calling showValues, which stores the accepted values and moves
 * the widgets to match. Until it does, the next edit still starts from the older values.
 */
#include "shared/widgets/record_filter_bar.h"

#include "core/widgets/select_filter_value.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/day_filter_button.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace dovrel {

RecordFilterBar::RecordFilterBar(const Spec& spec, std::function<void(const Values&)> edited,
                                 QWidget* parent)
    : AppSurface(new QWidget, QMargins(20, 16, 20, 16), parent), edited_(std::move(edited)) {
    QWidget* content = child();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    search_ = searchField(spec.searchName, content);
    if (!spec.searchPlaceholder.isEmpty()) search_->setPlaceholderText(spec.searchPlaceholder);
    // textChanged fires for setText as well as for typing, which is why showValues blocks the
    // field's signals while it writes.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        edit([&text](Values& v) { v.search = text; });
    });
    branch_ = new QComboBox(content);
    branch_->setObjectName(spec.branchName);
    // activated comes only from the user's choice, so filling the box or moving its index from
    // code doesn't reach edit.
    connect(branch_, &QComboBox::activated, this, [this](int index) {
        // The "all branches" item carries no data, so its QVariant is invalid and becomes nullopt,
        // meaning no branch filter.
        const QVariant id = branch_->itemData(index);
        edit([&id](Values& v) {
            v.branchId = id.isValid() ? std::optional(id.toString()) : std::nullopt;
        });
    });
    type_ = new QComboBox(content);
    type_->setObjectName(spec.typeName);
    // Added without data and first: index 0 stands for no type, and showValues relies on that
    // position.
    type_->addItem(spec.allTypes);
    for (const auto& [label, value] : spec.types) type_->addItem(label, value);
    connect(type_, &QComboBox::activated, this, [this](int index) {
        const QVariant value = type_->itemData(index);
        edit([&value](Values& v) {
            v.type = value.isValid() ? std::optional(value.toInt()) : std::nullopt;
        });
    });
    // Fills from_ and clearFrom_ through the references; clearFrom_ stays null when the spec has
    // no clearable days.
    QWidget* from = dayFilter(spec.from, &Values::from, from_, clearFrom_, spec);
    QWidget* to = dayFilter(spec.to, &Values::to, to_, clearTo_, spec);

    row->addWidget(spec.searchCaption.isEmpty() ? static_cast<QWidget*>(search_)
                                                : captioned(spec.searchCaption, search_, content),
                   3);
    QWidget* branch = captioned(QStringLiteral("الفرع"), branch_, content);
    QWidget* type = captioned(QStringLiteral("النوع"), type_, content);
    row->addWidget(spec.typeBeforeBranch ? type : branch, 1);
    row->addWidget(spec.typeBeforeBranch ? branch : type, 1);
    row->addWidget(from, 1, Qt::AlignBottom);
    row->addWidget(to, 1, Qt::AlignBottom);
}

QWidget* RecordFilterBar::dayFilter(const Day& day, std::optional<QDate> Values::*field,
                                    DayFilterButton*& button, QToolButton*& clear,
                                    const Spec& spec) {
    // The member pointer lets one lambda serve either day. It is captured by value because the
    // click comes long after dayFilter has returned, while picked may go by reference since edit
    // runs the change at once.
    const auto pick = [this, field](const QDate& picked) {
        edit([field, &picked](Values& v) { v.*field = picked; });
    };
    if (!spec.clearableDays) {
        button = new DayFilterButton(day.label, child(), true);
        button->setObjectName(day.objectName);
        connect(button, &DayFilterButton::dayPicked, this, pick);
        return button;
    }
    // The day's label alone while no day is chosen, and beside it, while one is, the button
    // back to every day.
    auto* box = new QWidget(child());
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    button = new DayFilterButton(day.label, box, true);
    button->setObjectName(day.objectName);
    button->setRange(spec.clearableDays->first, spec.clearableDays->second);
    clear = dayClearButton(day.objectName + QStringLiteral("Clear"), box);
    connect(button, &DayFilterButton::dayPicked, this, pick);
    connect(clear, &QToolButton::clicked, this,
            [this, field] { edit([field](Values& v) { (v.*field).reset(); }); });
    row->addWidget(button, 1);
    row->addWidget(clear);
    return box;
}

void RecordFilterBar::setBranches(const QList<std::pair<QString, QString>>& branches) {
    // Clearing and refilling move the box's current index; blocking keeps listeners from seeing
    // those passing states.
    const QSignalBlocker block(branch_);
    branch_->clear();
    branch_->addItem(QStringLiteral("كل الفروع"));
    for (const auto& [id, name] : branches) branch_->addItem(name, id);
    // The refill lost the selection, so it is taken again from shown_. Branches may therefore
    // arrive before or after the first showValues.
    selectFilterValue(branch_, shown_.branchId);
}

void RecordFilterBar::showValues(const Values& values) {
    shown_ = values;
    // Writing equal text would still throw the cursor to the end, so the values coming back while
    // the user types leave the field alone.
    if (search_->text() != values.search) {
        const QSignalBlocker block(search_);
        search_->setText(values.search);
    }
    selectFilterValue(branch_, values.branchId);
    {
        const QSignalBlocker block(type_);
        // With no type the first item is chosen; a type not among the items gives -1 from
        // findData, which leaves the box with nothing selected.
        type_->setCurrentIndex(values.type ? type_->findData(*values.type) : 0);
    }
    from_->setDay(values.from);
    to_->setDay(values.to);
    if (clearFrom_) clearFrom_->setVisible(values.from.has_value());
    if (clearTo_) clearTo_->setVisible(values.to.has_value());
}

// Changes a copy, so a callback that ignores or refuses the edit leaves shown_ intact.
void RecordFilterBar::edit(const std::function<void(Values&)>& change) {
    Values next = shown_;
    change(next);
    edited_(next);
}

}  // namespace dovrel
