#ifndef ZYL_TEST_TOOL_RUN_H
#define ZYL_TEST_TOOL_RUN_H

// Running zylvrml as a user runs it, and the small files the command-line
// tests give it.

#include <map>
#include <string>
#include <vector>

#include "CommandRun.h"

// The tool with `arguments` (shell syntax), without ZylVrmlUnit unless
// `environment` sets it; `before` runs first in the same shell ("cd X &&").
CommandRun Tool(const std::string &arguments, const std::string &environment = "",
                const std::string &before = "");

// The command line that runs the tool as Tool does, for a test that adds
// redirections of its own.
std::string ToolCommand(const std::string &arguments);

std::string Quoted(const std::string &text);
std::string FirstLine(const std::string &text);
std::vector<std::string> Lines(const std::string &text);

// The names of the files in a folder with their content.
std::map<std::string, std::string> FolderContents(const std::string &folder);

// Writes `content` to ScratchPath(suffix) and returns that path.
std::string WriteScratch(const std::string &suffix, const std::string &content);

#endif
