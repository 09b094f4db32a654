/*
 * Handles the value part of a field: read deals with the "~" marks and the error message around
 * the type's own readValue, and the flags record the outcome.
 */
#include "QvField.h"

#include "QvInput.h"
#include "QvName.h"

QvField::QvField() : flags(DEFAULT_FLAG), owner(nullptr) {}

QvField::~QvField() { owner = nullptr; }

void QvField::setOwner(QvNode *node) {
    flags |= DEFAULT_FLAG;
    owner = node;
}

int QvField::read(QvInput *in, const QvName &name) {
    flags &= ~DEFAULT_FLAG;
    if (!in) return 0;

    char c = QvInput::endMarker;
    if (in->read(c) && c == '~') {
        // A lone "~": the field keeps its default and is marked ignored.
        flags |= DEFAULT_FLAG | IGNORED_FLAG;
        return 1;
    }
    flags &= ~IGNORED_FLAG;
    in->putBack(c);

    if (!readValue(in)) {
        QvPostReadError(in, "Couldn't read value for field \"%s\"", name.getString());
        return 0;
    }

    // With "2 ~" the value 2 is kept and only IGNORED_FLAG is set. Input that ends right after the
    // value is still a success.
    if (!in->read(c)) return 1;
    if (c == '~')
        flags |= IGNORED_FLAG;
    else
        in->putBack(c);
    return 1;
}
