#include "Vrml97TextInput.h"

Vrml97TextInput::Vrml97TextInput(const std::string &text) : input(std::make_unique<QvInput>()) {
    // fmemopen does not write through the pointer in mode "r"; an empty
    // text needs a buffer of its own.
    static char empty[1];
    void *bytes = text.empty() ? empty : const_cast<char *>(text.data());
    stream = fmemopen(bytes, text.size(), "r");
    input->setFilePointer(stream);
}

Vrml97TextInput::~Vrml97TextInput() {
    if (stream) std::fclose(stream);
}
