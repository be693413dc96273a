// ShellCommand: a test's way to run a shell command line and keep what it printed, and to
// read a whole text file, for tests that drive programs (the game, its installed copy, the
// packaging tools) as a user would.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

struct CommandResult {
    int code = -1;       // exit status; -1 when it did not exit normally
    std::string output;  // stdout and stderr together
};

// Runs command through /bin/sh, stderr joined to stdout.
CommandResult RunCommand(const std::string& command);

// The file's whole text; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& file);

}  // namespace testsupport
