#pragma once

#include "shared/widgets/snack_bar.h"

namespace dovrel {

// A shift dialog's failure, said in the shared snack bar over the top of the dialog for four
// seconds; clicks pass through it.
class ShiftNotice final : public SnackBar {
public:
    explicit ShiftNotice(QWidget* dialog);
};

}  // namespace dovrel
