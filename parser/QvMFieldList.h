#ifndef QV_MFIELD_LIST_H
#define QV_MFIELD_LIST_H

// The list reader of the multiple-value fields; included by the field
// implementations only.

#include <climits>
#include <type_traits>

#include "QvInput.h"
#include "QvMField.h"

template <class Field>
int QvMField::readList(Field &field, QvInput *in) {
    // Sets the value count as setValueCount does. For a concrete (final)
    // field class the resize is called directly; the generic instantiation
    // keeps the virtual operation. Returns 0 when the storage could not be
    // made (the field then still holds its old count).
    auto setCount = [&field](int n) -> int {
        if constexpr (std::is_same_v<Field, QvMField>)
            field.setValueCount(n);
        else if (n != field.num)
            field.resizeValues(n);
        return field.num == n;
    };

    // The next significant character after a value. Writers put the comma
    // or the closing bracket right after the number, so that character is
    // taken inline; anything else goes through the full skip of white space
    // and comments (the same result either way).
    auto readSeparator = [in](char &ch) -> int {
        if (!in->get(ch)) return 0;
        if (ch == ',' || ch == ']') return 1;
        in->putBack(ch);
        return in->read(ch);
    };

    if (!in) return 0;

    char c = QvInput::endMarker;
    if (!in->read(c) || c != '[') {
        // One bare value.
        in->putBack(c);
        if (!setCount(1)) return 0;
        return field.readValueAt(in, 0);
    }

    if (in->read(c) && c == ']') {
        if (field.num > 0) setCount(0);
        return 1;
    }
    in->putBack(c);

    int count = 0;
    for (;;) {
        // Runs of plain elements are read in bulk where the field can; the
        // last one read ended at its comma, so what follows is handled as
        // after any comma below. The element that stopped the run is then
        // read token by token (after at most one more look at it).
        if (const int bulk = field.readPlainElements(in, count)) {
            count += bulk;
            if (!in->read(c)) continue;
            if (c == ']') break;
            in->putBack(c);
            continue;
        }
        // Grow one value at a time; the storage decides the real growth.
        if (count >= field.num && (count == INT_MAX || !setCount(count + 1))) {
            QvPostReadError(in, "Couldn't read value %d of field",
                            count < INT_MAX ? count + 1 : count);
            return 0;
        }
        if (!field.readValueAt(in, count)) {
            QvPostReadError(in, "Couldn't read value %d of field", count + 1);
            return 0;
        }
        if (!readSeparator(c)) {
            QvPostReadError(in, "Couldn't read value %d of field", count + 1);
            return 0;
        }
        ++count;
        if (c == ',') {
            // A comma may end the list right before the closing bracket.
            if (!in->read(c)) continue;
            if (c == ']') break;
            in->putBack(c);
            continue;
        }
        if (c == ']') break;
        QvPostReadError(in, "Expected '%c' or '%c' but got '%c' while reading value %d", ',', ']',
                        c, count);
        return 0;
    }

    if (count < field.num) setCount(count);
    return 1;
}

#endif
