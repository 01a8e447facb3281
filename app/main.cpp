// The entry point on POSIX systems: arguments arrive as bytes, UTF-8 where they are text.
#include <string>
#include <vector>

#include "app/ToolMain.h"
#include "platform/Platform.h"

int main(int argc, char *argv[]) {
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.push_back(PathFromSystem(argv[i]));
    return ToolMain(args, argc, argv);
}
