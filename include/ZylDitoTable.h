#ifndef ZYL_DITO_TABLE_H
#define ZYL_DITO_TABLE_H

#include "ZylVrmlExport.h"

class ZylRep;

// The set of reps already defined ("DEF") in the file being written,
// identified by address only; the reps are neither owned nor kept alive.
class ZYL_VRML_API ZylDitoTable {
public:
    ZylDitoTable();
    virtual ~ZylDitoTable();

    ZylDitoTable(const ZylDitoTable &) = delete;
    ZylDitoTable &operator=(const ZylDitoTable &) = delete;

    // Non-zero when `rep` was added, 0 when it was already in the set.
    int Insert(ZylRep *rep);

    // Hash key of a rep: its address shifted right by 2 bits.
    static unsigned int GetKey(ZylRep *rep);
    // 0 when both are the same rep, 1 otherwise.
    static int Compare(ZylRep *first, ZylRep *second);

private:
    struct Storage;
    Storage *storage;  // holds the platform hash table (owned)
};

#endif
