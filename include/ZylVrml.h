#ifndef ZYL_VRML_H
#define ZYL_VRML_H

#include "ZylVrmlExport.h"

class ZylRep;
class ZylUnicodeString;
class ZylViewer;

// Writes `reps` (count entries, null entries skipped) into one VRML 1.0 ascii
// file named `fileName`, each rep through the maker registered for its class.
// Scene units are millimetres; the file is written in metres unless the
// environment variable "ZylVrmlUnit" is exactly "mm". With a viewer, its colour
// map turns colour indices into colours and its main viewpoint becomes the
// file's camera; without one a default colour map is used. A non-zero
// `saveEdges` also writes edges and wire elements.
//
// Returns 0 when the file was written completely, 1 when it could not be
// opened (nothing is written then) or when a write, the flush or the close
// failed (full disk, I/O error). The numeric locale is switched to "C" during
// the call and restored before it returns.
//
//   ZylRep* reps[] = {bag};
//   if (ZylSaveVrml(reps, 1, viewer, ZylUnicodeString("scene.wrl"), 0) != 0) { ... }
extern "C" ZYL_VRML_API int ZylSaveVrml(ZylRep **reps, int count, ZylViewer *viewer,
                                        const ZylUnicodeString &fileName, int saveEdges);

#endif
