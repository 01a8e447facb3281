// Windows has no per-process limit on file sizes: tests that need a real failing write skip.
#include "support/TestUtil.h"

bool FileSizeLimit::Supported() {
    return false;
}

FileSizeLimit::FileSizeLimit(unsigned long) {}

FileSizeLimit::~FileSizeLimit() {}
