// The import of a VRML97 file: read with the reader (its options from the
// import's), converted into reps under a new root bag, the result filled in
// as the VRML 1.0 import fills it.
#ifndef VRML97_IMPORT_H
#define VRML97_IMPORT_H

#include "ZylVrmlImport.h"

#include <string>

class QvFileAccess;
class QvMessageCollector;
class QvThreadPool;
class ZylVisMapping;

// Imports the VRML97 file at `path` into `result` through the facet mapping
// service `mapping` (set up by the caller with its crease angle and level of
// detail); small face sets are ended on `pool`'s threads.
void Vrml97ImportFile(const std::string &path, const ZylVrmlImportOptions &options,
                      const QvFileAccess &files, QvMessageCollector &messages,
                      ZylVisMapping &mapping, QvThreadPool &pool, ZylVrmlImportResult &result);

// Whether the file's text begins with the VRML97 header.
bool Vrml97IsVrml97File(const QvFileAccess &files, const std::string &path);

#endif
