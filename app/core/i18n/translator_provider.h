#pragma once

#include "core/i18n/translator.h"
#include "core/state/provider.h"

namespace dovrel {

// The translation layer that start-up initialised; reading it before start-up is an error.
Translator& appTranslator();
void setAppTranslator(std::unique_ptr<Translator> translator);

inline const Provider<Translator*> translatorProvider{
    "translatorProvider",
    [](ProviderContainer&) { return std::make_unique<Translator*>(&appTranslator()); }};

}  // namespace dovrel
