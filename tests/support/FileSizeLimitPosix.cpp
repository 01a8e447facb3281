// A file-size limit on POSIX systems: the process's RLIMIT_FSIZE, with SIGXFSZ ignored so
// that a write past it fails instead of ending the process.
#include <csignal>
#include <sys/resource.h>

#include "support/TestUtil.h"

bool FileSizeLimit::Supported() {
    return true;
}

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    oldCurrent_ = limit.rlim_cur;
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = oldCurrent_;
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, oldHandler_);
}
