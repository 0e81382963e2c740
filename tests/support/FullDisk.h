#pragma once
// A disk that takes no more bytes, for as long as the object lives: the process's file size
// allowance is set to nothing, so every write of a byte fails (EFBIG) the way writes on a full
// disk fail, and the signal such a write would raise is ignored. Reading, renaming and deleting
// still work, as they do on a full disk. Needs no mount and no special rights.
#include <signal.h>
#include <sys/resource.h>

namespace testsupport {

class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit none = old_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

}  // namespace testsupport
