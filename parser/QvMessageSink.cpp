#include "QvMessageSink.h"

#include <cstdio>
#include <utility>

namespace {

QvMessageSink &currentSink() {
    static QvMessageSink sink;
    return sink;
}

}  // namespace

QvMessageSink QvSetMessageSink(QvMessageSink sink) {
    QvMessageSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void QvPostMessage(const std::string &text) {
    const QvMessageSink &sink = currentSink();
    if (sink)
        sink(text);
    else
        std::fwrite(text.data(), 1, text.size(), stderr);
}
