// IndexedFaceSet and ElevationGrid: polygons on points, with the colour and
// normal binding rules of the two nodes.
//
// Colours: per face (colorPerVertex FALSE) colour k of face k, or
// colorIndex's entry k when there is a colorIndex; per vertex, the colour of
// each corner (colorIndex at the corner's position, else its coordinate
// index). A face holds one colour, so a face coloured per vertex shows the
// mean of its corners' colours. Normals follow the same rule with
// normalPerVertex and normalIndex; without a Normal node, normals are
// computed and smoothed within the crease angle.

#include "QvShapeQueue.h"
#include "QvThreadPool.h"
#include "QvTraversalState.h"
#include "Vrml97Appearance.h"
#include "Vrml97FacetShape.h"
#include "Vrml97Fields.h"
#include "Vrml97Geometry.h"
#include "Vrml97TextureCoordinates.h"

#include <string>
#include <type_traits>
#include <vector>

namespace {

// A face's corners are handed to the facet list straight from coordIndex.
static_assert(std::is_same<std::int32_t, int>::value, "coordIndex entries are ints");

using namespace Vrml97Fields;

// The values of a list node's field (Coordinate.point, Color.color, ...),
// empty without the node.
const Vrml97Floats &ListOf(const Vrml97Node *node, const char *field) {
    static const Vrml97Floats none;
    return node ? FloatList(*node, field) : none;
}

// The colour of a face or corner: three floats of the Color node, or null
// (the look's own colour) when the index lies outside the list.
class ColourTable {
public:
    explicit ColourTable(const Vrml97Floats &colours) : _colours(colours) {}
    bool Empty() const { return _colours.size() < 3; }
    long Count() const { return static_cast<long>(_colours.size() / 3); }
    const float *At(long index) {
        if (index >= 0 && index < Count()) return _colours.data() + 3 * index;
        if (!_bad) _firstBad = index;
        _bad = true;
        return nullptr;
    }
    bool AnyBad() const { return _bad; }
    long FirstBad() const { return _firstBad; }

private:
    const Vrml97Floats &_colours;
    bool _bad = false;
    long _firstBad = 0;
};

// Mean of the corners' colours, each component summed over the corners.
struct ColourMean {
    float sum[3] = {0, 0, 0};
    int count = 0;
    void Add(const float *c) {
        if (!c) return;
        for (int i = 0; i < 3; ++i) sum[i] += c[i];
        ++count;
    }
    bool Mean(float out[3]) const {
        if (count == 0) return false;
        for (int i = 0; i < 3; ++i) out[i] = sum[i] / static_cast<float>(count);
        return true;
    }
};

long Entry(const Vrml97Ints &list, long position) {
    return position >= 0 && position < static_cast<long>(list.size()) ? list[position] : -1;
}

void WarnBadColour(const Vrml97Node &node, const ColourTable &colours) {
    if (colours.AnyBad())
        Vrml97Warn(node, "colour index " + std::to_string(colours.FirstBad()) + " lies past the " +
                             std::to_string(colours.Count()) +
                             " colours (its faces take the material's colour)");
}

// The texture coordinates are read by the texture mapping; their indices
// are checked here, so that a file that names coordinates it lacks says so.
void CheckTextureIndices(const Vrml97Node &set) {
    const Vrml97Node *coordinates = ChildOfType(set, "texCoord", "TextureCoordinate");
    if (!coordinates) return;
    const long count = static_cast<long>(FloatList(*coordinates, "point").size() / 2);
    const Vrml97Ints &own = IntList(set, "texCoordIndex");
    const Vrml97Ints &indices = own.empty() ? IntList(set, "coordIndex") : own;
    for (const std::int32_t index : indices)
        if (index < -1 || index >= count) {
            Vrml97Warn(set, "texture coordinate index " + std::to_string(index) +
                                " lies past the " + std::to_string(count) + " texture coordinates");
            return;
        }
}

// Empties a parsed list field and gives its memory back.
void ReleaseList(Vrml97Node &node, const char *field) {
    const auto found = node.fields.find(field);
    if (found == node.fields.end()) return;
    Vrml97Floats().swap(found->second.floats);
    Vrml97Ints().swap(found->second.ints);
}

// Whether each face of four entries of `coordIndex` (in order) turns left
// about its normal, its corners read from `corners` at the same places:
// found over the pool's threads, each taking the faces that start in its
// part of the list, counted first so that each knows where its own go.
std::vector<unsigned char> QuadTurnsOnThreads(const Vrml97Ints &coordIndex, const int *corners,
                                              const Vrml97FacetShape &shape, QvThreadPool &pool) {
    const std::size_t entries = coordIndex.size();
    const std::size_t parts = 4 * static_cast<std::size_t>(pool.Threads());
    // Calls quad(first entry) for each face of four entries that starts in
    // part `part`: faces run between -1 entries, the last one to the end.
    auto eachQuad = [&](std::size_t part, const auto &quad) {
        std::size_t from = entries * part / parts;
        const std::size_t to = entries * (part + 1) / parts;
        if (from > 0 && coordIndex[from - 1] != -1)  // inside a face begun before
            while (from < to && coordIndex[from++] != -1) {}
        while (from < to) {
            std::size_t end = from;
            while (end < entries && coordIndex[end] != -1) ++end;
            if (end - from == 4) quad(from);
            from = end + 1;
        }
    };
    std::vector<std::size_t> first(parts + 1, 0);
    pool.Run(parts, [&](std::size_t part) {
        std::size_t count = 0;
        eachQuad(part, [&count](std::size_t) { ++count; });
        first[part + 1] = count;
    });
    for (std::size_t part = 0; part < parts; ++part) first[part + 1] += first[part];
    std::vector<unsigned char> turnsLeft(first[parts]);
    pool.Run(parts, [&](std::size_t part) {
        std::size_t q = first[part];
        eachQuad(part,
                 [&](std::size_t start) { turnsLeft[q++] = shape.IsConvexQuad(corners + start); });
    });
    return turnsLeft;
}

// The face set's conversion; with `owned`, the set itself, whose lists may
// be released once its polygons are added.
void ConvertFaceSet(const Vrml97Node &set, Vrml97Node *owned, const Vrml97Look &look,
                    QvTraversalState &state) {
    const Vrml97Floats &points = ListOf(ChildOfType(set, "coord", "Coordinate"), "point");
    const Vrml97Ints &coordIndex = IntList(set, "coordIndex");
    if (points.size() < 3 || coordIndex.empty()) return;
    const long pointCount = static_cast<long>(points.size() / 3);

    ColourTable colours(ListOf(ChildOfType(set, "color", "Color"), "color"));
    const Vrml97Ints &colorIndex = IntList(set, "colorIndex");
    const bool colourPerVertex = Bool(set, "colorPerVertex", true);
    const Vrml97Floats &normals = ListOf(ChildOfType(set, "normal", "Normal"), "vector");
    const long normalCount = static_cast<long>(normals.size() / 3);
    const Vrml97Ints &normalIndex = IntList(set, "normalIndex");
    const bool normalPerVertex = Bool(set, "normalPerVertex", true);

    const bool convex = Bool(set, "convex", true);
    Vrml97FacetShape shape(state, Bool(set, "ccw", true), Float(set, "creaseAngle", 0.0f),
                           Bool(set, "solid", true), convex);
    // With texture coordinates the polygons stand on their points, split
    // where a point's corners carry different coordinates.
    const std::unique_ptr<QvFaceSetTextureCoordinates> laid =
        Vrml97FaceSetTextureCoordinates(set, look, state, points, coordIndex);
    if (!(laid ? shape.SetPoints(laid->Points(), static_cast<size_t>(laid->PointCount()))
               : shape.SetPoints(points)))
        return;
    const int *cornerPoints = laid ? laid->CoordIndex() : nullptr;
    const bool withNormals = normalCount > 0 && shape.SetNormals(normals);
    CheckTextureIndices(set);

    // Without a Color node every face takes the look's own colour.
    const ZylRGBA plainSurface = look.Surface(nullptr);
    const int *const faceCorners = cornerPoints ? cornerPoints : coordIndex.data();
    // The turns of a long list's quads (faces of four entries, in order),
    // tested on the import's threads before the faces are added.
    std::vector<unsigned char> quadTurnsLeft;
    QvThreadPool *const pool = state.shapes ? &state.shapes->Pool() : nullptr;
    if (convex && pool && pool->Threads() > 1 && coordIndex.size() >= (1u << 16))
        quadTurnsLeft = QuadTurnsOnThreads(coordIndex, faceCorners, shape, *pool);
    std::size_t quad = 0;  // quads met so far
    std::vector<int> cornerNormals;
    long face = 0, badFaces = 0, firstBadPoint = 0, badNormal = -2;
    auto normalAt = [&](long index) {
        if (index >= normalCount || index < -1) {
            if (badNormal == -2) badNormal = index;
            return -1;
        }
        return static_cast<int>(index);
    };
    // A face is added when all its corners name points; a face that names
    // one it lacks is left out, its other corners' colours and normals
    // looked up all the same (their faults are warned about).
    auto closeFace = [&](long start, long end) {
        cornerNormals.clear();
        bool usable = true;
        ColourMean mean;
        for (long p = start; p < end; ++p) {
            const long point = coordIndex[static_cast<size_t>(p)];
            if (point < 0 || point >= pointCount) {
                if (usable && badFaces == 0) firstBadPoint = point;
                usable = false;
                continue;
            }
            if (withNormals)
                cornerNormals.push_back(normalAt(
                    normalPerVertex ? (normalIndex.empty() ? point : Entry(normalIndex, p))
                                    : (normalIndex.empty() ? face : Entry(normalIndex, face))));
            if (colourPerVertex && !colours.Empty())
                mean.Add(colours.At(colorIndex.empty() ? point : Entry(colorIndex, p)));
        }
        const float *colour = nullptr;
        float averaged[3];
        if (!colours.Empty()) {
            if (!colourPerVertex)
                colour = colours.At(colorIndex.empty() ? face : Entry(colorIndex, face));
            else if (mean.Mean(averaged))
                colour = averaged;
        }
        ++face;
        const int turnsLeft =
            end - start == 4 && quad < quadTurnsLeft.size() ? quadTurnsLeft[quad++] : -1;
        if (!usable) {
            ++badFaces;
            return;
        }
        // Every corner names a point: the face's corners are the list's own.
        shape.AddPolygon(colours.Empty() ? plainSurface : look.Surface(colour),
                         static_cast<int>(end - start), faceCorners + start,
                         withNormals ? cornerNormals.data() : nullptr, turnsLeft);
    };
    long start = 0;
    const long count = static_cast<long>(coordIndex.size());
    for (long i = 0; i < count; ++i) {
        if (coordIndex[i] != -1) continue;
        if (i > start) closeFace(start, i);
        start = i + 1;
    }
    // A last face without its closing -1 is closed at the end of the list.
    if (start < count) closeFace(start, count);
    // The facet list holds its own copy of the points; texture coordinates
    // laid out on them keep reading the parsed lists, so those stay then.
    if (owned && !laid) {
        ReleaseList(*owned, "coordIndex");
        const std::vector<Vrml97NodeRef> &coord = Nodes(*owned, "coord");
        if (!coord.empty() && coord[0].use_count() == 1 && coord[0]->type == "Coordinate")
            // Nothing else holds the node, which the reader made as a
            // mutable one.
            ReleaseList(const_cast<Vrml97Node &>(*coord[0]), "point");
    }
    shape.Finish(look, laid.get());

    if (badFaces > 0)
        Vrml97Warn(set, "coordIndex names point " + std::to_string(firstBadPoint) + ", past the " +
                            std::to_string(pointCount) + " points (" + std::to_string(badFaces) +
                            " faces left out)");
    WarnBadColour(set, colours);
    if (badNormal != -2)
        Vrml97Warn(set, "normal index " + std::to_string(badNormal) + " lies past the " +
                            std::to_string(normalCount) + " normals (computed there)");
}

}  // namespace

