/*
 * Passes over unknown field values and node bodies by looking only at marks, quotes and the first
 * character of each token. skipValue chooses the form of the value from its first character and
 * hands bracketed parts to skipBalanced, which skipBody uses too. A character that belongs to what
 * follows is put back, so the caller goes on reading right after the skipped part.
 */
#include "QvSkipper.h"

#include <cstring>
#include <string>

#include "QvCharacterClass.h"
#include "QvInput.h"
#include "QvName.h"
#include "QvString.h"

namespace {

char closingMark(char open) { return open == '[' ? ']' : open == '{' ? '}' : ')'; }

bool isOpeningMark(char c) { return c == '[' || c == '{' || c == '('; }
bool isClosingMark(char c) { return c == ']' || c == '}' || c == ')'; }

// Characters that end a bare token.
bool endsToken(char c) {
    // strchr also finds the terminating NUL, so a NUL character ends a token too.
    return QvCharacterClass::isSpace(c) || std::strchr("{}[](),\"#", c) != nullptr;
}

bool startsNumber(char c) {
    return QvCharacterClass::isDigit(c) || c == '+' || c == '-' || c == '.';
}

}  // namespace

void QvSkipper::skipToken(QvInput *in) {
    char c = QvInput::endMarker;
    while (in->get(c) && !endsToken(c)) {}
    in->putBack(c);
}

int QvSkipper::skipBalanced(QvInput *in, char open) {
    // The marks still open, innermost last; a string, not recursion, so that
    // a deep nesting in a skipped part costs no stack.
    std::string openMarks(1, open);
    char c = QvInput::endMarker;
    while (!openMarks.empty()) {
        if (!in->read(c)) {
            QvPostReadError(in, "EOF reached before '%c' in skipped content",
                            closingMark(openMarks.back()));
            return 0;
        }
        if (c == '"') {
            // The string reader takes the quoted text whole, so a brace inside it never reaches
            // openMarks.
            in->putBack(c);
            QvString ignored;
            in->read(ignored);
        } else if (isOpeningMark(c)) {
            openMarks += c;
        } else if (isClosingMark(c)) {
            // Marks must close in nesting order: after "[ {" a "]" fails, because the innermost
            // open mark wants "}".
            if (c != closingMark(openMarks.back())) {
                QvPostReadError(in, "Expected '%c'; got '%c' in skipped content",
                                closingMark(openMarks.back()), c);
                return 0;
            }
            openMarks.pop_back();
        } else if (!endsToken(c)) {
            // Spaces, commas and the like match no branch and are dropped; a token goes as a
            // whole.
            in->putBack(c);
            skipToken(in);
        }
    }
    return 1;
}

int QvSkipper::skipBody(QvInput *in, const QvName &typeName) {
    if (skipBalanced(in, '{')) return 1;
    QvPostReadError(in, "Could not skip the unknown node \"%s\"", typeName.getString());
    return 0;
}

int QvSkipper::skipValue(QvInput *in, const QvName &fieldName) {
    char c = QvInput::endMarker;
    int ok = 1;
    // A closing mark here belongs to the enclosing body, so the field has no value and the mark
    // stays unread.
    if (!in->read(c) || isClosingMark(c)) {
        in->putBack(c);
        ok = 0;
    } else if (isOpeningMark(c)) {
        ok = skipBalanced(in, c);
    } else if (c == '"') {
        in->putBack(c);
        QvString ignored;
        in->read(ignored);
    } else if (startsNumber(c)) {
        in->putBack(c);
        do {
            // Takes numbers until something else starts: for "0 1 0 1.57 name" it skips four
            // tokens and stops at "n", which the comma expression has already put back for the
            // next read.
            skipToken(in);
        } while (in->read(c) && (in->putBack(c), startsNumber(c)));
    } else if (QvName::isIdentStartChar(c)) {
        in->putBack(c);
        static const QvName keywordDEF("DEF"), keywordUSE("USE");
        QvName word, name;
        in->read(word, 1);
        if (word == keywordUSE) {
            in->read(name, 0);
            ok = !!name;
        } else {
            const bool defined = word == keywordDEF;
            if (defined) {
                in->read(name, 0);
                in->read(word, 1);
                ok = !!name && !!word;
            }
            // A word followed by a brace is a node value (a DEF always
            // names one): its braced body goes with it.
            c = QvInput::endMarker;
            // "Foo { ... }" goes with its body, while a lone word such as TRUE ends here and the
            // character after it is put back. After DEF a missing brace is an error.
            if (in->read(c) && c == '{') {
                ok = ok && skipBalanced(in, '{');
            } else {
                in->putBack(c);
                if (defined) ok = 0;
            }
        }
    } else {
        in->putBack(c);
        ok = 0;
    }
    if (!ok) QvPostReadError(in, "Couldn't skip value for field \"%s\"", fieldName.getString());
    return ok;
}
