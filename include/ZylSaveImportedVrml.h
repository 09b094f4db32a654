#ifndef ZYL_SAVE_IMPORTED_VRML_H
#define ZYL_SAVE_IMPORTED_VRML_H

#include "ZylVrmlExport.h"

class Zyl3DBagRep;
class ZylUnicodeString;

// Writes the root bag of an import (ZylImportVrml) as ZylSaveVrml writes
// {root} with no viewer and no edges, with one difference: when the root's
// matrix is a uniform scale that the export's unit transform undoes exactly
// (the import's 1000 and the export's 0.001 with the default units), neither
// is written, so that a converted file keeps the coordinates of the file it
// was read from. Otherwise the output is ZylSaveVrml's. Same results as
// ZylSaveVrml; like it, the long lists of large face sets are formatted on
// one thread per hardware thread.
extern "C" ZYL_VRML_API int ZylSaveImportedVrml(Zyl3DBagRep *root,
                                                const ZylUnicodeString &fileName);

// ZylSaveImportedVrml with the threads that format the long lists, the
// caller's included: 0, one per hardware thread; 1, the caller's alone. The
// file is the same, byte for byte, for every count; short lists start no
// thread.
extern "C" ZYL_VRML_API int
ZylSaveImportedVrmlOnThreads(Zyl3DBagRep *root, const ZylUnicodeString &fileName, unsigned threads);

#endif
