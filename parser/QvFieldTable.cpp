/*
 * Maps the field names of a node class to field objects and drives the reading of a node's fields.
 * Built-in classes store an offset per field, so that one table serves all nodes of the class,
 * while declared fields are stored as pointers. read looks up each name and hands the value to
 * that field's own read. readFieldTypes fills the table of a node that is not built in. The enum
 * functions keep named values per enum type, which enum fields then borrow as plain arrays.
 */
#include "QvFieldTable.h"

#include <cctype>
#include <string>

#include "QvField.h"
#include "QvInput.h"
#include "QvNode.h"
#include "QvSkipLog.h"
#include "QvSkipper.h"

namespace {

// The name with white space trimmed from both ends, interned.
QvName trimmedName(const char *text) {
    std::string s(text ? text : "");
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t begin = 0;
    while (begin < s.size() && isSpace(s[begin])) ++begin;
    size_t end = s.size();
    while (end > begin && isSpace(s[end - 1])) --end;
    return QvName(s.substr(begin, end - begin).c_str());
}

}  // namespace

QvEnumEntry::QvEnumEntry(const QvName &type) : typeName(type) {}

QvEnumEntry::~QvEnumEntry() {
    delete[] vals;
    delete[] names;
}

QvFieldTable::QvFieldTable() = default;

QvFieldTable::~QvFieldTable() = default;

// The distance between the two addresses is the same in every node of the class, so the first node
// can stand for the later ones: a field 48 bytes into it is 48 bytes into each of them.
void QvFieldTable::addField(QvNode *node, const char *fieldName, QvField *field) {
    auto entry = std::make_unique<QvFieldEntry>();
    entry->name = QvName(fieldName);
    // Fields are members of the node: the offset is small.
    entry->offset = static_cast<int>(reinterpret_cast<const char *>(field) -
                                     reinterpret_cast<const char *>(node));
    appendEntry(std::move(entry));
}

void QvFieldTable::addDeclaredField(const char *fieldName, QvField *field) {
    auto entry = std::make_unique<QvFieldEntry>();
    entry->name = QvName(fieldName);
    entry->field = field;
    appendEntry(std::move(entry));
}

// Below indexedFrom entries there is no index and findField scans. The entry that reaches the
// threshold indexes everything so far; later ones are added singly.
void QvFieldTable::appendEntry(std::unique_ptr<QvFieldEntry> entry) {
    fields.push_back(std::move(entry));
    if (fields.size() < indexedFrom) return;
    // emplace keeps an existing index: the first entry of a name wins.
    if (fields.size() == indexedFrom)
        for (std::size_t i = 0; i < fields.size(); ++i)
            firstIndexByName.emplace(fields[i]->name.getString(), static_cast<int>(i));
    else
        firstIndexByName.emplace(fields.back()->name.getString(),
                                 static_cast<int>(fields.size() - 1));
}

int QvFieldTable::findField(const QvName &name) const {
    if (!firstIndexByName.empty()) {
        const auto found = firstIndexByName.find(name.getString());
        return found == firstIndexByName.end() ? -1 : found->second;
    }
    // Scanning from the front returns the first of two equal names, the same answer that the index
    // gives.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i]->name == name) return static_cast<int>(i);
    return -1;
}

const QvFieldEntry &QvFieldTable::getFieldEntry(int index) const {
    static const QvFieldEntry none;
    return index >= 0 && index < getNumFields() ? *fields[index] : none;
}

QvField *QvFieldTable::getField(QvNode *node, int index) const {
    if (index < 0 || index >= getNumFields() || !node) return nullptr;
    const QvFieldEntry &entry = *fields[index];
    // A declared field is one particular object, so node matters only for the null check above;
    // offsets apply to built-in classes.
    if (entry.field) return entry.field;
    return reinterpret_cast<QvField *>(reinterpret_cast<char *>(node) + entry.offset);
}

QvEnumEntry *QvFieldTable::findEnum(const QvName &typeName) const {
    for (const auto &entry : enums)
        if (entry->typeName == typeName) return entry.get();
    return nullptr;
}

