// Stands for an update installer: when started it leaves "<its own path>.started" behind, so a
// test can see that the program really ran it.
#include <climits>
#include <fstream>
#include <string>

#include <unistd.h>

int main() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return 1;
    path[length] = '\0';
    std::ofstream(std::string(path) + ".started") << "started\n";
    return 0;
}
