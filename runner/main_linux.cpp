#include "runner/platform/native_platform.h"
#include "runner/run_program.h"

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
    // Without TZ the C library re-reads /etc/localtime on every local-time conversion, and the
    // app converts a time for every stored record it reads at start.
    if (std::getenv("TZ") == nullptr) {
        setenv("TZ", ":/etc/localtime", 0);
        tzset();
    }
    dovrel::PrepareProcessConsole();
    // Read before the application object takes its own options out of argv.
    std::vector<std::string> arguments = dovrel::GetUtf8CommandLineArguments(argc, argv);
    return dovrel::RunProgram(argc, argv, std::move(arguments));
}
