// The glTF export of an imported scene, with what the import found beside
// its reps:
//
//   ZylVrmlImportResult imported = ZylImportVrml("car.wrl", options);
//   ZylRep *reps[] = {imported.Root()};
//   ZylSaveGltfImported(reps, 1, ZylUnicodeString("car.glb"), 1,
//                       ZylGltfDefaultNodeLimit, imported);
#ifndef ZYL_VRML_GLTF_H
#define ZYL_VRML_GLTF_H

#include "ZylVrml.h"
#include "ZylVrmlImport.h"

// ZylSaveGltfLimited (same returns), and also: the DEF names the import
// recorded as the names of the nodes and meshes made from those reps (a mesh
// of an unnamed rep takes the name of the nearest named bag above it, or
// none), the import's camera as a glTF camera and its lights as
// KHR_lights_punctual lights, each on a node placed where the import placed
// it. `imported` must be the result the reps come from, their names still
// valid (its reps alive).
ZYL_VRML_API int ZylSaveGltfImported(ZylRep **reps, int count, const ZylUnicodeString &fileName,
                                     int binary, long long maxNodes,
                                     const ZylVrmlImportResult &imported);

#endif
