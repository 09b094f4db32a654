#include "QvNode.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "QvChildArray.h"
#include "QvDict.h"
#include "QvField.h"
#include "QvFieldTable.h"
#include "QvInput.h"
#include "QvMessageSink.h"
#include "QvName.h"
#include "QvPtrArray.h"
#include "QvSFEnum.h"
#include "QvSkipLog.h"
#include "QvSkipper.h"
#include "QvUnknownNode.h"

QvDict *QvNode::nameDict = nullptr;

namespace {

// The nesting of the read running on this thread: plain thread-local data
// in the initial-exec model, so that each node's check is one load.
__thread __attribute__((tls_model("initial-exec"))) int nestingDepth = 0;

// Guards nameDict and the arrays in it: nodes are named and destroyed by
// every read, on whichever thread runs it.
std::mutex nameDictLock;

// Keywords of the node grammar, interned once.
const QvName &keywordDEF() {
    static const QvName n("DEF");
    return n;
}
const QvName &keywordUSE() {
    static const QvName n("USE");
    return n;
}
const QvName &keywordNULL() {
    static const QvName n("NULL");
    return n;
}
const QvName &keywordFields() {
    static const QvName n("fields");
    return n;
}

QvDictKey nameKey(const char *text) { return QvDict::keyOf(text); }

}  // namespace

QvNode::QvNode()
    : children(nullptr), isBuiltIn(0), name(new QvName), importedRep(nullptr), refCount(1),
      bodyBeingRead(false), nameSlot(-1) {}

QvNode::~QvNode() {
    if (!!*name) removeName(this, name->getString());
    delete name;
    name = nullptr;
    importedRep = nullptr;
}

void QvNode::removeReference() {
    if (--refCount <= 0) delete this;
}

void QvNode::init() {
    const std::lock_guard<std::mutex> lock(nameDictLock);
    if (!nameDict) nameDict = new QvDict;
}

void QvNode::addName(QvNode *node, const char *nameText) {
    const std::lock_guard<std::mutex> lock(nameDictLock);
    if (!nameDict) nameDict = new QvDict;
    void *value = nullptr;
    QvPtrArray *nodes;
    if (nameDict->find(nameKey(nameText), value)) {
        nodes = static_cast<QvPtrArray *>(value);
    } else {
        nodes = new QvPtrArray;
        nameDict->enter(nameKey(nameText), nodes);
    }
    nodes->append(node);
    if (node) node->nameSlot = nodes->count() - 1;
}

void QvNode::removeName(QvNode *node, const char *nameText) {
    if (removeNameFromDict(node, nameText)) return;
    // Posted without the lock held: a message sink may name nodes itself.
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<void *>(node));
    QvPostMessage(std::string("QvNode::remomeName Name ") + QvEscapeControls(nameText) + " node " +
                  address + " is not in dictionary\n");
}

bool QvNode::removeNameFromDict(QvNode *node, const char *nameText) {
    const std::lock_guard<std::mutex> lock(nameDictLock);
    void *value = nullptr;
    int index = -1;
    QvPtrArray *nodes = nullptr;
    if (nameDict && nameDict->find(nameKey(nameText), value)) {
        nodes = static_cast<QvPtrArray *>(value);
        // The recorded slot is right unless the node bears this name more
        // than once or was given another one through addName directly.
        const bool slotHolds = node && (*nodes)[node->nameSlot] == node;
        index = slotHolds ? node->nameSlot : nodes->indexOf(node);
    }
    if (index < 0) return false;
    // The array's order means nothing; the last node fills the gap.
    const int last = nodes->count() - 1;
    nodes->removeAtUnordered(index);
    if (index != last) {
        QvNode *moved = static_cast<QvNode *>((*nodes)[index]);
        if (moved && moved->nameSlot == last) moved->nameSlot = index;
    }
    return true;
}

