#include "QvZylAssembly.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvZylAssembly)

QvZylAssembly::QvZylAssembly() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "type", type);
    registerField(classFieldTable, first, "definition", definition);
    registerField(classFieldTable, first, "colorInheritence", colorInheritence);
    registerField(classFieldTable, first, "visibility", visibility);

    colorInheritence.value = 0;
    visibility.value = 1;
}

QvZylAssembly::~QvZylAssembly() {}
