#ifndef VRML97_TEXT_INPUT_H
#define VRML97_TEXT_INPUT_H

// The parser's input over a text in memory (an EXTERNPROTO file, the node
// table), through a read-only memory stream.

#include <cstdio>
#include <memory>
#include <string>

#include "QvInput.h"

class Vrml97TextInput {
public:
    // The text must outlive the input.
    explicit Vrml97TextInput(const std::string &text);
    ~Vrml97TextInput();
    Vrml97TextInput(const Vrml97TextInput &) = delete;
    Vrml97TextInput &operator=(const Vrml97TextInput &) = delete;

    // False when the stream could not be made.
    bool Ready() const { return stream != nullptr; }
    QvInput &Input() { return *input; }

private:
    FILE *stream = nullptr;
    std::unique_ptr<QvInput> input;
};

#endif
