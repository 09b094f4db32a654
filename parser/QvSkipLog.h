// What a lenient read of one file skipped: unknown fields, node types and
// enumeration values, each kind counted once per description with the line
// where it was first met. The log also keeps what the skipping needs to
// know while the file is read: the type and field being read (for the
// descriptions) and the DEF names of skipped nodes, so that their USEs are
// skipped with them.
#ifndef QV_SKIP_LOG_H
#define QV_SKIP_LOG_H

#include <string>
#include <unordered_map>
#include <vector>

#include "QvName.h"
#include "QvRead.h"

class QvSkipLog {
public:
    // At most this many warning lines are posted for one file; the rest are
    // summed up in one more line (each still counts in the entries).
    static const int maxWarnings = 100;

    // One more of the skipped thing described by `text` (which the warning
    // quotes), counted under `key` ("Background", "Material.reflSpecular").
    void record(const std::string &key, const std::string &text, int line);
    // An unknown node type, a field the node type does not have, a value the
    // enumeration of a field does not have.
    void recordNode(const char *typeName, int line);
    void recordField(const char *fieldName, int line);
    void recordValue(const char *valueName, int line);
    // An integer (its text) that the field being read cannot hold.
    void recordInteger(const char *text, long low, long high, int line);

    // The skipped node of that DEF name is skipped again where it is used.
    void rememberSkippedDefinition(const QvName &defName, const QvName &typeName);
    // The type of the skipped node of that name, or null when none was.
    const QvName *skippedDefinition(const QvName &defName) const;

    // The node type whose body is being read (empty at the top level) and
    // the field whose value is being read, for the descriptions.
    const QvName &nodeType() const { return currentNodeType; }
    void setNodeType(const QvName &typeName) { currentNodeType = typeName; }
    void setField(const QvName &fieldName) { currentField = fieldName; }

    const std::vector<QvSkippedContent> &entries() const { return skipped; }

    // Posts one warning per entry through the message sink, in the order
    // the entries were first met:
    //   VRML lenient warning: skipped unknown field "reflSpecular" of Material (3 times, first at
    //   line 12)
    void postWarnings() const;
    // The warning text of one entry, with its line feed.
    static std::string warningText(const QvSkippedContent &entry);

private:
    std::vector<QvSkippedContent> skipped;
    std::unordered_map<std::string, size_t> indexByText;
    std::unordered_map<std::string, QvName> skippedDefinitions;  // DEF name -> node type
    QvName currentNodeType;
    QvName currentField;
};

#endif
