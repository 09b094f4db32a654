/*
 * The fallback list reading for the base class, reaching storage through virtual calls.
 */
#include "QvMField.h"

#include "QvMFieldList.h"

QvMField::QvMField() : num(0), capacity(0) {}

QvMField::~QvMField() = default;

int QvMField::readValue(QvInput *in) { return readList(*this, in); }

void QvMField::setValueCount(int n) {
    if (n != num) resizeValues(n);
}
