// Cameras convert to no rep. The first one met (depth first, in file order)
// is recorded in the import's findings, placed where it stands: the current
// matrix (the transformations in force there) followed by the unit scale,
// so that its placement takes the camera's coordinates to scene coordinates.

#include "QvCameras.h"
#include "QvImportFindings.h"
#include "QvLightRecording.h"
#include "QvTraversalState.h"
#include "Zyl4x4Matrix.h"
#include "ZylVisMapping.h"

#include <algorithm>

namespace {

template <class Camera>
void Record(const Camera &node, bool perspective, float size, QvTraversalState *state) {
    if (!state || !state->findings || state->findings->hasCamera) return;
    ZylVrmlCamera &camera = state->findings->camera;
    if (!QvScenePlacement(*state, camera.placement)) return;
    camera.perspective = perspective;
    std::copy(node.position.value, node.position.value + 3, camera.position);
    std::copy(node.orientation.axis, node.orientation.axis + 3, camera.axis);
    camera.angle = node.orientation.angle;
    camera.size = size;
    state->findings->hasCamera = true;
}

}  // namespace

// Every camera, the recorded one included, is counted as left out: none
// becomes a rep.
void QvPerspectiveCamera::traverse(QvTraversalState *state) {
    Record(*this, true, heightAngle.value, state);
    if (state) state->leaveOut("PerspectiveCamera");
}

void QvOrthographicCamera::traverse(QvTraversalState *state) {
    Record(*this, false, height.value, state);
    if (state) state->leaveOut("OrthographicCamera");
}
