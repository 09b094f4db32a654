/*
 * Standard output comes through the pipe and standard error through a file, so one reading loop is
 * enough. The file is read only after pclose has waited for the shell to end.
 */
#include "CommandRun.h"

#include <sys/wait.h>

#include <cstdio>

#include "ScratchPath.h"

CommandRun RunCommand(const std::string &command, const std::string &errFile) {
    CommandRun run;
    const std::string shell =
        command + " 2>" + (errFile.empty() ? std::string("/dev/null") : "'" + errFile + "'");
    FILE *pipe = popen(shell.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!errFile.empty()) run.err = ReadFile(errFile);
    return run;
}
