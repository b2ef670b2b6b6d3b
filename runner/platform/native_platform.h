#pragma once

#include <QByteArray>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The few things the program needs from the operating system beyond the engine: one
// implementation per system (native_platform_<system>.cpp).
namespace dovrel {

// Attaches the parent process's console; failing that, under a debugger, opens a console of
// the program's own. A program started normally gets no console.
void PrepareProcessConsole();

// Opens a console for the process and routes standard output and error to it.
void AttachDebugConsole();

// The process's command-line arguments after the program path, as UTF-8. argc/argv are what
// the entry point got; where they are not UTF-8 the process's command line is read again.
std::vector<std::string> GetUtf8CommandLineArguments(int argc, const char* const* argv);

// The user's "AppsUseLightTheme" setting; none when it cannot be read.
std::optional<std::uint32_t> ReadAppsUseLightTheme();

// Sets or clears the dark title bar of a native top-level window.
void SetDarkTitleBar(WId window, bool dark);

// Whether a native event is the window manager's notice that the accent colour changed.
bool IsColorizationChangedEvent(const QByteArray& eventType, const void* message);

}  // namespace dovrel
