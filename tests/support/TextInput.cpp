#include "TextInput.h"

#include <gtest/gtest.h>

TextInput::TextInput(const std::string &bytes) : text(bytes), input(new QvInput) {
    // Mode "r" reads the bytes without writing through the pointer; an empty
    // buffer is accepted as a stream at its end.
    static char empty[1];
    stream = fmemopen(text.empty() ? empty : &text[0], text.size(), "r");
    if (!stream) ADD_FAILURE() << "fmemopen failed";
    input->setFilePointer(stream);
}

TextInput::~TextInput() {
    input.reset();
    if (stream) std::fclose(stream);
}

std::string TextInput::rest() {
    std::string left;
    char c;
    while (input->get(c)) left += c;
    return left;
}
