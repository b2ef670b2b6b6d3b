/*
 * Holds the program's Translator in a function-local static, which setAppTranslator() fills.
 */
#include "core/i18n/translator_provider.h"

#include <stdexcept>

namespace dovrel {

namespace {
std::unique_ptr<Translator>& slot() {
    static std::unique_ptr<Translator> translator;
    return translator;
}
}  // namespace

Translator& appTranslator() {
    if (!slot()) throw std::logic_error("the translation layer is read before start-up");
    return *slot();
}

// Frees a Translator set earlier, which ends references to it.
void setAppTranslator(std::unique_ptr<Translator> translator) { slot() = std::move(translator); }

}  // namespace dovrel
