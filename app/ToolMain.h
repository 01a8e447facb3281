// The program behind the system's entry point.
#pragma once

#include <string>
#include <vector>

/// Runs the tool with its arguments (without the program name); argc and argv are the
/// system's own, handed to the dialog's toolkit (0 and null where there are none).
/// Returns the exit code.
int ToolMain(const std::vector<std::u16string> &args, int argc, char *argv[]);
