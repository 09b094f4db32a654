// What every import does whatever the format it reads: the root bag with
// the unit scale, the traversal state over the import's service, budget,
// file access, findings and messages, and, after the conversion, the
// findings and the rep limit's verdict in the result.
#ifndef QV_IMPORT_SETUP_H
#define QV_IMPORT_SETUP_H

#include "QvTextureLibrary.h"
#include "ZylVrmlImport.h"

#include <string>

class QvFileAccess;
class QvImportFindings;
class QvMessageCollector;
class QvTraversalState;
class Zyl3DBagRep;
class ZylVisMapping;

// A new root bag scaled by the unit scale, the service's root from now on
// (the caller's reference).
Zyl3DBagRep *QvCreateImportRoot(ZylVisMapping &mapping, float unitScale);

// The texture library's settings that the options give.
QvTextureLibrary::Settings QvTextureSettings(const ZylVrmlImportOptions &options);

// Sets the state up for importing the file at `path` (no inlines).
void QvPrepareImportState(QvTraversalState &state, const std::string &path,
                          const ZylVrmlImportOptions &options, ZylVisMapping &mapping,
                          const QvFileAccess &files, QvImportFindings &findings,
                          QvTextureLibrary &textures, QvMessageCollector &messages);

// Moves the findings into the result (adding what converted to nothing to
// its skipped counts); false, with the result saying so,
// when the scene needed more reps than the limit.
bool QvFinishImport(QvTraversalState &state, QvImportFindings &findings,
                    ZylVrmlImportResult &result);

#endif
