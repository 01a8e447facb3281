// Ending the program cleanly on an allocation failure that escaped every handler.
#include "app/OutOfMemory.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string_view>

#include "app/Headless.h"
#include "platform/Platform.h"

namespace {

// One handler per language: a terminate handler takes no argument, and the message must be
// chosen before memory runs out.
template <Language language>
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
    // The run's own words. Writing them needs no allocation here (Windows' console may ask
    // for a little; when even that fails, the bytes go out as they are).
    const std::string_view parts[] = {"cumdim: ", MessageConstant(MessageId::OutOfMemory, language),
                                      "\n"};
    for (const std::string_view part : parts)
        if (!WriteStandardText(StandardStream::Error, part))
            std::fwrite(part.data(), 1, part.size(), stderr);
    std::_Exit(kHeadlessNotRun);
}

}  // namespace

void EndQuietlyWhenMemoryRunsOut(Language language) noexcept {
    std::set_terminate(language == Language::Japanese ? OnTerminate<Language::Japanese>
                                                      : OnTerminate<Language::English>);
}
