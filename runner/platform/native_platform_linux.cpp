#include "runner/platform/native_platform.h"

namespace dovrel {

// Standard output and error are inherited from whoever started the program.
void PrepareProcessConsole() {}

void AttachDebugConsole() {}

std::vector<std::string> GetUtf8CommandLineArguments(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i] == nullptr ? "" : argv[i]);
    return arguments;
}

// No system-wide setting to read: the title bar stays as the window manager draws it.
std::optional<std::uint32_t> ReadAppsUseLightTheme() { return std::nullopt; }

void SetDarkTitleBar(WId, bool) {}

bool IsColorizationChangedEvent(const QByteArray&, const void*) { return false; }

}  // namespace dovrel
