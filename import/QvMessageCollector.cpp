/*
 * While a collector lives, it is the thread's message observer and turns each posted text into a
 * record tagged with the file set at that moment. The message vector is held by reference and must
 * outlive it.
 */
#include "QvMessageCollector.h"

#include <cctype>
#include <climits>
#include <utility>

QvMessageCollector::QvMessageCollector(std::vector<ZylVrmlMessage> &messages,
                                       const std::string &file)
    : _messages(messages), _file(file) {
    _previous = QvSetThreadMessageObserver(
        [this](const std::string &text) { _messages.push_back(Parse(text, _file)); });
}

// Puts the earlier observer back, so nested collectors must end in reverse order, on the thread
// that created them.
QvMessageCollector::~QvMessageCollector() { QvSetThreadMessageObserver(std::move(_previous)); }

ZylVrmlMessage QvMessageCollector::Parse(const std::string &text, const std::string &file) {
    ZylVrmlMessage message;
    static const char readError[] = "VRML read error";
    message.kind = text.compare(0, sizeof readError - 1, readError) == 0
                       ? ZylVrmlMessage::Kind::Error
                       : ZylVrmlMessage::Kind::Warning;
    message.file = file;
    message.text = text;
    static const char marker[] = "at line ";
    const size_t at = text.find(marker);
    if (at != std::string::npos) {
        // Skips the marker without its terminating zero, then any padding: "at line   7 of" gives
        // 7, and no digits give 0.
        size_t i = at + sizeof marker - 1;
        while (i < text.size() && text[i] == ' ') ++i;
        long line = 0;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
            line = line * 10 + (text[i] - '0');
            if (line > INT_MAX) break;
        }
        message.line = line > INT_MAX ? 0 : static_cast<int>(line);
    }
    return message;
}
