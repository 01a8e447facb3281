// The entry point on POSIX systems: arguments arrive as UTF-8.
#include <string>
#include <vector>

#include "app/ToolMain.h"
#include "platform/Platform.h"

int main(int argc, char *argv[]) {
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.push_back(Utf8ToUtf16(argv[i]));
    return ToolMain(args, argc, argv);
}
