#include "QvMessageSink.h"

#include "QvMessageObserver.h"

#include <cstdio>
#include <utility>

namespace {

QvMessageSink &currentSink() {
    static QvMessageSink sink;
    return sink;
}

QvMessageObserver &threadObserver() {
    thread_local QvMessageObserver observer;
    return observer;
}

}  // namespace

QvMessageObserver QvSetThreadMessageObserver(QvMessageObserver observer) {
    QvMessageObserver previous = std::move(threadObserver());
    threadObserver() = std::move(observer);
    return previous;
}

QvMessageSink QvSetMessageSink(QvMessageSink sink) {
    QvMessageSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void QvPostMessage(const std::string &text) {
    if (const QvMessageObserver &observer = threadObserver()) observer(text);
    const QvMessageSink &sink = currentSink();
    if (sink)
        sink(text);
    else
        std::fwrite(text.data(), 1, text.size(), stderr);
}
