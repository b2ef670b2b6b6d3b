#include "runner/platform/native_platform.h"
#include "runner/run_program.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <objbase.h>

int APIENTRY wWinMain(_In_ HINSTANCE, _In_opt_ HINSTANCE, _In_ wchar_t*, _In_ int) {
    dovrel::PrepareProcessConsole();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    std::vector<std::string> arguments = dovrel::GetUtf8CommandLineArguments(0, nullptr);
    // The application object reads the wide command line itself; it only needs a valid argv.
    char programName[] = "dovrel_pos";
    char* argv[] = {programName, nullptr};
    int argc = 1;
    const int exitCode = dovrel::RunProgram(argc, argv, std::move(arguments));

    ::CoUninitialize();
    return exitCode;
}