void QvNode::setName(const QvName &requested) {
    // Copied first: the argument may be this node's own name, replaced below.
    const QvName newName = requested;
    if (!!*name) removeName(this, name->getString());

    const char *text = newName.getString();
    bool acceptable = true;
    if (text[0] != '\0') {
        acceptable = QvName::isIdentStartChar(text[0]);
        for (const char *p = text + 1; acceptable && *p; p++)
            acceptable = QvName::isNodeNameChar(*p);
    }

    // The node's QvName is reassigned in place: a file may name every one of
    // a million nodes, and each allocation counts.
    if (acceptable) {
        *name = newName;
    } else {
        // A name that could not be written back as a DEF name: prefix "_"
        // when it cannot start a name, and "_" for every character that
        // cannot be part of one.
        std::string replacement;
        if (!QvName::isIdentStartChar(text[0])) replacement += '_';
        for (const char *p = text; *p; p++) replacement += QvName::isNodeNameChar(*p) ? *p : '_';
        *name = QvName(replacement.c_str());
    }
    if (!!*name) addName(this, name->getString());
}

QvNode *QvNode::createInstance(QvInput *in, const QvName &typeName) {
    if (QvNode *node = createInstanceFromName(typeName)) return node;
    if (!in) return nullptr;

    QvString token;
    if (!in->read(token) || token != keywordFields().getString()) {
        QvPostReadError(in, "Unknown class \"%s\"", typeName.getString());
        return nullptr;
    }
    QvUnknownNode *node = new QvUnknownNode;
    node->setClassName(typeName.getString());
    in->putBack(token.getString());
    return node;
}

int QvNode::read(QvInput *in, QvNode *&node) {
    node = nullptr;
    if (!in) return 0;
    // A lenient read goes on after a skipped node with the next one.
    for (;;) {
        QvName word;
        if (!in->read(word, 1)) return 0;
        if (!word || word == keywordNULL()) return 1;
        if (word == keywordUSE()) {
            QvName refName;
            if (!in->read(refName, 0)) {
                QvPostReadError(in, "Premature end of file after USE");
                return 0;
            }
            if (QvSkipLog *log = in->getSkipLog()) {
                const QvName *skippedType = log->skippedDefinition(refName);
                if (skippedType && !in->findReference(refName)) {
                    // The name's last DEF was a skipped node.
                    log->recordNode(skippedType->getString(), in->getLineNumber());
                    continue;
                }
            }
            node = resolveReference(in, refName);
            return node != nullptr;
        }
        bool skipped = false;
        const int ok = readNodeOrSkip(in, word, node, skipped);
        if (!skipped || !ok) return ok;
    }
}

int QvNode::readNode(QvInput *in, QvName &typeName, QvNode *&node) {
    bool skipped = false;
    return readNodeOrSkip(in, typeName, node, skipped);
}

