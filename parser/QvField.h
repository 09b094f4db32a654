#ifndef QV_FIELD_H
#define QV_FIELD_H

class QvInput;
class QvName;
class QvNode;

// Base of every field: one named value (or list of values) of a node.
// The reading of the value after the field name, with the "~" marks, is
// shared here; each field type supplies readValue for its own syntax.
class QvField {
public:
    // Bits of flags.
    enum {
        DEFAULT_FLAG = 1,  // the field still holds its default value
        IGNORED_FLAG = 2   // the file marked the field with "~"
    };

    virtual ~QvField();

    QvField(const QvField &) = delete;
    QvField &operator=(const QvField &) = delete;

    // Attaches the field to its node and marks it as holding its default.
    void setOwner(QvNode *node);
    QvNode *getOwner() const { return owner; }

    int isDefault() const { return (flags & DEFAULT_FLAG) != 0; }
    int isIgnored() const { return (flags & IGNORED_FLAG) != 0; }

    // Reads the value that follows the field's name in a node body,
    // including the optional "~" marks. Posts "Couldn't read value for
    // field" on failure. Returns 1 on success, 0 on failure.
    int read(QvInput *in, const QvName &name);

    // Reads one value in the type's syntax; 0 on failure (or with no input).
    virtual int readValue(QvInput *in) = 0;

    // A new, unattached field for one of the 18 field type names
    // ("SFFloat", "MFVec3f", ...), or null for any other name.
    static QvField *createInstanceFromName(const QvName &typeName);

    int flags;
    QvNode *owner;

protected:
    QvField();
};

#endif
