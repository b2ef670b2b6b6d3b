#include "runner/platform/native_platform.h"
#include "runner/run_program.h"

int main(int argc, char** argv) {
    dovrel::PrepareProcessConsole();
    // Read before the application object takes its own options out of argv.
    std::vector<std::string> arguments = dovrel::GetUtf8CommandLineArguments(argc, argv);
    return dovrel::RunProgram(argc, argv, std::move(arguments));
}