void QvFieldTable::addEnumValue(const char *typeName, const char *valueName, int value) {
    const QvName type = trimmedName(typeName);
    QvEnumEntry *entry = findEnum(type);
    if (!entry) {
        enums.push_back(std::make_unique<QvEnumEntry>(type));
        entry = enums.back().get();
        entry->arraySize = 6;
        entry->vals = new int[6];
        entry->names = new QvName[6];
    }
    // The arrays grow by six: a seventh value moves the first six into arrays of twelve. Pointers
    // handed out earlier by getEnumTable would dangle, so a type's values must all be added before
    // its table is attached.
    if (entry->num == entry->arraySize) {
        const int grown = entry->arraySize + 6;
        int *vals = new int[grown];
        QvName *names = new QvName[grown];
        for (int i = 0; i < entry->num; ++i) {
            vals[i] = entry->vals[i];
            names[i] = entry->names[i];
        }
        delete[] entry->vals;
        delete[] entry->names;
        entry->vals = vals;
        entry->names = names;
        entry->arraySize = grown;
    }
    entry->vals[entry->num] = value;
    entry->names[entry->num] = trimmedName(valueName);
    entry->num++;
}

void QvFieldTable::getEnumTable(const char *typeName, int &num, const int *&vals,
                                const QvName *&names) const {
    // The name is trimmed as in addEnumValue, so that both spellings meet. The arrays stay owned
    // by the table; an unknown type gives 0 and two nulls.
    const QvEnumEntry *entry = findEnum(trimmedName(typeName));
    num = entry ? entry->num : 0;
    vals = entry ? entry->vals : nullptr;
    names = entry ? entry->names : nullptr;
}

bool QvFieldTable::isUnknownField(QvInput *in, const QvName &name, int errorOnUnknownField) {
    if (errorOnUnknownField) return true;
    // In a group, a node stands where the fields end: a node type, a word
    // before a brace (a node of an unknown type) or a keyword of the node
    // grammar.
    static const QvName keywordDEF("DEF"), keywordUSE("USE"), keywordNULL("NULL");
    if (name == keywordDEF || name == keywordUSE || name == keywordNULL) return false;
    if (QvNode::isNodeTypeName(name)) return false;
    // The name is already consumed, so the next character decides and is put back for the caller:
    // "Foo {" gives false, "foo 3" gives true.
    char c = QvInput::endMarker;
    if (in->read(c)) in->putBack(c);
    return c != '{';
}

int QvFieldTable::read(QvInput *in, QvNode *node, int errorOnUnknownField) const {
    if (fields.empty()) return 1;
    if (!in || !node) return 0;

    QvSkipLog *log = in->getSkipLog();
    QvName name;
    for (;;) {
        // No identifier (for example the closing brace): the fields end.
        if (!in->read(name, 1) || !name) return 1;

        const int index = findField(name);
        // Unknown fields are skipped only when there is a skip log. Otherwise the name ends the
        // loop below, either as an error or as the start of a child node.
        if (index < 0 && log && isUnknownField(in, name, errorOnUnknownField)) {
            log->recordField(name.getString(), in->getLineNumber());
            if (!QvSkipper::skipValue(in, name)) return 0;
            continue;
        }
        if (index < 0) {
            if (errorOnUnknownField) {
                QvPostReadError(in, "Unknown field \"%s\"", name.getString());
                return 0;
            }
            // Not a field: a group reads it again as its first child's type.
            in->putBack(name.getString());
            return 1;
        }
        if (log) log->setField(name);
        if (!getField(node, index)->read(in, name)) return 0;
    }
}

// Accepts lists such as "[ SFFloat a, SFLong b ]", an empty list, and a comma before the closing
// bracket. Fields declared before a failure stay in the table.
int QvFieldTable::readFieldTypes(QvInput *in, QvNode *node) {
    if (!in) return 0;
    char c = QvInput::endMarker;
    if (!in->read(c) || c != '[') return 0;
    if (in->read(c) && c == ']') return 1;
    in->putBack(c);

    if (!node) return 0;
    // Only an unknown node's first declaration makes fields; any other is
    // read and has no effect.
    const bool create = !node->isBuiltIn && fields.empty();

    QvName typeName, fieldName;
    if (!in->read(typeName, 1)) return 0;
    for (;;) {
        if (!in->read(fieldName, 1)) return 0;
        // create was settled before the loop because the first field added makes the table
        // non-empty. When it is false, type names are read but not checked.
        if (create) {
            QvField *field = QvField::createInstanceFromName(typeName);
            if (!field) return 0;
            field->setOwner(node);
            addDeclaredField(fieldName.getString(), field);
        }

        if (!in->read(c)) return 0;
        if (c == ']') return 1;
        if (c != ',') return 0;
        if (!in->read(c)) return 0;
        if (c == ']') return 1;
        in->putBack(c);
        if (!in->read(typeName, 1)) return 0;
    }
}
