/*
 * Keeps a list of strings as a block of pointers, each slot below capacity owning its own string.
 * The constructor makes one slot, readList drives the reading, and resizeValues alone changes the
 * storage afterwards.
 */
#include "QvMFString.h"

#include <cstdlib>
#include <new>

#include "QvInput.h"
#include "QvMFStorage.h"
#include "QvMFieldList.h"

namespace {

// Gives slots [from, to) each a new empty string; on failure releases the
// ones made and returns 0.
int makeStrings(QvString **slots, int from, int to) {
    for (int i = from; i < to; ++i) {
        slots[i] = new (std::nothrow) QvString;
        // If slot 5 fails with from at 2, slots 4, 3 and 2 are deleted.
        if (!slots[i]) {
            while (i-- > from) delete slots[i];
            return 0;
        }
    }
    return 1;
}

}  // namespace

QvMFString::QvMFString() : values(nullptr) { resizeValues(1); }

QvMFString::~QvMFString() {
    // Runs to capacity, not num, since the slots beyond the count own strings too.
    for (int i = 0; i < capacity; ++i) delete values[i];
    std::free(values);
}

int QvMFString::readValue(QvInput *in) { return readList(*this, in); }

void QvMFString::resizeValues(int n) {
    if (!values) {
        if (n > 0) {
            auto slots =
                static_cast<QvString **>(std::malloc(static_cast<size_t>(n) * sizeof(QvString *)));
            if (!slots) return;
            if (!makeStrings(slots, 0, n)) {
                std::free(slots);
                return;
            }
            values = slots;
            capacity = n;
        }
        num = n;
        return;
    }
    if (n >= capacity) {
        // Only the pointers move; the strings already held are kept.
        long long grown = qvGrownCapacity(capacity, n, GROWTH_FLOOR);
        auto slots = static_cast<QvString **>(
            std::realloc(values, static_cast<size_t>(grown) * sizeof(QvString *)));
        if (!slots) return;
        // Stored before the new strings are made, because realloc may have freed the old block. If
        // makeStrings then fails, capacity still covers just the slots that hold strings.
        values = slots;
        if (!makeStrings(slots, capacity, static_cast<int>(grown))) return;
        capacity = static_cast<int>(grown);
        num = n;
        return;
    }
    if (n <= 0) {
        for (int i = 0; i < capacity; ++i) delete values[i];
        std::free(values);
        values = nullptr;
        capacity = 0;
    }
    // Within the capacity only the count changes; strings beyond it stay allocated for reuse.
    num = n;
}

int QvMFString::readValueAt(QvInput *in, int index) {
    if (!in || index < 0 || index >= num) return 0;
    return in->read(*values[index]);
}
