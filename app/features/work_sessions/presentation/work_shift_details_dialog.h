#pragma once

#include "features/work_sessions/domain/work_shift.h"

#include <QDialog>

#include <functional>

namespace dovrel {

// A shift in full, read-only: who, where and when, its counts and its closing.
class WorkShiftDetailsDialog final : public QDialog {
    Q_OBJECT

public:
    // branchName and money put the branch and the amounts into words.
    WorkShiftDetailsDialog(const WorkShift& shift, const QString& branchName,
                           const std::function<QString(double)>& money, QWidget* parent = nullptr);
};

}  // namespace dovrel
