#include "ZylDitoTable.h"

#include <cstdint>

#include "ZylHashTable.h"

struct ZylDitoTable::Storage {
    // The platform table works on untyped elements; these adapt its callbacks
    // to the rep-typed key and comparison.
    static unsigned int Key(void *element) { return GetKey(static_cast<ZylRep *>(element)); }
    static int Same(void *first, void *second) {
        return Compare(static_cast<ZylRep *>(first), static_cast<ZylRep *>(second));
    }

    ZylHashTable table{&Key, &Same, 300};
};

ZylDitoTable::ZylDitoTable() : storage(new Storage) {}

ZylDitoTable::~ZylDitoTable() {
    delete storage;
    storage = nullptr;
}

int ZylDitoTable::Insert(ZylRep *rep) { return storage->table.Insert(rep); }

unsigned int ZylDitoTable::GetKey(ZylRep *rep) {
    return static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(rep) >> 2);
}

int ZylDitoTable::Compare(ZylRep *first, ZylRep *second) { return first == second ? 0 : 1; }