int QvNode::readNodeOrSkip(QvInput *in, QvName &typeName, QvNode *&node, bool &skipped) {
    node = nullptr;
    skipped = false;
    if (!in) return 0;
    QvName defName;
    if (typeName == keywordDEF()) {
        bool posted = false;
        // The type is read only after a DEF name; until then it is empty, so
        // that a DEF at the end of the input posts all three messages.
        typeName = QvName();
        if (!in->read(defName, 0) || !in->read(typeName, 1)) {
            QvPostReadError(in, "Premature end of file after %s", "DEF");
            posted = true;
        }
        if (!defName) {
            QvPostReadError(in, "No name given after %s", "DEF");
            posted = true;
        }
        if (!typeName) {
            QvPostReadError(in, "Invalid definition of %s", defName.getString());
            return 0;
        }
        if (posted) return 0;
    }

    QvSkipLog *log = in->getSkipLog();
    const int typeLine = in->getLineNumber();
    char c;
    if (!in->read(c)) {
        QvPostReadError(in, "Expected '%c'; got EOF", '{');
        return 0;
    }
    if (c != '{') {
        // Inside a group, a word that names no node type and has no body
        // is a field the group does not have: its value goes with it.
        if (log && !defName && !!log->nodeType() && !isNodeTypeName(typeName)) {
            in->putBack(c);
            log->recordField(typeName.getString(), typeLine);
            skipped = true;
            return QvSkipper::skipValue(in, typeName);
        }
        QvPostReadError(in, "Expected '%c'; got '%c'", '{', c);
        return 0;
    }

    if (nestingDepth >= maxNestingDepth) {
        QvPostReadError(in, "Nodes nested deeper than %d levels", maxNestingDepth);
        flushInput(in);
        return 0;
    }
    if (log && !isNodeTypeName(typeName) && !declaresFields(in)) {
        log->recordNode(typeName.getString(), typeLine);
        if (!!defName) {
            // Its USEs are skipped too; an earlier node of the name is hidden.
            in->addReference(defName, nullptr);
            log->rememberSkippedDefinition(defName, typeName);
        }
        skipped = true;
        return QvSkipper::skipBody(in, typeName);
    }
    nestingDepth++;
    QvName enclosingType;
    if (log) {
        enclosingType = log->nodeType();
        log->setNodeType(typeName);
    }
    int ok = readNodeInstance(in, typeName, defName, node);
    if (log) log->setNodeType(enclosingType);
    nestingDepth--;
    if (!ok) {
        flushInput(in);
        return 0;
    }

    if (!in->read(c)) {
        QvPostReadError(in, "Expected '%c'; got EOF", '}');
        return 0;
    }
    if (c != '}') {
        QvPostReadError(in, "Expected '%c'; got '%c'", '}', c);
        return 0;
    }
    return 1;
}

int QvNode::readNodeInstance(QvInput *in, const QvName &typeName, const QvName &defName,
                             QvNode *&node) {
    node = nullptr;
    if (!in) return 0;
    node = createInstance(in, typeName);
    if (!node) return 0;
    // Registered before the body is read, as a USE inside the body finds it
    // (and is refused there, see readReference).
    if (!!defName) in->addReference(defName, node);

    node->bodyBeingRead = true;
    int ok = node->readInstance(in);
    node->bodyBeingRead = false;
    return ok;
}

QvNode *QvNode::readReference(QvInput *in) {
    if (!in) return nullptr;
    QvName refName;
    if (!in->read(refName, 0)) {
        QvPostReadError(in, "Premature end of file after USE");
        return nullptr;
    }
    return resolveReference(in, refName);
}

QvNode *QvNode::resolveReference(QvInput *in, const QvName &refName) {
    QvNode *node = in->findReference(refName);
    if (!node) {
        QvPostReadError(in, "Unknown reference \"%s\"", refName.getString());
        return nullptr;
    }
    // The node would become its own descendant, and every walk of the tree
    // would run without end.
    if (node->bodyBeingRead) {
        QvPostReadError(in, "Reference \"%s\" used inside its own definition", refName.getString());
        return nullptr;
    }
    node->refCount++;
    return node;
}

void QvNode::flushInput(QvInput *in) {
    if (!in) return;
    int nesting = 1;
    char c;
    while (nesting > 0 && in->get(c)) {
        if (c == '}')
            nesting--;
        else if (c == '{')
            nesting++;
        else if (c == '\n')
            in->countLine();
    }
}

void QvNode::resetReadState() { nestingDepth = 0; }

bool QvNode::declaresFields(QvInput *in) {
    // Only a word is looked at: a quoted string put back would lose its
    // quotes.
    char c = QvInput::endMarker;
    if (!in->read(c)) return false;
    in->putBack(c);
    if (!QvName::isIdentStartChar(c)) return false;
    QvName word;
    in->read(word, 1);
    in->putBack(word.getString());
    return word == keywordFields();
}

int QvNode::readInstance(QvInput *in) {
    QvFieldTable *table = getFieldTable();
    if (in) {
        QvName word;
        in->read(word, 1);
        if (word == keywordFields()) {
            if (!table) return 1;
            if (!table->readFieldTypes(in, this)) {
                QvPostReadError(in, "Bad field specifications for node");
                return 0;
            }
        } else if (!!word) {
            in->putBack(word.getString());
        }
    }
    if (table && !table->read(in, this, 1)) return 0;
    return 1;
}
