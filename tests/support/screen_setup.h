#pragma once

#include "core/i18n/translator_provider.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/wheel_follows_focus.h"

#include <QApplication>

#include <memory>

namespace dovrel::test {

// What the program has ready before it shows a screen: the light theme, the wheel kept to the
// field the user is in, and a started translation layer, here the test's own.
inline void prepareScreens(ProviderContainer& container, Translator& translator) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    AppTheme::applyLightTheme(*application);
    WheelFollowsFocus::install(*application);
    translator.initialize();
    container.overrideWith(translatorProvider, [&translator](ProviderContainer&) {
        return std::make_unique<Translator*>(&translator);
    });
}

}  // namespace dovrel::test
