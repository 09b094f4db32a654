/*
 * Splits the input into VRML97 tokens for a caller that asks for the kind it expects next. The
 * readers first skip blanks, comments and commas, then take the bytes themselves or, for floats
 * and doubles, leave the number to the input. The position and line count live in the shared
 * QvInput, so calls must follow the order of the text.
 */
#include "Vrml97Lexer.h"

#include <algorithm>

#include "QvCharacterClass.h"
#include "QvInput.h"

namespace {

// Bytes that never occur in an identifier: controls, space and the
// punctuation the grammar uses. Bytes above 0x7F (UTF-8) are name bytes.
bool IsNameByte(char c) {
    // Where char is signed, bytes above 0x7F would be negative and pass for controls without this
    // cast.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F || u == 0xFF) return false;
    switch (c) {
    case '"':
    case '#':
    case '\'':
    case ',':
    case '.':
    case '[':
    case '\\':
    case ']':
    case '{':
    case '}':
        return false;
    default:
        return true;
    }
}

// A digit or sign may follow within a name but not begin one, which keeps numbers apart from
// names: "a-1" is a name, "-1" is not.
bool IsNameStartByte(char c) {
    return IsNameByte(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-';
}

// Longer names are kept to this length (the rest read and dropped).
const std::size_t maxNameLength = 1000;

}  // namespace

int Vrml97Lexer::Line() const { return in.getLineNumber(); }

void Vrml97Lexer::SkipCommas() {
    char c;
    // The input's read passes over blanks and comments itself, so the loop sees just commas and
    // the first other character, which goes back.
    while (in.read(c)) {
        if (c != ',') {
            in.putBack(c);
            return;
        }
    }
}

bool Vrml97Lexer::Peek(char &c) {
    SkipCommas();
    if (!in.read(c)) return false;
    in.putBack(c);
    return true;
}

bool Vrml97Lexer::Next(char &c) {
    SkipCommas();
    return in.read(c) != 0;
}

bool Vrml97Lexer::Accept(char expected) {
    char c;
    if (!Peek(c) || c != expected) return false;
    // Peek has left the character at the very front, so a plain get takes it with no more
    // skipping.
    in.get(c);
    return true;
}

bool Vrml97Lexer::ReadName(std::string &name) {
    char c;
    if (!Peek(c) || !IsNameStartByte(c)) return false;
    name.clear();
    // Uses get rather than read, since a blank has to end the name instead of being skipped.
    while (in.get(c) && IsNameByte(c))
        if (name.size() < maxNameLength) name += c;
    in.putBack(c);
    return true;
}

bool Vrml97Lexer::ReadString(std::string &text, bool &unterminated) {
    unterminated = false;
    char c;
    if (!Peek(c) || c != '"') return false;
    in.get(c);
    text.clear();
    for (;;) {
        if (!in.get(c)) {
            unterminated = true;
            return false;
        }
        if (c == '"') return true;
        if (c == '\\') {
            // \" and \\ stand for the character; a lone backslash for itself.
            char next;
            if (!in.get(next)) {
                unterminated = true;
                return false;
            }
            // The escaped character bypasses the checks below, so \" does not end the string.
            if (next == '"' || next == '\\') {
                text += next;
                continue;
            }
            // The backslash is kept and the character after it takes the ordinary path, so a line
            // end there is still counted.
            text += c;
            c = next;
        }
        if (c == '\n') in.countLine();
        text += c;
    }
}

bool Vrml97Lexer::ReadFloat(float &value) {
    SkipCommas();
    return in.read(value) != 0;
}

bool Vrml97Lexer::ReadDouble(double &value) {
    SkipCommas();
    return in.read(value) != 0;
}

bool Vrml97Lexer::ReadInteger(long &value, std::string &text) {
    SkipCommas();
    // Read here rather than by the VRML 1.0 tokenizer, which takes a
    // leading 0 for octal: VRML97 integers are decimal or hexadecimal.
    text.clear();
    char c;
    if (!in.get(c)) return false;
    const bool negative = c == '-';
    if (c == '-' || c == '+') {
        text += c;
        if (!in.get(c)) return false;
    }
    // For "-0x1F" the sign is noted, the prefix sets base 16, and 1 * 16 + 15 = 31 is returned as
    // -31.
    int base = 10;
    if (c == '0') {
        text += c;
        char next;
        if (in.get(next) && (next == 'x' || next == 'X')) {
            text += next;
            base = 16;
            if (!in.get(c)) return false;
        } else {
            c = next;
        }
    }
    const long bound = 1L << 40;
    long magnitude = 0;
    // A lone 0 is already a whole number, whereas "0x" still needs a hexadecimal digit after it.
    bool digits = base == 10 && !text.empty() && text.back() == '0';
    for (;; in.get(c)) {
        const int digit = QvCharacterClass::digitValue(c);
        if (digit < 0 || digit >= base) break;
        digits = true;
        // Only the text for messages is capped; further digits are still taken and counted in the
        // value.
        if (text.size() < 40) text += c;
        magnitude = std::min(bound, magnitude * base + digit);
    }
    in.putBack(c);
    value = negative ? -magnitude : magnitude;
    return digits;
}

std::string Vrml97Lexer::TakeTokenText() {
    char c;
    if (!Peek(c)) return "end of file";
    std::string text;
    while (text.size() < 40 && in.get(c) && !(c == ' ' || (c >= '\t' && c <= '\r'))) {
        text += c;
        // A brace or bracket ends the text and is part of it: "Foo{ x" gives "Foo{".
        if (c == '{' || c == '}' || c == '[' || c == ']') break;
    }
    return text;
}
