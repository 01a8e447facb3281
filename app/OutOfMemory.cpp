// Ending the program cleanly on an allocation failure that escaped every handler.
#include "app/OutOfMemory.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "app/Headless.h"

namespace {

[[noreturn]] void OnTerminate() noexcept {
    bool outOfMemory = false;
    try {
        if (const std::exception_ptr current = std::current_exception()) {
            std::rethrow_exception(current);
        }
    } catch (const std::bad_alloc &) {
        outOfMemory = true;
    } catch (...) {
    }
    if (!outOfMemory) std::abort();
    // No allocation from here on (standard error is unbuffered): the heap is what failed.
    std::fputs("cumdim: out of memory; the run stopped and no file was changed\n", stderr);
    std::_Exit(kHeadlessNotRun);
}

}  // namespace

void EndQuietlyWhenMemoryRunsOut() noexcept {
    std::set_terminate(OnTerminate);
}
