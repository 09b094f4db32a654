/*
 * Passes the import's root bag in and out through root_, and defaults the result's destructor and
 * moves out of line.
 */
#include "ZylVrmlImport.h"

ZylVrmlImportResult::~ZylVrmlImportResult() = default;

ZylVrmlImportResult::ZylVrmlImportResult(ZylVrmlImportResult &&other) noexcept = default;

ZylVrmlImportResult &ZylVrmlImportResult::operator=(ZylVrmlImportResult &&other) noexcept = default;

Zyl3DBagRep *ZylVrmlImportResult::TakeRoot() { return root_.Take(); }

void ZylVrmlImportResult::SetRoot(Zyl3DBagRep *root) { root_.Reset(root); }
