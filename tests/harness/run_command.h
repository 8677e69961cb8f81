// Runs a shell command for a test and collects what it prints (stdout; add 2>&1 for stderr too).
#pragma once
#include <string>

struct CommandResult {
    int status = -1;  // the exit status; -1 when it could not run or did not exit normally
    std::string out;
};

CommandResult RunCommand(const std::string& cmd);
