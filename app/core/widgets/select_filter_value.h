#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class QComboBox;

namespace dovrel {

// Shows a filter's value in its drop-down, whose first entry stands for "all" (an invalid
// value). A value the entries lack (a branch, user or account that is gone while the list is
// still filtered by it) gets an entry of its own, labelled `label` or else the value itself,
// which goes again once the filter names something else: the control never says "all" while
// the list is filtered. Signals of the drop-down are blocked meanwhile.
void selectFilterValue(QComboBox* combo, const QVariant& value, const QString& label = {});
void selectFilterValue(QComboBox* combo, const std::optional<QString>& value,
                       const QString& label = {});

}  // namespace dovrel
