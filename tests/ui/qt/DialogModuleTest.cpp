// The dialog module as the executable finds it: its file name and its entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ui/DialogModule.h"
#include "platform/Platform.h"

TEST(DialogModule, IsFoundBesideTheExecutableByItsEntry) {
    const std::filesystem::path built(CUMDIM_DIALOG_MODULE);
    EXPECT_EQ(Utf8ToUtf16(built.filename().string()), ModuleFileName(kDialogModuleBase));
    std::string error;
    EXPECT_NE(LoadModuleFunction(Utf8ToUtf16(built.string()), kDialogEntryName, &error), nullptr)
        << error;
}