void Vrml97ConvertIndexedFaceSet(const Vrml97Node &set, const Vrml97Look &look,
                                 QvTraversalState &state) {
    ConvertFaceSet(set, nullptr, look, state);
}

void Vrml97ConvertIndexedFaceSetOnce(Vrml97Node &set, const Vrml97Look &look,
                                     QvTraversalState &state) {
    ConvertFaceSet(set, &set, look, state);
}

// The grid's vertex (i, j) stands at (i xSpacing, height[i + j xDimension],
// j zSpacing); quad (i, j) runs (i, j+1), (i+1, j+1), (i+1, j), (i, j),
// counter-clockwise seen from above, and is split along its diagonal from
// (i, j+1) to (i+1, j), as Coin splits it (a grid's quads are fans).
void Vrml97ConvertElevationGrid(const Vrml97Node &grid, const Vrml97Look &look,
                                QvTraversalState &state) {
    const long columns = Int(grid, "xDimension", 0), rows = Int(grid, "zDimension", 0);
    if (columns < 2 || rows < 2) return;
    const Vrml97Floats &heights = FloatList(grid, "height");
    if (static_cast<unsigned long long>(columns) * static_cast<unsigned long long>(rows) >
        heights.size()) {
        Vrml97Warn(grid, std::to_string(columns) + " by " + std::to_string(rows) +
                             " vertices need more than the " + std::to_string(heights.size()) +
                             " heights given (the grid is left out)");
        return;
    }
    const float dx = Float(grid, "xSpacing", 1.0f), dz = Float(grid, "zSpacing", 1.0f);
    Vrml97Floats points;
    points.reserve(static_cast<size_t>(columns * rows * 3));
    for (long j = 0; j < rows; ++j)
        for (long i = 0; i < columns; ++i) {
            points.push_back(static_cast<float>(i) * dx);
            points.push_back(heights[static_cast<size_t>(i + j * columns)]);
            points.push_back(static_cast<float>(j) * dz);
        }
    ColourTable colours(ListOf(ChildOfType(grid, "color", "Color"), "color"));
    const bool colourPerVertex = Bool(grid, "colorPerVertex", true);
    const Vrml97Floats &normals = ListOf(ChildOfType(grid, "normal", "Normal"), "vector");
    const long normalCount = static_cast<long>(normals.size() / 3);
    const bool normalPerVertex = Bool(grid, "normalPerVertex", true);

    Vrml97FacetShape shape(state, Bool(grid, "ccw", true), Float(grid, "creaseAngle", 0.0f),
                           Bool(grid, "solid", true), true);
    auto quadCorners = [columns](long i, long j, int corners[4]) {
        corners[0] = static_cast<int>(i + (j + 1) * columns);
        corners[1] = static_cast<int>(i + 1 + (j + 1) * columns);
        corners[2] = static_cast<int>(i + 1 + j * columns);
        corners[3] = static_cast<int>(i + j * columns);
    };
    // A textured grid lays its texture coordinates through the quads as a
    // face set's corners (a coordinate per vertex: no point is split).
    std::unique_ptr<QvFaceSetTextureCoordinates> laid;
    if (look.texture && state.textureCoordinates) {
        Vrml97Ints cornerList;
        cornerList.reserve(static_cast<size_t>(5 * (columns - 1) * (rows - 1)));
        for (long j = 0; j + 1 < rows; ++j)
            for (long i = 0; i + 1 < columns; ++i) {
                int corners[4];
                quadCorners(i, j, corners);
                cornerList.insert(cornerList.end(), corners, corners + 4);
                cornerList.push_back(-1);
            }
        laid = Vrml97GridTextureCoordinates(grid, look, state, points, columns, rows, cornerList);
    }
    if (!(laid ? shape.SetPoints(laid->Points(), static_cast<size_t>(laid->PointCount()))
               : shape.SetPoints(points)))
        return;
    const bool withNormals = normalCount > 0 && shape.SetNormals(normals);
    for (long j = 0; j + 1 < rows; ++j)
        for (long i = 0; i + 1 < columns; ++i) {
            const long quad = i + j * (columns - 1);
            int corners[4];
            quadCorners(i, j, corners);
            int cornerNormals[4];
            for (int c = 0; c < 4; ++c) {
                const long n = normalPerVertex ? corners[c] : quad;
                cornerNormals[c] = n < normalCount ? static_cast<int>(n) : -1;
            }
            const float *colour = nullptr;
            float averaged[3];
            if (!colours.Empty()) {
                if (!colourPerVertex) {
                    colour = colours.At(quad);
                } else {
                    ColourMean mean;
                    for (const int corner : corners) mean.Add(colours.At(corner));
                    if (mean.Mean(averaged)) colour = averaged;
                }
            }
            shape.AddPolygon(look.Surface(colour), 4,
                             laid ? laid->CoordIndex() + 5 * quad : corners,
                             withNormals ? cornerNormals : nullptr);
        }
    shape.Finish(look, laid.get());
    WarnBadColour(grid, colours);
}
