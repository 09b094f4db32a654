// Collects the messages posted on this thread while one import runs, each
// with the file it is about and its line, into the import's result. The
// messages still reach the message sink as before.
#ifndef QV_MESSAGE_COLLECTOR_H
#define QV_MESSAGE_COLLECTOR_H

#include "QvMessageObserver.h"
#include "ZylVrmlImport.h"

#include <string>
#include <vector>

class QvMessageCollector {
public:
    // Observes this thread's messages until destroyed; `file` is the file
    // the messages are about until SetFile says otherwise.
    QvMessageCollector(std::vector<ZylVrmlMessage> &messages, const std::string &file);
    ~QvMessageCollector();
    QvMessageCollector(const QvMessageCollector &) = delete;
    QvMessageCollector &operator=(const QvMessageCollector &) = delete;

    void SetFile(const std::string &file) { _file = file; }
    const std::string &File() const { return _file; }

    // A posted text as a message about `file`: an error when it is a read
    // error, a warning otherwise; the line is the number after the text's
    // "at line" (0 without one).
    static ZylVrmlMessage Parse(const std::string &text, const std::string &file);

private:
    std::vector<ZylVrmlMessage> &_messages;
    std::string _file;
    QvMessageObserver _previous;
};

#endif
