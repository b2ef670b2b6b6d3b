#pragma once

#include <QWidget>

namespace dovrel {

// The program's mark and name at the head of the operational header.
class HeaderBrand final : public QWidget {
public:
    explicit HeaderBrand(QWidget* parent = nullptr);
};

}  // namespace dovrel
