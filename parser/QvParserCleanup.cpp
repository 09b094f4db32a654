#include "QvParserCleanup.h"

#include <cstring>

#include "QvDict.h"
#include "QvName.h"
#include "QvNode.h"
#include "QvPtrArray.h"

// Defined here, before the clean-up object, so that it is constructed first
// and destroyed after the clean-up has walked it.
QvNameEntryList QvNameEntry::displacedEntries;

static QvParserCleanup parserCleanup;

QvParserCleanup::~QvParserCleanup() { releaseAll(); }

// Texts of 4000 bytes or more (with the NUL) have their own block.
static void releaseEntry(QvNameEntry *entry, bool ownsText) {
    if (ownsText) delete[] entry->getText();
    delete entry;
}

static bool hasOwnBlock(const QvNameEntry *entry) {
    return std::strlen(entry->getText()) + 1 >= static_cast<size_t>(QvNameChunk::storageSize);
}

void QvParserCleanup::releaseAll() {
    if (const int size = QvNameEntry::nameTableSize.load()) {
        std::atomic<QvNameEntry *> *table = QvNameEntry::nameTable.load();
        for (int i = 0; i < size; i++)
            if (QvNameEntry *head = table[i].load()) releaseEntry(head, hasOwnBlock(head));
        delete[] table;
    }
    QvNameEntry::nameTableSize.store(0);
    QvNameEntry::nameTable.store(nullptr);
    QvNameEntry::numEntries = 0;
    QvNameEntry::releaseRetiredTables();

    if (QvNode::nameDict) {
        // The arrays of nodes bearing each name; the nodes are not touched.
        QvNode::nameDict->forEach(
            [](QvDictKey, void *value) { delete static_cast<QvPtrArray *>(value); });
        delete QvNode::nameDict;
        QvNode::nameDict = nullptr;
    }

    QvNameEntryList &displaced = QvNameEntry::displacedEntries;
    for (int i = 0; i < displaced.getLength() && displaced[i]; i++)
        releaseEntry(displaced[i], hasOwnBlock(displaced[i]));
    displaced.clear();

    // The text storage goes too, so that nothing of the table outlives it.
    while (QvNameEntry::chunk) {
        QvNameChunk *next = QvNameEntry::chunk->next;
        delete QvNameEntry::chunk;
        QvNameEntry::chunk = next;
    }
}
