// The one option grammar of every zylvrml command. A command declares its
// options (flags, and options that take the next argument as their value);
// Parse then reads the arguments in any order: options before, between or
// after the files, "--" ending the options (what follows is a file even when
// it starts with "-"), "--name=value" as well as "--name value", and a lone
// "-" a file name. --help and -h ask for the command's help.
#ifndef ZYL_OPTION_PARSER_H
#define ZYL_OPTION_PARSER_H

#include <functional>
#include <string>
#include <vector>

class ZylOptionParser {
public:
    // Takes an option's value; false with `error` set refuses it.
    using ValueTaker = std::function<bool(const std::string &value, std::string &error)>;

    enum class Outcome { Parsed, Help, Refused };

    void AddFlag(const std::string &name, std::function<void()> set);
    void AddValue(const std::string &name, ValueTaker take);

    // Parsed: `files` holds the arguments that are not options, in order.
    // Refused: `error` names the unknown option, the missing or empty value
    // or the option given twice, or is the taker's reason.
    Outcome Parse(int argc, const char *const *argv, std::vector<std::string> &files,
                  std::string &error) const;

private:
    struct Option {
        std::string name;
        bool takesValue;
        std::function<void()> set;
        ValueTaker take;
    };
    const Option *Find(const std::string &name) const;

    std::vector<Option> _options;
};

// The largest count an option takes: 18 digits, read without overflow.
constexpr long long kZylLargestCount = 999999999999999999LL;

// A whole number from `lowest` to `highest`, decimal digits only; false
// with a message naming the option and the range otherwise.
bool ZylReadCount(const std::string &option, const std::string &text, long long lowest,
                  long long highest, long long &value, std::string &error);

#endif
