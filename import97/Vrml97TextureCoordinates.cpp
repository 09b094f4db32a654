/*
 * Builds the texture coordinates of indexed face sets and elevation grids. Both builders first
 * check that the look has a texture and the traversal state wants coordinates, and return null
 * otherwise. They then gather s, t pairs, pass them through the shared transform step, and hand
 * them over with the points and corner indices. A face set without a TextureCoordinate gets null,
 * whereas a grid makes up coordinates from its columns and rows.
 */
#include "Vrml97TextureCoordinates.h"

#include "QvTraversalState.h"
#include "Vrml97Appearance.h"
#include "Vrml97Fields.h"

#include <climits>
#include <cmath>

Vrml97Floats Vrml97TransformTextureCoordinates(Vrml97Floats st, const Vrml97Node *transform) {
    if (!transform) return st;
    using namespace Vrml97Fields;
    const std::array<float, 2> centre = Floats<2>(*transform, "center", {0, 0});
    const std::array<float, 2> scale = Floats<2>(*transform, "scale", {1, 1});
    const std::array<float, 2> shift = Floats<2>(*transform, "translation", {0, 0});
    const double angle = Float(*transform, "rotation", 0.0f);
    const double c = std::cos(angle), s = std::sin(angle);
    // The bound i + 1 leaves an unpaired last float as it was instead of reading past the end.
    for (size_t i = 0; i + 1 < st.size(); i += 2) {
        // Translated, then taken about the centre.
        const double x = static_cast<double>(st[i]) + shift[0] - centre[0];
        const double y = static_cast<double>(st[i + 1]) + shift[1] - centre[1];
        const double turnedX = c * x - s * y, turnedY = s * x + c * y;
        // With centre (0.5, 0.5), scale (2, 2), no shift and no rotation, the pair (1, 0) becomes
        // (0.5, -0.5) about the centre, then (1, -1), and is stored as (1.5, -0.5).
        st[i] = static_cast<float>(turnedX * scale[0] + centre[0]);
        st[i + 1] = static_cast<float>(turnedY * scale[1] + centre[1]);
    }
    return st;
}

std::unique_ptr<QvFaceSetTextureCoordinates>
Vrml97FaceSetTextureCoordinates(const Vrml97Node &set, const Vrml97Look &look,
                                const QvTraversalState &state, const Vrml97Floats &points,
                                const Vrml97Ints &coordIndex) {
    if (!look.texture || !state.textureCoordinates) return nullptr;
    using namespace Vrml97Fields;
    const Vrml97Node *coordinates = ChildOfType(set, "texCoord", "TextureCoordinate");
    if (!coordinates) return nullptr;
    const Vrml97Floats st =
        Vrml97TransformTextureCoordinates(FloatList(*coordinates, "point"), look.textureTransform);
    // The counts are passed on as int, so a larger list is refused before the casts below could
    // change its size.
    if (points.size() / 3 > static_cast<size_t>(INT_MAX) ||
        st.size() / 2 > static_cast<size_t>(INT_MAX))
        return nullptr;
    const Vrml97Ints &given = IntList(set, "texCoordIndex");
    const Vrml97Ints &texIndex = given.empty() ? coordIndex : given;
    return std::make_unique<QvFaceSetTextureCoordinates>(
        points.data(), static_cast<int>(points.size() / 3), coordIndex.data(), texIndex.data(),
        static_cast<long>(texIndex.size()), static_cast<long>(coordIndex.size()),
        st.empty() ? nullptr : st.data(), static_cast<int>(st.size() / 2));
}

std::unique_ptr<QvFaceSetTextureCoordinates>
Vrml97GridTextureCoordinates(const Vrml97Node &grid, const Vrml97Look &look,
                             const QvTraversalState &state, const Vrml97Floats &points,
                             long columns, long rows, const Vrml97Ints &corners) {
    // Fewer than two columns or rows would make a divisor of the default coordinates zero; the
    // test also keeps negative sizes out of the cast to size_t.
    if (!look.texture || !state.textureCoordinates || columns < 2 || rows < 2) return nullptr;
    using namespace Vrml97Fields;
    const size_t vertices = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    if (points.size() / 3 != vertices || vertices > static_cast<size_t>(INT_MAX)) return nullptr;
    Vrml97Floats st;
    const Vrml97Node *coordinates = ChildOfType(grid, "texCoord", "TextureCoordinate");
    // A 3 x 2 grid needs 12 floats: a shorter list is passed over for the default, and a longer
    // one is cut to its first 12.
    if (coordinates && FloatList(*coordinates, "point").size() >= 2 * vertices) {
        const Vrml97Floats &given = FloatList(*coordinates, "point");
        st.assign(given.begin(), given.begin() + static_cast<std::ptrdiff_t>(2 * vertices));
    } else {
        st.reserve(2 * vertices);
        // Row by row, so vertex j * columns + i owns pair j * columns + i and `corners` can index
        // points and coordinates alike. With 3 columns, s runs 0, 0.5, 1.
        for (long j = 0; j < rows; ++j)
            for (long i = 0; i < columns; ++i) {
                st.push_back(static_cast<float>(i) / static_cast<float>(columns - 1));
                st.push_back(static_cast<float>(j) / static_cast<float>(rows - 1));
            }
    }
    st = Vrml97TransformTextureCoordinates(std::move(st), look.textureTransform);
    return std::make_unique<QvFaceSetTextureCoordinates>(
        points.data(), static_cast<int>(vertices), corners.data(), corners.data(),
        static_cast<long>(corners.size()), static_cast<long>(corners.size()), st.data(),
        static_cast<int>(vertices));
}
