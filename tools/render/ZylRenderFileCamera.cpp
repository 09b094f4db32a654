#include "ZylRenderFileCamera.h"

#include "QvCameras.h"
#include "QvChildArray.h"
#include "QvDB.h"
#include "QvMatrixTransform.h"
#include "QvName.h"
#include "QvRead.h"
#include "QvRotation.h"
#include "QvScale.h"
#include "QvSwitch.h"
#include "QvTransform.h"
#include "QvTranslation.h"
#include "Zyl4x4Matrix.h"

#include <cmath>
#include <typeinfo>
#include <unordered_map>

namespace {

// The registry's own node for a type name; its dynamic type identifies the
// parsed nodes of that type (the node classes are internal to the library).
struct Exemplar {
    explicit Exemplar(const char *typeName)
        : node(QvNode::createInstanceFromName(QvName(typeName))) {}
    ~Exemplar() {
        if (node) node->removeReference();
    }
    Exemplar(const Exemplar &) = delete;
    Exemplar &operator=(const Exemplar &) = delete;
    bool Matches(const QvNode &other) const { return node && typeid(*node) == typeid(other); }
    QvNode *node;
};

// Rodrigues' rotation of v about the unit axis k by a (counter-clockwise).
void Rotate(const double k[3], double a, const double v[3], double out[3]) {
    const double c = std::cos(a), s = std::sin(a);
    const double dot = k[0] * v[0] + k[1] * v[1] + k[2] * v[2];
    const double cross[3] = {k[1] * v[2] - k[2] * v[1], k[2] * v[0] - k[0] * v[2],
                             k[0] * v[1] - k[1] * v[0]};
    for (int i = 0; i < 3; ++i) out[i] = v[i] * c + cross[i] * s + k[i] * dot * (1 - c);
}

// The linear part of a row-vector matrix applied to a direction.
void Turn(const float m[16], const double v[3], double out[3]) {
    for (int c = 0; c < 3; ++c) out[c] = v[0] * m[c] + v[1] * m[4 + c] + v[2] * m[8 + c];
}

double Length(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Looks for the first camera in file order, with the transformations in
// force where it stands, as the import applies them to shapes: a Group or a
// Switch (its chosen children) leaves the transformations made inside it in
// force after it; the other grouping nodes end them with themselves; the
// children of inlines are not looked at.
class CameraFinder {
public:
    explicit CameraFinder(ZylRenderFileCamera &camera) : _camera(camera) {}

    // True when `node` or its subtree holds the camera; otherwise `effect`
    // is the transformation the node leaves in force for what follows it.
    bool Walk(const QvNode &node, const Zyl4x4Matrix &outer, Zyl4x4Matrix &effect) {
        effect = Zyl4x4Matrix();
        if (_perspective.Matches(node)) {
            const auto &camera = static_cast<const QvPerspectiveCamera &>(node);
            return Take(camera, true, camera.heightAngle.value, outer);
        }
        if (_orthographic.Matches(node)) {
            const auto &camera = static_cast<const QvOrthographicCamera &>(node);
            return Take(camera, false, camera.height.value, outer);
        }
        if (Transformation(node, effect) || !node.children) return false;
        if (_inline.Matches(node)) return false;
        // A subtree met again (USE) holds no camera and does what it did.
        const auto known = _effects.find(&node);
        if (known != _effects.end()) {
            effect = known->second;
            return false;
        }
        int first = 0, last = node.children->count() - 1;
        const bool switching = _switch.Matches(node);
        if (switching) {
            const int which = static_cast<const QvSwitch &>(node).whichChild.value;
            if (which != -3) first = last = which;  // -1 and indices outside select nothing
        }
        Zyl4x4Matrix inside;
        for (int i = first; i >= 0 && i <= last; ++i) {
            const QvNode *child = (*node.children)[i];
            if (!child) continue;
            Zyl4x4Matrix childEffect;
            if (Walk(*child, inside * outer, childEffect)) return true;
            inside = childEffect * inside;
        }
        if (switching || _group.Matches(node)) effect = inside;
        _effects.emplace(&node, effect);
        return false;
    }

private:
    template <class Camera>
    bool Take(const Camera &camera, bool perspective, float size, const Zyl4x4Matrix &placement) {
        _camera.perspective = perspective;
        std::copy(camera.position.value, camera.position.value + 3, _camera.position);
        std::copy(camera.orientation.axis, camera.orientation.axis + 3, _camera.axis);
        _camera.angle = camera.orientation.angle;
        _camera.size = size;
        std::copy(placement.GetCoefficients(), placement.GetCoefficients() + 16, _camera.placement);
        return true;
    }

    static ZylMathVectorf Vector(const float v[3]) { return ZylMathVectorf(v[0], v[1], v[2]); }
    // VRML's counter-clockwise rotation; the platform's rotation turns the
    // other way about its vector.
    static Zyl4x4Matrix Rotation(const float axis[3], float angle) {
        return Zyl4x4Matrix((-angle) * ZylMathDirectionf(Vector(axis)), ZylMathPointf());
    }
    static Zyl4x4Matrix Rotation(const QvSFRotation &rotation) {
        return Rotation(rotation.axis, rotation.angle);
    }
    static Zyl4x4Matrix Scale(const float factor[3]) {
        return Zyl4x4Matrix(ZylMathVectorf(factor[0], 0, 0), ZylMathVectorf(0, factor[1], 0),
                            ZylMathVectorf(0, 0, factor[2]), ZylMathVectorf());
    }

    // The node's own transformation (applied first to what follows it), or false.
    bool Transformation(const QvNode &node, Zyl4x4Matrix &own) const {
        if (_translation.Matches(node)) {
            own = Zyl4x4Matrix(Vector(static_cast<const QvTranslation &>(node).translation.value));
        } else if (_rotation.Matches(node)) {
            own = Rotation(static_cast<const QvRotation &>(node).rotation);
        } else if (_scale.Matches(node)) {
            own = Scale(static_cast<const QvScale &>(node).scaleFactor.value);
        } else if (_matrix.Matches(node)) {
            // Rows: the axis images and the translation, divided by m[3][3]
            // (0 there: no transformation).
            const float(*m)[4] = static_cast<const QvMatrixTransform &>(node).matrix.value;
            const float w = m[3][3];
            own = w == 0.0f ? Zyl4x4Matrix()
                            : Zyl4x4Matrix(ZylMathVectorf(m[0][0] / w, m[0][1] / w, m[0][2] / w),
                                           ZylMathVectorf(m[1][0] / w, m[1][1] / w, m[1][2] / w),
                                           ZylMathVectorf(m[2][0] / w, m[2][1] / w, m[2][2] / w),
                                           ZylMathVectorf(m[3][0] / w, m[3][1] / w, m[3][2] / w));
        } else if (_transform.Matches(node)) {
            // A point goes through T(-c), R(-so), S, R(so), R, T(c), T(t) in this order.
            const auto &t = static_cast<const QvTransform &>(node);
            const ZylMathVectorf c = Vector(t.center.value);
            own = Zyl4x4Matrix(-c) * Rotation(t.scaleOrientation.axis, -t.scaleOrientation.angle) *
                  Scale(t.scaleFactor.value) * Rotation(t.scaleOrientation) * Rotation(t.rotation) *
                  Zyl4x4Matrix(c) * Zyl4x4Matrix(Vector(t.translation.value));
        } else {
            return false;
        }
        return true;
    }

    ZylRenderFileCamera &_camera;
    const Exemplar _perspective{"PerspectiveCamera"}, _orthographic{"OrthographicCamera"};
    const Exemplar _translation{"Translation"}, _rotation{"Rotation"}, _scale{"Scale"},
        _matrix{"MatrixTransform"}, _transform{"Transform"};
    const Exemplar _group{"Group"}, _switch{"Switch"}, _inline {"WWWInline"};
    std::unordered_map<const QvNode *, Zyl4x4Matrix> _effects;
};

}  // namespace

bool ZylRenderFileCamera::FindIn(QvNode *root) {
    if (!root) return false;
    QvDB::init();
    CameraFinder finder(*this);
    Zyl4x4Matrix effect;
    return finder.Walk(*root, Zyl4x4Matrix(), effect);
}

bool ZylRenderFileCamera::ReadFrom(const std::string &path) {
    const QvReadResult read = QvReadFile(path.c_str());
    return read.complete && FindIn(read.root.get());
}

bool ZylRenderFileCamera::Place(const float matrix[16], const ZylRenderBox &box, int width,
                                int height, ZylRenderCamera &camera) const {
    const bool sized = perspective ? (size > 0 && size < 3.14159265f) : (size > 0);
    if (!std::isfinite(size) || !sized || !std::isfinite(angle)) return false;
    double k[3] = {axis[0], axis[1], axis[2]};
    const double length = Length(k);
    if (!std::isfinite(length)) return false;
    const double turn = length > 0 ? angle : 0.0;
    if (length > 0)
        for (double &c : k) c /= length;
    // The camera looks along -Z with +Y up in its own frame.
    const double ahead[3] = {0, 0, -1}, upward[3] = {0, 1, 0};
    double direction[3], up[3], turnedDirection[3], turnedUp[3], at[3];
    Rotate(k, turn, ahead, direction);
    Rotate(k, turn, upward, up);
    // Where the camera stands in the file, then the file in the scene.
    const Zyl4x4Matrix whole = Zyl4x4Matrix(placement) * Zyl4x4Matrix(matrix);
    const float *m = whole.GetCoefficients();
    Turn(m, direction, turnedDirection);
    Turn(m, up, turnedUp);
    const double p[3] = {position[0], position[1], position[2]};
    Turn(m, p, at);
    for (int i = 0; i < 3; ++i) at[i] += m[12 + i];
    if (!std::isfinite(Length(at)) || !(Length(turnedDirection) > 0) || !(Length(turnedUp) > 0))
        return false;
    // An orthographic height is a length and scales with the placement.
    const double extent = perspective ? size : size * Length(turnedUp);
    camera = ZylRenderCamera::Placed(perspective, at, turnedDirection, turnedUp, extent, box, width,
                                     height);
    return true;
}
