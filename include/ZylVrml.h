#ifndef ZYL_VRML_H
#define ZYL_VRML_H

#include "Zyl3DBagRep.h"
#include "ZylVrmlExport.h"
#include "ZylVrmlImport.h"
#include "ZylVrmlImportSettings.h"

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
// failed (full disk, I/O error), 2 when the scene nests deeper than the
// module's reader takes (ZylVrmlOptions::maxNestingDepth levels of nodes):
// a file it would refuse is not written. After a failure the target is as
// it was. The long lists of large face sets (points, normals, index triples)
// are formatted on one thread per hardware thread, with the same bytes as on
// one (ZylSaveVrmlOnThreads takes another count); small scenes start
// no thread. The calling thread's numeric locale is "C"
// during the call and restored before it returns.
//
//   ZylRep* reps[] = {bag};
//   if (ZylSaveVrml(reps, 1, viewer, ZylUnicodeString("scene.wrl"), 0) != 0) { ... }
extern "C" ZYL_VRML_API int ZylSaveVrml(ZylRep **reps, int count, ZylViewer *viewer,
                                        const ZylUnicodeString &fileName, int saveEdges);

// ZylSaveVrml with the threads that format the long lists, the caller's
// included: 0 (ZylSaveVrml's), one per hardware thread; 1, the caller's alone.
// The file is the same, byte for byte, for every count.
extern "C" ZYL_VRML_API int ZylSaveVrmlOnThreads(ZylRep **reps, int count, ZylViewer *viewer,
                                                 const ZylUnicodeString &fileName, int saveEdges,
                                                 unsigned threads);

// Reads the VRML 1.0 ascii file at `path` (gzip-compressed or not) and
// converts it into new reps under one new root bag, which the caller owns
// (Release). The root bag's matrix
// scales the file's units to scene units: by 1000 with the platform's
// default import unit (files in metres, scene in millimetres), by 1 when the
// environment variable "ZylVrmlUnit" is exactly "mm". Grouping nodes become
// bags, transformations place what follows them, primitives become reps.
//
// Returns null when the file cannot be opened (nothing is printed), when it
// cannot be read completely (the parser's messages on standard error, then
// "Read was bad" on standard output), or when the scene needs more reps than
// the module's rep limit ("scene too large: more than N reps", through the
// parser's message sink), or when memory runs out ("out of memory", the same
// way). The calling thread's numeric locale is "C" during
// the call and restored on every return; the process's locale is not touched.
// Imports, and exports of reps that no other thread uses, may run on several
// threads at once.
//
// It is ZylImportVrml (ZylVrmlImport.h) with ZylVrmlImportOptionsFromSettings():
// a host that wants the reason of a failure, the messages with their lines,
// per-call options or files served from memory calls that instead.
//
//   if (Zyl3DBagRep* scene = ZylLoadVrml("part.wrl")) { ...; scene->Release(); }
extern "C" ZYL_VRML_API Zyl3DBagRep *ZylLoadVrml(const char *path);

// The number of distinct files that the last ZylLoadVrml on this thread read
// and converted for its WWWInline nodes; 0 when it did not follow inlines (the
// module's follow-inlines setting is off by default) or did not import the file.
//
// With inlines followed, a WWWInline's name resolves against the folder of
// the file that holds it; the file is read once per import and converted as
// if its nodes stood inside a Separator at the WWWInline. A name with a URL
// scheme, a file that cannot be read, one outside the module's inline root
// (when set), a file that inlines itself and a chain of more than 32 files
// each convert to nothing, with a warning on standard error ("VRML inline
// warning: ...", through the parser's message sink); the rest is imported.
//
//   ZylSetVrmlImportFollowInlines(1);
//   ZylSetVrmlImportInlineRoot("/srv/uploads/42");  // untrusted input
//   Zyl3DBagRep* world = ZylLoadVrml("/srv/uploads/42/world.wrl");
extern "C" ZYL_VRML_API int ZylGetVrmlImportInlinedFileCount();

// Writes `reps` (count entries, null entries skipped) into one glTF 2.0 file
// named `fileName`: binary (.glb) when `binary` is non-zero, otherwise glTF
// text (.gltf) with its buffer embedded. Bags become nodes with their
// matrices, each rep's geometry one mesh that every placement of the rep
// shares; faces, lines, points and the cylinder, cone and sphere reps (as
// triangle meshes) keep their colours, textured reps their textures (each
// picture stored once, as the JPEG or PNG file it was read from where it was
// one) with their own texture coordinates where the import took them.
// Scene millimetres are written as
// metres unless the environment variable "ZylVrmlUnit" is exactly "mm".
//
// Returns 0 when the file was written completely, 1 otherwise; on failure no
// file is left (an existing file of that name is kept as it was). The numeric
// locale is switched to "C" during the call and restored before it returns.
//
//   if (ZylSaveGltf(reps, 1, ZylUnicodeString("scene.glb"), 1) != 0) { ... }
//
// glTF cannot share a subtree between parents, so every appearance of a
// shared bag is a node of its own: a file of a few kilobytes whose parts are
// used again at every level would need billions. Past ZylGltfDefaultNodeLimit
// nodes nothing is written and 1 is returned; ZylSaveGltfLimited takes
// another limit and tells that case apart.
extern "C" ZYL_VRML_API int ZylSaveGltf(ZylRep **reps, int count, const ZylUnicodeString &fileName,
                                        int binary);

// The most nodes ZylSaveGltf writes: about a gigabyte of memory while the
// file is made.
constexpr long long ZylGltfDefaultNodeLimit = 1000000LL;

// ZylSaveGltf with a limit on the glTF nodes: a scene whose tree as drawn
// holds more than `maxNodes` rep appearances, or that needs more than
// `maxNodes` nodes, is not written (no file is left). Returns 0 when the file
// was written, 1 when it could not be, 2 when the scene is past the limit.
extern "C" ZYL_VRML_API int ZylSaveGltfLimited(ZylRep **reps, int count,
                                               const ZylUnicodeString &fileName, int binary,
                                               long long maxNodes);

#endif
