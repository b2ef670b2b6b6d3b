#pragma once

namespace dovrel {

// Why recording the draft gave no sale, for the screens to word.
enum class SaleRecordingProblem {
    none,
    noLines,
    noOpenShift,
    shiftOnLostBranch,  // the open shift stands on a branch the store no longer lists
    beyondStock,  // more than the branch holds, without the switch and "pos.negative_sale"
    notStored,    // the store refused a write; nothing of the sale was kept
};

}  // namespace dovrel
