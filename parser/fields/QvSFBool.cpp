#include "QvSFBool.h"

#include "QvInput.h"
#include "QvName.h"

QvSFBool::QvSFBool() : value(0) {}

QvSFBool::~QvSFBool() = default;

int QvSFBool::readValue(QvInput *in) {
    if (!in) return 0;
    long number;
    if (in->read(number)) {
        value = static_cast<int>(number);
        if (number == 0 || number == 1) return 1;
        // The number tested is the one shown, even when it does not fit the stored int.
        QvPostReadError(in, "Illegal value for QvSFBool: %ld (must be 0 or 1)", number);
        return 0;
    }

    QvName word;
    if (!in->read(word, 1)) return 0;
    if (word == "TRUE") {
        value = 1;
        return 1;
    }
    if (word == "FALSE") {
        value = 0;
        return 1;
    }
    QvPostReadError(in, "Unknown value (\"%s\") for QvSFBool (must be TRUE or FALSE)",
                    word.getString());
    return 0;
}
