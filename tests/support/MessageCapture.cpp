#include "MessageCapture.h"

#include <utility>

// `collected` is declared before `previous`, so it already exists when the sink that appends to it
// is installed.
MessageCapture::MessageCapture()
    : previous(QvSetMessageSink([this](const std::string &text) { collected += text; })) {}

MessageCapture::~MessageCapture() { QvSetMessageSink(std::move(previous)); }

std::string MessageCapture::take() {
    std::string text;
    text.swap(collected);
    return text;
}
