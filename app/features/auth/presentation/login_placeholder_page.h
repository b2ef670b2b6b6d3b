#pragma once

#include <QWidget>

namespace dovrel {

class Translator;

// Stands on the login route until the sign-in screen is built.
class LoginPlaceholderPage final : public QWidget {
public:
    explicit LoginPlaceholderPage(const Translator& translator, QWidget* parent = nullptr);
};

}  // namespace dovrel
