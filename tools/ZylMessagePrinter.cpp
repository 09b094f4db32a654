#include "ZylMessagePrinter.h"

#include <cctype>
#include <climits>
#include <sstream>

namespace {

bool StartsWith(const std::string &text, const char *lead) {
    return text.compare(0, std::char_traits<char>::length(lead), lead) == 0;
}

// The number after "at line " (blanks skipped), 0 when there is none or it
// does not fit an int.
int LineAfterMarker(const std::string &text) {
    static const char marker[] = "at line ";
    std::size_t at = text.find(marker);
    if (at == std::string::npos) return 0;
    at += sizeof marker - 1;
    while (at < text.size() && text[at] == ' ') ++at;
    long long line = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        line = line * 10 + (text[at] - '0');
        if (line > INT_MAX) return 0;
    }
    return static_cast<int>(line);
}

// The continuation lines that only tell where the message is about.
bool GivesOnlyThePlace(const std::string &line) {
    return StartsWith(line, "\tOccurred at line") || StartsWith(line, "\tWWWInline at line") ||
           StartsWith(line, "\tTexture2 in ") || StartsWith(line, "\tTexture2 at line") ||
           StartsWith(line, "\tIndexedFaceSet in ");
}

// "VRML CATEGORY error: REST" or "... warning: REST" split into its parts;
// false for a text of another form.
bool SplitLead(const std::string &line, std::string &category, bool &error, std::string &rest) {
    if (!StartsWith(line, "VRML ")) return false;
    const std::size_t colon = line.find(": ");
    if (colon == std::string::npos) return false;
    const std::string lead = line.substr(5, colon - 5);
    const std::size_t blank = lead.rfind(' ');
    if (blank == std::string::npos) return false;
    const std::string kind = lead.substr(blank + 1);
    if (kind != "error" && kind != "warning") return false;
    category = lead.substr(0, blank);
    error = kind == "error";
    rest = line.substr(colon + 2);
    return true;
}

}  // namespace

ZylPostedMessage ZylPostedMessage::Parse(const std::string &posted) {
    ZylPostedMessage message;
    message.line = LineAfterMarker(posted);
    std::istringstream lines(posted);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        if (first) {
            first = false;
            std::string category, rest;
            if (SplitLead(line, category, message.error, rest))
                message.text = category == "read" ? rest : category + ": " + rest;
            else
                message.text = line;
            // The reader's warnings about a file it still accepts come in
            // the form of its errors, their text led by "WARNING : ".
            static const char warningLead[] = "WARNING : ";
            if (StartsWith(message.text, warningLead)) {
                message.error = false;
                message.warningInText = true;
                message.text.erase(0, sizeof warningLead - 1);
            }
            continue;
        }
        if (line.empty() || GivesOnlyThePlace(line)) continue;
        std::size_t start = 0;
        while (start < line.size() && (line[start] == '\t' || line[start] == ' ')) ++start;
        message.text += " " + line.substr(start);
    }
    return message;
}

std::string ZylMessageLine(const std::string &file, const ZylPostedMessage &message) {
    std::string line = file + ":";
    if (message.line > 0) line += std::to_string(message.line) + ":";
    line += message.error ? " error: " : " warning: ";
    return line + message.text + "\n";
}

std::string ZylMessageLine(const ZylVrmlMessage &message, const std::string &file) {
    ZylPostedMessage posted = ZylPostedMessage::Parse(message.text);
    posted.error = message.kind == ZylVrmlMessage::Kind::Error && !posted.warningInText;
    posted.line = message.line;
    return ZylMessageLine(file, posted);
}
