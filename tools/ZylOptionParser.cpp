/*
 * Options are declared first as callbacks; Parse then walks the arguments once and runs each
 * callback as soon as its option is read. Options therefore act in command-line order, and those
 * ahead of a refused argument or a help request have already acted. ZylReadCount turns text into a
 * bounded number and words its error so that a value callback can hand it straight back through
 * Parse.
 */
#include "ZylOptionParser.h"

#include <cctype>
#include <set>
#include <utility>

void ZylOptionParser::AddFlag(const std::string &name, std::function<void()> set) {
    _options.push_back({name, false, std::move(set), nullptr});
}

void ZylOptionParser::AddValue(const std::string &name, ValueTaker take) {
    _options.push_back({name, true, nullptr, std::move(take)});
}

const ZylOptionParser::Option *ZylOptionParser::Find(const std::string &name) const {
    for (const Option &option : _options)
        if (option.name == name) return &option;
    return nullptr;
}

ZylOptionParser::Outcome ZylOptionParser::Parse(int argc, const char *const *argv,
                                                std::vector<std::string> &files,
                                                std::string &error) const {
    std::set<std::string> seen;
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // The size test sends "-" and an empty argument to the files.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") return Outcome::Help;
        // Only a "--" argument is split, at its first '=', so "--name=a=b" gives the value "a=b".
        // Otherwise equals stays npos and substr keeps the whole argument as the name.
        const std::size_t equals = arg.compare(0, 2, "--") == 0 ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        const Option *option = Find(name);
        if (!option || (!option->takesValue && equals != std::string::npos)) {
            error = "unknown option \"" + arg + "\"";
            return Outcome::Refused;
        }
        // The name is stored without its value, so "--name=1 --name 2" is caught as a repeat.
        if (!seen.insert(name).second) {
            error = name + " given twice";
            return Outcome::Refused;
        }
        if (!option->takesValue) {
            option->set();
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it looks like, even "--help" or "--"; the
            // increment keeps the loop from reading it again.
            value = argv[++i];
        } else {
            error = name + " needs a value";
            return Outcome::Refused;
        }
        if (value.empty()) {
            error = name + " needs a value, not an empty one";
            return Outcome::Refused;
        }
        if (!option->take(value, error)) return Outcome::Refused;
    }
    return Outcome::Parsed;
}

bool ZylReadCount(const std::string &option, const std::string &text, long long lowest,
                  long long highest, long long &value, std::string &error) {
    // At most 18 digits (kZylLargestCount), so that reading cannot overflow.
    bool digits = !text.empty() && text.size() <= 18;
    // A sign or blank fails here too, so no negative number is ever read. Leading zeros count
    // towards the 18 digits: "042" goes 0, 4, 42.
    for (char c : text) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    long long read = 0;
    if (digits)
        for (char c : text) read = read * 10 + (c - '0');
    if (!digits || read < lowest || read > highest) {
        error = option + " wants a whole number from " + std::to_string(lowest) + " to " +
                std::to_string(highest) + ", not \"" + text + "\"";
        return false;
    }
    value = read;
    return true;
}
