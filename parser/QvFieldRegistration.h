#ifndef QV_FIELD_REGISTRATION_H
#define QV_FIELD_REGISTRATION_H

#include <atomic>
#include <mutex>

class QvField;
class QvFieldTable;
class QvNode;
class QvSFEnum;

// The registration of a built-in node class's fields, one line per field in
// the class's constructor. The first construction of the class creates its
// field table and enters the fields and enum values in it; every
// construction attaches the fields to the new node and marks it built in.
// The class's flag stays set until its table is complete. Constructions
// that find it set wait on one lock while a first construction fills a
// table, so that nodes of a class can be created on several threads at
// once; afterwards the tables are only read and no lock is taken.
//
//   QvFieldRegistration fields(*this, classFieldTable, firstInstance);
//   fields.add("height", height);
class QvFieldRegistration {
public:
    QvFieldRegistration(QvNode &node, QvFieldTable *&classTable, std::atomic<bool> &firstInstance);
    // Marks the table complete when this construction filled it.
    ~QvFieldRegistration();
    QvFieldRegistration(const QvFieldRegistration &) = delete;
    QvFieldRegistration &operator=(const QvFieldRegistration &) = delete;

    // One field of the class, in the order the class lists them.
    void add(const char *fieldName, QvField &field);
    // One value of an enum type of the class; before attachEnumTable.
    void addEnumValue(const char *enumType, const char *valueName, int value);
    // Gives an enum field the class's table of its enum type.
    void attachEnumTable(const char *enumType, QvSFEnum &field);

private:
    QvNode &node;
    QvFieldTable *classTable;
    std::atomic<bool> &unfilled;  // the class's first-instance flag
    bool first;                   // the first construction of the class: the table is being filled
    // Held while this construction fills the table (recursive: a node class
    // may create a node of another class that is new too).
    std::unique_lock<std::recursive_mutex> filling;
};

#endif
