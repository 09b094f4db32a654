// The input's state: its stream, line count, header version and the file's
// DEF names. The reading itself is spread by concern: QvInputBuffer.cpp (the
// block buffer and push-back), QvInputWhiteSpace.cpp (blanks and comments),
// QvInputHeader.cpp, QvInputTokens.cpp (identifiers and strings),
// QvInputNumbers.cpp (number scanning) and QvReadError.cpp (messages).
#include "QvInput.h"

#include "QvListRounds.h"
#include "QvName.h"
#include "QvNode.h"
#include "QvSkipLog.h"
#include "QvThreadPool.h"

QvInput::QvInput()
    : file(stdin), lineNumber(1), version(1.0f), headerValid(0), references(QvDict::defaultSize),
      pushbackIndex(-1), buffer(block), bufferPos(0), bufferCount(-1), endOfFile(0) {
    block[0] = '\0';
}

QvInput::~QvInput() = default;

void QvInput::setFilePointer(FILE *newFile) {
    file = newFile;
    source = nullptr;
    lineNumber = 1;
    version = 1.0f;
    headerValid = 0;
    pushbackIndex = -1;
    streamDrained = false;
    streamBytes = 0;
}

void QvInput::setThreads(unsigned threads) {
    ownThreadPool.reset();
    if (threads != 1) ownThreadPool = std::make_unique<QvThreadPool>(threads);
    setThreadPool(ownThreadPool.get());
}

void QvInput::setThreadPool(QvThreadPool *pool) {
    listRounds.reset();
    if (pool && pool->Threads() > 1) listRounds = std::make_unique<QvListRounds>(*pool);
}

void QvInput::setLenient(bool lenient) {
    if (!lenient)
        skipLog.reset();
    else if (!skipLog)
        skipLog = std::make_unique<QvSkipLog>();
}

void QvInput::setSource(Source *newSource) {
    setFilePointer(nullptr);
    source = newSource;
}

void QvInput::addReference(const QvName &name, QvNode *node) {
    references.enter(QvDict::keyOf(name.getString()), node);
    if (node) node->setName(name);
}

QvNode *QvInput::findReference(const QvName &name) const {
    void *node;
    references.find(QvDict::keyOf(name.getString()), node);
    return static_cast<QvNode *>(node);
}
