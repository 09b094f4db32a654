#ifndef ZYL_TEST_TEXT_INPUT_H
#define ZYL_TEST_TEXT_INPUT_H

#include <cstdio>
#include <memory>
#include <string>

#include "QvInput.h"

// A QvInput over an in-memory copy of the given bytes (any bytes, NULs and
// 0xFF included; an empty text is a stream at its end).
class TextInput {
public:
    explicit TextInput(const std::string &bytes);
    ~TextInput();
    TextInput(const TextInput &) = delete;
    TextInput &operator=(const TextInput &) = delete;

    QvInput *operator->() { return input.get(); }
    QvInput *get() { return input.get(); }

    // Every character left, taken with get (nothing skipped).
    std::string rest();

private:
    std::string text;
    FILE *stream;
    std::unique_ptr<QvInput> input;
};

#endif
