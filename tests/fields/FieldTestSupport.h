#ifndef FIELD_TEST_SUPPORT_H
#define FIELD_TEST_SUPPORT_H

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "QvInput.h"

class QvField;

// A QvInput over an in-memory text.
class TextInput {
public:
    explicit TextInput(const std::string &text);
    ~TextInput();
    TextInput(const TextInput &) = delete;
    TextInput &operator=(const TextInput &) = delete;

    QvInput *get() { return &input; }
    // The rest of the input, from the next character on (white space kept).
    std::string rest();

private:
    std::string text;
    FILE *file;
    QvInput input;
};

// The exact standard error text that QvPostReadError writes for each
// (message, line) pair.
std::string postedErrors(const std::vector<std::pair<std::string, int>> &messages);

// The values of a field as text: numbers in "%g" form separated by blanks,
// list values separated by ", ", strings as they are.
std::string fieldText(const QvField &field);

#endif
