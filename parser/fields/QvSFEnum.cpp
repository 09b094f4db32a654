#include "QvSFEnum.h"

#include "QvInput.h"
#include "QvSkipLog.h"

QvSFEnum::QvSFEnum() : value(0), enumCount(0), enumValues(nullptr), enumNames(nullptr) {}

QvSFEnum::~QvSFEnum() {
    // The table belongs to the node class's field table.
    enumValues = nullptr;
    enumNames = nullptr;
}

int QvSFEnum::valueOfName(const QvName &name, int &result) const {
    for (int i = 0; i < enumCount; ++i) {
        if (enumNames[i] == name) {
            result = enumValues[i];
            return 1;
        }
    }
    return 0;
}

int QvSFEnum::readValue(QvInput *in) {
    if (!in) return 0;
    QvName name;
    if (!in->read(name, 1)) return 0;
    // An unknown name keeps the earlier value and does not stop the read;
    // a lenient read logs it instead of posting an error.
    if (valueOfName(name, value)) return 1;
    QvSkipLog *log = in->getSkipLog();
    if (log && !!name)
        log->recordValue(name.getString(), in->getLineNumber());
    else
        QvPostReadError(in, "Unknown QvSFEnum enumeration value \"%s\"", name.getString());
    return 1;
}
