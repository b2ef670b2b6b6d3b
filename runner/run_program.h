#pragma once

#include <string>
#include <vector>

namespace dovrel {

// Creates the application, opens the main window with the app from the data folder beside the
// program and runs the event loop until the window is closed. appArguments go to the app.
// Returns 0 after a normal end, 1 when the window or the app could not be started (the reason
// is written to standard error).
int RunProgram(int& argc, char** argv, std::vector<std::string> appArguments);

}  // namespace dovrel
