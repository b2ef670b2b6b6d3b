#pragma once

#include <csignal>
#include <sys/resource.h>

namespace dovrel::test {

// While it lives, the disk looks full to this process: every write that would make a file
// longer fails in the write call itself, as on a full disk (the kernel's file size limit, set
// to nothing, with its signal ignored). Only what was already on disk can be read.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &before_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = before_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit before_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace dovrel::test
