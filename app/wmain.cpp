// The entry point on Windows: the wide command line, so that Japanese folder names and
// texts arrive whole instead of through the ANSI code page.
#include <string>
#include <vector>

#include "app/ToolMain.h"

int wmain(int argc, wchar_t *argv[]) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16");
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(reinterpret_cast<const char16_t *>(argv[i]));
    return ToolMain(args, 0, nullptr);
}
