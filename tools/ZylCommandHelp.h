// The help of the zylvrml commands: a one-line summary for the overview,
// the usage line shown with every argument error, and the full text that
// `zylvrml help COMMAND` and `zylvrml COMMAND --help` print. Also the
// common way a command reports what its option parser made of its
// arguments.
#ifndef ZYL_COMMAND_HELP_H
#define ZYL_COMMAND_HELP_H

#include "ZylOptionParser.h"

#include <cstdio>
#include <string>
#include <vector>

struct ZylCommandHelp {
    const char *name;
    const char *summary;  // one line for the overview
    const char *usage;    // the arguments after "zylvrml NAME "
    const char *details;  // what the command does and its options
    bool importOptions;   // it takes the import options too
};

// Null for a name that is no command.
const ZylCommandHelp *ZylFindCommandHelp(const std::string &name);

// The overview: the commands, one line each.
void ZylPrintOverview(FILE *stream);

void ZylPrintCommandHelp(const ZylCommandHelp &help, FILE *stream);

// Prints "zylvrml COMMAND: ERROR" and the command's usage line on standard
// error; returns 2, the exit status of a usage error.
int ZylUsageError(const char *command, const std::string &error);

// Parses a command's arguments. Returns -1 when they were parsed (the
// command goes on), else the exit status: 0 after printing the help for
// --help, 2 after a usage error.
int ZylParseArguments(const char *command, const ZylOptionParser &parser, int argc,
                      const char *const *argv, std::vector<std::string> &files);

#endif
