/*
 * Counts what a lenient read skipped and turns the counts into warnings. The functions for nodes,
 * fields, values and integers each build a key and a text, and record merges equal texts into one
 * entry, keeping the order of first meeting. Descriptions use the current node type and field, so
 * the setters must have run before them.
 */
#include "QvSkipLog.h"

#include "QvMessageSink.h"

namespace {

std::string quoted(const char *text) { return std::string("\"") + (text ? text : "") + "\""; }

}  // namespace

void QvSkipLog::record(const std::string &key, const std::string &text, int line) {
    // Emplace stores the index the new entry is about to get; for a known text it changes nothing
    // and returns the old index.
    const auto known = indexByText.emplace(text, skipped.size());
    if (known.second) {
        QvSkippedContent entry;
        entry.key = key;
        entry.text = text;
        entry.firstLine = line;
        skipped.push_back(entry);
    }
    skipped[known.first->second].count++;
}

void QvSkipLog::recordNode(const char *typeName, int line) {
    record(typeName, "unknown node " + quoted(typeName), line);
}

void QvSkipLog::recordField(const char *fieldName, int line) {
    const char *type = currentNodeType.getString();
    // At the top level the type is empty: a field "foo" gets the key ".foo" and is described as
    // "of the file".
    record(std::string(type) + "." + fieldName,
           "unknown field " + quoted(fieldName) + " of " + (*type ? type : "the file"), line);
}

void QvSkipLog::recordValue(const char *valueName, int line) {
    const std::string field =
        std::string(currentNodeType.getString()) + "." + currentField.getString();
    record(field, "unknown value " + quoted(valueName) + " of " + field, line);
}

void QvSkipLog::recordInteger(const char *text, long low, long high, int line) {
    const std::string field =
        std::string(currentNodeType.getString()) + "." + currentField.getString();
    // The integer is part of the text, so different values make separate entries under the same
    // key.
    record(field,
           "integer " + std::string(text) + " of " + field + ", which holds " +
               std::to_string(low) + " to " + std::to_string(high),
           line);
}

void QvSkipLog::rememberSkippedDefinition(const QvName &defName, const QvName &typeName) {
    skippedDefinitions[defName.getString()] = typeName;
}

const QvName *QvSkipLog::skippedDefinition(const QvName &defName) const {
    const auto found = skippedDefinitions.find(defName.getString());
    return found == skippedDefinitions.end() ? nullptr : &found->second;
}

std::string QvSkipLog::warningText(const QvSkippedContent &entry) {
    const std::string line = std::to_string(entry.firstLine);
    const std::string where = entry.count == 1
                                  ? "at line " + line
                                  : std::to_string(entry.count) + " times, first at line " + line;
    return "VRML lenient warning: skipped " + entry.text + " (" + where + ")\n";
}

void QvSkipLog::postWarnings() const {
    size_t posted = 0;
    for (const QvSkippedContent &entry : skipped) {
        if (posted == static_cast<size_t>(maxWarnings)) break;
        QvPostMessage(warningText(entry));
        posted++;
    }
    // With 103 entries, 100 are posted one by one and this line reports 3 more.
    if (posted < skipped.size())
        QvPostMessage("VRML lenient warning: skipped " + std::to_string(skipped.size() - posted) +
                      " more kinds of unknown content\n");
}
