#ifndef ZYL_TEST_COMMAND_RUN_H
#define ZYL_TEST_COMMAND_RUN_H

#include <string>

// A shell command run by a test: its standard output, its standard error
// (when asked for) and its exit status (-1 when it did not exit normally).
struct CommandRun {
    std::string out, err;
    int status = -1;
};

// Runs `command` through the shell. Standard error goes to `errFile` and is
// read back into `err`; with no `errFile` it is dropped.
CommandRun RunCommand(const std::string &command, const std::string &errFile = "");

#endif
