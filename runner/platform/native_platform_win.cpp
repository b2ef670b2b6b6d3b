#include "runner/platform/native_platform.h"

#include "runner/core/command_line.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <dwmapi.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <iostream>

namespace dovrel {

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDKs do not name it.
constexpr DWORD kImmersiveDarkModeAttribute = 20;

bool reopenOnConsole(FILE* stream) {
    FILE* reopened = nullptr;
    return freopen_s(&reopened, "CONOUT$", "w", stream) == 0;
}

}  // namespace

void PrepareProcessConsole() {
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        // A windowed program starts without standard streams; a redirection the caller made
        // (a file or a pipe) is kept.
        if (_fileno(stdout) < 0) reopenOnConsole(stdout);
        if (_fileno(stderr) < 0) reopenOnConsole(stderr);
        std::ios::sync_with_stdio();
        return;
    }
    if (::IsDebuggerPresent()) AttachDebugConsole();
}

void AttachDebugConsole() {
    if (!::AllocConsole()) return;
    if (!reopenOnConsole(stdout)) _dup2(_fileno(stdout), 1);
    if (!reopenOnConsole(stderr)) _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}

std::vector<std::string> GetUtf8CommandLineArguments(int, const char* const*) {
    // The C runtime's argv is in the ANSI code page; the wide command line is exact.
    const wchar_t* line = ::GetCommandLineW();
    if (line == nullptr) return {};
    const std::u16string wide(line, line + std::wcslen(line));
    return Utf8ArgumentsFromCommandLine(wide);
}

std::optional<std::uint32_t> ReadAppsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status = ::RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

void SetDarkTitleBar(WId window, bool dark) {
    const BOOL enabled = dark ? TRUE : FALSE;
    ::DwmSetWindowAttribute(reinterpret_cast<HWND>(window), kImmersiveDarkModeAttribute, &enabled,
                            sizeof(enabled));
}

bool IsColorizationChangedEvent(const QByteArray& eventType, const void* message) {
    if (message == nullptr || eventType != "windows_generic_MSG") return false;
    return static_cast<const MSG*>(message)->message == WM_DWMCOLORIZATIONCOLORCHANGED;
}

}  // namespace dovrel
