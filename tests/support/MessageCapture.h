#ifndef ZYL_TEST_MESSAGE_CAPTURE_H
#define ZYL_TEST_MESSAGE_CAPTURE_H

#include <string>

#include "QvMessageSink.h"

// Collects the parser's messages while it lives, in place of the sink that
// was installed before (the standard error stream, normally), which it puts
// back at the end.
class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    // Every message posted since the capture began or since the last take,
    // as the standard error stream would have shown them; the text is cleared.
    std::string take();

private:
    std::string collected;
    QvMessageSink previous;
};

#endif
