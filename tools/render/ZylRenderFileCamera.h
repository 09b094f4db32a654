// The first PerspectiveCamera or OrthographicCamera of a parsed VRML tree
// (depth first, in file order), which the import converts to nothing, so
// that a picture can be taken from the file's own viewpoint; placed by the
// transformations in force where it stands, as the import places shapes.
#ifndef ZYL_RENDER_FILE_CAMERA_H
#define ZYL_RENDER_FILE_CAMERA_H

#include "ZylRenderCamera.h"

#include <string>

class QvNode;

class ZylRenderFileCamera {
public:
    bool perspective = true;
    float position[3] = {0, 0, 1};
    // VRML rotation: counter-clockwise by `angle` radians about `axis`.
    float axis[3] = {0, 0, 1};
    float angle = 0;
    // heightAngle (perspective) or height (orthographic).
    float size = 0.785398f;
    // The transformations before the camera (row-vector, file space).
    float placement[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // False when the tree holds no camera.
    bool FindIn(QvNode *root);
    // Reads the file with the module's parser; false when it cannot be read
    // completely or holds no camera.
    bool ReadFrom(const std::string &path);

    // The camera in scene coordinates, placed by `placement` and then by
    // `matrix` (row-vector, the root bag's: file space to scene space), with its depth fitted to
    // `box`. False when its values cannot make a view (not finite, a view
    // angle outside 0..pi, a height not above 0).
    bool Place(const float matrix[16], const ZylRenderBox &box, int width, int height,
               ZylRenderCamera &camera) const;
};

#endif
