/*
 * Builds the shell commands that run the tool and handles the small files and texts the tests
 * compare; Tool takes its command from ToolCommand, so both give the tool the same environment.
 */
#include "ToolRun.h"

#include <fstream>
#include <sstream>

#include "ScratchPath.h"

std::string ToolCommand(const std::string &arguments) {
    // Mesa's offscreen driver keeps a framebuffer past its context, which
    // the leak check of sanitizer builds is told about.
    return std::string("env -u ZylVrmlUnit LSAN_OPTIONS=suppressions=") + ZYL_SOURCE_DIR +
           "/tests/render/mesa-leaks.supp " + ZYL_TOOL_PATH + " " + arguments;
}

CommandRun Tool(const std::string &arguments, const std::string &environment,
                const std::string &before) {
    const std::string err = ScratchPath("_err.txt");
    std::string command = ToolCommand(arguments);
    // Goes between "-u ZylVrmlUnit" and the other setting: env unsets names before it sets any, so
    // a ZylVrmlUnit given here reaches the tool.
    if (!environment.empty()) command.insert(command.find(" LSAN_OPTIONS"), " " + environment);
    return RunCommand(before + " " + command, err);
}

// The text must hold no single quote, which would end the quoting.
std::string Quoted(const std::string &text) { return "'" + text + "'"; }

std::string FirstLine(const std::string &text) { return text.substr(0, text.find('\n')); }

std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A final newline adds no empty line: "a\nb\n" gives two, an empty text none.
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::string WriteScratch(const std::string &suffix, const std::string &content) {
    const std::string path = ScratchPath(suffix);
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::map<std::string, std::string> FolderContents(const std::string &folder) {
    std::map<std::string, std::string> contents;
    for (const std::string &name : FolderEntries(folder))
        contents[name] = ReadFile(folder + "/" + name);
    return contents;
}
