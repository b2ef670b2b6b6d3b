/*
 * Selects a filter value in a combo box, adding a marked entry when the value is not listed and
 * removing marked entries that no longer match.
 */
#include "core/widgets/select_filter_value.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace dovrel {

namespace {

// Marks an entry made for a filtered value the entries no longer hold.
constexpr int keptRole = Qt::UserRole + 1;

}  // namespace

void selectFilterValue(QComboBox* combo, const QVariant& value, const QString& label) {
    const QSignalBlocker block(combo);
    // Runs backwards because removing an entry shifts those after it; entry 0 is never touched.
    for (int i = combo->count() - 1; i > 0; --i) {
        if (combo->itemData(i, keptRole).toBool() && combo->itemData(i) != value) {
            combo->removeItem(i);
        }
    }
    // findData gives -1 for a value not listed, which leads to the added entry below.
    int index = value.isValid() ? combo->findData(value) : 0;
    if (index < 0) {
        combo->addItem(label.isEmpty() ? value.toString() : label, value);
        index = combo->count() - 1;
        combo->setItemData(index, true, keptRole);
    }
    combo->setCurrentIndex(index);
}

void selectFilterValue(QComboBox* combo, const std::optional<QString>& value,
                       const QString& label) {
    selectFilterValue(combo, value ? QVariant(*value) : QVariant(), label);
}

}  // namespace dovrel
