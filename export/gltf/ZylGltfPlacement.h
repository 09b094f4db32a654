#ifndef ZYL_GLTF_PLACEMENT_H
#define ZYL_GLTF_PLACEMENT_H

// How a platform matrix is placed on glTF nodes.
//
// The platform stores a matrix in row-vector order (rows: images of the X, Y
// and Z axes, then the translation). glTF multiplies column vectors and stores
// its matrices column by column, so the same sixteen numbers in the same order
// are the glTF matrix. glTF requires a node matrix to be a product
// translation * rotation * scale, which a shear or a singular matrix is not;
// such a matrix is split with a singular value decomposition into an outer
// node (translation, rotation, scale) and an inner node (a rotation), which
// every glTF reader composes back into the original matrix.

#include <array>

class Zyl4x4Matrix;

struct ZylGltfPlacement {
    enum class Form {
        None,       // no matrix or the identity: the node carries no transform
        Matrix,     // `matrix` (column-major) on one node
        Decomposed  // outer node: translation, rotation, scale; inner node: innerRotation
    };
    Form form = Form::None;
    std::array<double, 16> matrix{};
    std::array<double, 3> translation{};
    std::array<double, 4> rotation{0, 0, 0, 1};  // quaternion x, y, z, w
    std::array<double, 3> scale{1, 1, 1};
    std::array<double, 4> innerRotation{0, 0, 0, 1};
};

// The placement of a bag's matrix (null: none). Coefficients that are not
// finite count as 0; the fourth column is taken as 0, 0, 0, 1.
ZylGltfPlacement ZylGltfPlace(const Zyl4x4Matrix *matrix);

#endif
