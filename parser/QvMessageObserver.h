// A per-thread observer of posted messages: an import collects the messages
// of its own call with it, while every message still goes to the sink. One
// observer per thread, so that imports on other threads do not see them.
#ifndef QV_MESSAGE_OBSERVER_H
#define QV_MESSAGE_OBSERVER_H

#include <functional>
#include <string>

using QvMessageObserver = std::function<void(const std::string &text)>;

// Installs the observer of this thread's later messages and returns the one
// it replaces; an empty observer removes it.
QvMessageObserver QvSetThreadMessageObserver(QvMessageObserver observer);

#endif
