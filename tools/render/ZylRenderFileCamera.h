// The file's own camera, as the import found it (its first PerspectiveCamera
// or OrthographicCamera, already placed in scene units), turned into the view
// a picture is taken from.
#ifndef ZYL_RENDER_FILE_CAMERA_H
#define ZYL_RENDER_FILE_CAMERA_H

#include "ZylRenderCamera.h"
#include "ZylVrmlImport.h"

class ZylRenderFileCamera : public ZylVrmlCamera {
public:
    ZylRenderFileCamera() = default;
    explicit ZylRenderFileCamera(const ZylVrmlCamera &camera) : ZylVrmlCamera(camera) {}

    // The camera in scene coordinates, placed by `placement`, with its depth
    // fitted to `box`. False when its values cannot make a view (not finite,
    // a view angle outside 0..pi, a height not above 0).
    bool Place(const ZylRenderBox &box, int width, int height, ZylRenderCamera &camera) const;
};

#endif
