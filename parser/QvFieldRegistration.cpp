/*
 * Runs the first-instance protocol for node constructors. The constructor picks the class's table
 * and decides whether this pass fills it; entries are made only in that case, and the destructor
 * publishes the result.
 */
#include "QvFieldRegistration.h"

#include "QvField.h"
#include "QvFieldTable.h"
#include "QvNode.h"
#include "QvSFEnum.h"

namespace {

std::recursive_mutex tableFillingLock;

}  // namespace

QvFieldRegistration::QvFieldRegistration(QvNode &registered, QvFieldTable *&table,
                                         std::atomic<bool> &firstInstance)
    : node(registered), unfilled(firstInstance), first(false) {
    // The acquire pairs with the destructor's release store: a thread that reads false here also
    // sees the finished table, so it can skip the lock.
    if (firstInstance.load(std::memory_order_acquire)) {
        filling = std::unique_lock<std::recursive_mutex>(tableFillingLock);
        // Another construction may have filled the table while this one waited.
        first = firstInstance.load(std::memory_order_relaxed);
        if (first && !table) table = new QvFieldTable;
        if (!first) filling.unlock();
    }
    classTable = table;
    node.isBuiltIn = 1;
}

QvFieldRegistration::~QvFieldRegistration() {
    // This runs before the filling member unlocks, so a construction waiting on the lock finds the
    // flag already clear when it checks again.
    if (first) unfilled.store(false, std::memory_order_release);
}

void QvFieldRegistration::add(const char *fieldName, QvField &field) {
    if (first) classTable->addField(&node, fieldName, &field);
    field.setOwner(&node);
}

void QvFieldRegistration::addEnumValue(const char *enumType, const char *valueName, int value) {
    if (first) classTable->addEnumValue(enumType, valueName, value);
}

void QvFieldRegistration::attachEnumTable(const char *enumType, QvSFEnum &field) {
    classTable->getEnumTable(enumType, field.enumCount, field.enumValues, field.enumNames);
}
