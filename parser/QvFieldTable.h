#ifndef QV_FIELD_TABLE_H
#define QV_FIELD_TABLE_H

#include <memory>
#include <unordered_map>
#include <vector>

#include "QvName.h"

class QvField;
class QvInput;
class QvNode;

// One field of a node class. Member fields are found through their offset
// from the node's address, so one entry serves every node of the class;
// fields that an unknown node declares at read time are not members and are
// held by address instead (field is then not null).
struct QvFieldEntry {
    QvName name;
    int offset = 0;
    QvField *field = nullptr;
};

// The values of one enum type of a node class, in definition order. The
// arrays grow in steps of 6.
struct QvEnumEntry {
    explicit QvEnumEntry(const QvName &type);
    ~QvEnumEntry();
    QvEnumEntry(const QvEnumEntry &) = delete;
    QvEnumEntry &operator=(const QvEnumEntry &) = delete;

    QvName typeName;
    int num = 0;
    int arraySize = 0;
    int *vals = nullptr;
    QvName *names = nullptr;
};

// The field data of one node class (or of one unknown node): its fields in
// registration order and its enum tables. Does not own the fields.
class QvFieldTable {
public:
    QvFieldTable();
    ~QvFieldTable();
    QvFieldTable(const QvFieldTable &) = delete;
    QvFieldTable &operator=(const QvFieldTable &) = delete;

    // Registers a member field of node under fieldName (no check for a name
    // already present).
    void addField(QvNode *node, const char *fieldName, QvField *field);

    // Registers a field that is not a member of the node (declared by an
    // unknown node); it is found by address.
    void addDeclaredField(const char *fieldName, QvField *field);

    // The field of entry index within node, or null for an index outside
    // 0 to getNumFields() - 1.
    QvField *getField(QvNode *node, int index) const;
    int getNumFields() const { return static_cast<int>(fields.size()); }
    // The entry at index; an empty entry for an index out of range.
    const QvFieldEntry &getFieldEntry(int index) const;
    const QvName &getFieldName(int index) const { return getFieldEntry(index).name; }

    // Adds one value to the enum type (names trimmed of white space).
    void addEnumValue(const char *typeName, const char *valueName, int value);

    // The table of an enum type: its count and parallel arrays, or 0 and
    // two nulls when the type is unknown. The arrays live as long as the
    // table.
    void getEnumTable(const char *typeName, int &num, const int *&vals, const QvName *&names) const;
    int getNumEnums() const { return static_cast<int>(enums.size()); }

    // Reads the name-value pairs of a node body until no identifier follows,
    // or until a name that is not a field: that posts "Unknown field" and
    // fails when errorOnUnknownField is nonzero, and is pushed back
    // otherwise (a group then reads it as its first child's type).
    // A lenient read skips an unknown field with its value instead; in a
    // group only a name that cannot start a child node is taken for one.
    int read(QvInput *in, QvNode *node, int errorOnUnknownField) const;

    // Reads the "[ type name, ... ]" declaration after the keyword "fields".
    // Creates the fields only for a node that is not built in and whose
    // table has no fields yet; otherwise the declaration is only parsed.
    int readFieldTypes(QvInput *in, QvNode *node);

    // The index of the first entry named name, or -1.
    int findField(const QvName &name) const;

private:
    // Whether a name that is no field of the table is an unknown field to
    // skip (and not the type of a group's first child).
    static bool isUnknownField(QvInput *in, const QvName &name, int errorOnUnknownField);
    // Tables of up to this many fields are searched in order; a larger one
    // (an unknown node may declare any number) keeps an index by name.
    static constexpr std::size_t indexedFrom = 16;

    QvEnumEntry *findEnum(const QvName &typeName) const;
    void appendEntry(std::unique_ptr<QvFieldEntry> entry);

    std::vector<std::unique_ptr<QvFieldEntry>> fields;
    std::vector<std::unique_ptr<QvEnumEntry>> enums;
    // Interned text of a field name -> index of its first entry; empty while
    // the table is small.
    std::unordered_map<const char *, int> firstIndexByName;
};

#endif
