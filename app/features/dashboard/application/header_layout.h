#pragma once

namespace dovrel {

// How the operational header fits the width it is given.
struct HeaderLayout {
    bool compact = false;  // below 1260 px
    bool narrow = false;   // below 1120 px: only brand, counter entry and the right-hand group

    static HeaderLayout forWidth(int width) {
        return HeaderLayout{width < 1260, width < 1120};
    }

    int sidePadding() const { return narrow ? 10 : 14; }
    int leadGap() const { return compact ? 8 : 14; }
    int groupGap() const { return narrow ? 6 : 8; }
    int sessionChipWidth() const { return compact ? 132 : 154; }
};

}  // namespace dovrel
