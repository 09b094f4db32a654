#ifndef ZYL_GLTF_VIEWERS_H
#define ZYL_GLTF_VIEWERS_H

// An imported file's camera and lights as glTF cameras and
// KHR_lights_punctual lights, each with the frame its node must carry.
//
// A glTF camera looks down its node's -Z with +Y up, as a VRML camera does;
// a glTF spot or directional light shines down its node's -Z, so the light's
// frame turns -Z onto the light's direction. The frames are in the
// platform's row-vector order and include the import's placement (scene
// units), ready for ZylGltfPlace.

#include "Zyl4x4Matrix.h"

struct ZylVrmlCamera;
struct ZylVrmlLight;

namespace tinygltf {
class Model;
}

// Adds the camera (perspective: yfov = heightAngle; orthographic: half the
// height as ymag and xmag) and returns its index.
int ZylGltfAddCamera(tinygltf::Model &model, const ZylVrmlCamera &camera);
Zyl4x4Matrix ZylGltfCameraFrame(const ZylVrmlCamera &camera);

// Adds the light (a light that is off has intensity 0) and returns its index.
int ZylGltfAddLight(tinygltf::Model &model, const ZylVrmlLight &light);
Zyl4x4Matrix ZylGltfLightFrame(const ZylVrmlLight &light);

#endif
