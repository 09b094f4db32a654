/*
 * Reads either one bare name or a parenthesised list of names, turns each into its number with the
 * inherited valueOfName, and combines the numbers with OR. The presence of a skip log decides
 * whether an unknown name is recorded or ends the read with an error.
 */
#include "QvSFBitMask.h"

#include "QvInput.h"
#include "QvSkipLog.h"

QvSFBitMask::QvSFBitMask() = default;

QvSFBitMask::~QvSFBitMask() = default;

int QvSFBitMask::readValue(QvInput *in) {
    if (!in) return 0;
    // A lenient read logs an unknown name and reads on; the field then
    // keeps the value it had.
    QvSkipLog *log = in->getSkipLog();
    // Kept because value is cleared to collect the bits; a read that returns 0 does not put it
    // back.
    const int earlier = value;
    bool unknownName = false;
    value = 0;

    char c;
    if (!in->read(c)) return 0;

    QvName name;
    int bits = 0;
    if (c != '(') {
        // A single name without parentheses.
        in->putBack(c);
        if (!in->read(name, 1)) return 0;
        if (!valueOfName(name, bits)) {
            if (log && !!name) {
                log->recordValue(name.getString(), in->getLineNumber());
                value = earlier;
                return 1;
            }
            QvPostReadError(in, "Unknown QvSFBitMask bit mask value \"%s\"", name.getString());
            return 0;
        }
        value = bits;
        return 1;
    }

    // "( name | name ... )"; an empty place between the bars adds nothing.
    for (;;) {
        if (in->read(name, 1) && !!name) {
            if (valueOfName(name, bits)) {
                // Names numbered 1 and 4 give 5; repeating a name changes nothing.
                value |= bits;
            } else if (log && !!name) {
                log->recordValue(name.getString(), in->getLineNumber());
                unknownName = true;
            } else {
                QvPostReadError(in, "Unknown QvSFBitMask bit mask value \"%s\"", name.getString());
                return 0;
            }
        }
        if (!in->read(c)) {
            QvPostReadError(in, "EOF reached before '%c' in QvSFBitMask value", ')');
            return 0;
        }
        if (c == ')') {
            // One unknown name drops the whole mask, known names included, but only here, once the
            // input has been read past the closing parenthesis.
            if (unknownName) value = earlier;
            return 1;
        }
        if (c != '|') {
            QvPostReadError(in, "Expected '%c' or '%c', got '%c' in QvSFBitMask value", '|', ')',
                            c);
            return 0;
        }
    }
}
