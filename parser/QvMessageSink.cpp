/*
 * Hands each posted text first to the posting thread's observer, if it has one, and then to the
 * sink shared by all threads, or to stderr while no sink is set. Both setters move the old
 * callable out and return it, so a caller can put it back afterwards.
 */
#include "QvMessageSink.h"

#include "QvMessageObserver.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace {

QvMessageSink &currentSink() {
    // Constructed on first use, so a message posted during another file's static initialisation
    // finds it ready.
    static QvMessageSink sink;
    return sink;
}

QvMessageObserver &threadObserver() {
    thread_local QvMessageObserver observer;
    return observer;
}

// Held while the sink is replaced or called. Recursive: a sink may post a
// message of its own.
std::recursive_mutex &sinkLock() {
    static std::recursive_mutex lock;
    return lock;
}

}  // namespace

QvMessageObserver QvSetThreadMessageObserver(QvMessageObserver observer) {
    QvMessageObserver previous = std::move(threadObserver());
    threadObserver() = std::move(observer);
    return previous;
}

QvMessageSink QvSetMessageSink(QvMessageSink sink) {
    const std::lock_guard<std::recursive_mutex> lock(sinkLock());
    QvMessageSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void QvPostMessage(const std::string &text) {
    // The observer is this thread's own: it needs no lock.
    if (const QvMessageObserver &observer = threadObserver()) observer(text);
    // Kept through the call: threads reach the sink one at a time, and a sink that another thread
    // has replaced is no longer running when QvSetMessageSink returns.
    const std::lock_guard<std::recursive_mutex> lock(sinkLock());
    const QvMessageSink &sink = currentSink();
    if (sink)
        sink(text);
    else
        std::fwrite(text.data(), 1, text.size(), stderr);
}

std::string QvEscapeControls(const std::string &text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and count as controls; as
        // unsigned they pass unchanged, which keeps UTF-8 text whole. A newline becomes the four
        // characters \x0a.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        out += escaped;
    }
    return out;
}
