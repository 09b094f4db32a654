// IndexedLineSet and PointSet: one line rep per segment of each polyline,
// one point rep per point, placed by the current matrix. They are not lit:
// per polyline (colorPerVertex FALSE) colour k of polyline k, or colorIndex's
// entry k; per vertex the colour of the segment's end point (colorIndex at
// its position, else its coordinate index); without a Color node the
// emissive colour.

#include "QvTraversalState.h"
#include "Vrml97Appearance.h"
#include "Vrml97Fields.h"
#include "Vrml97Geometry.h"
#include "Zyl3DLineRep.h"
#include "ZylGraphicAttributeSet.h"
#include "ZylVisMapping.h"

#include <string>
#include <vector>

namespace {

using namespace Vrml97Fields;

// The symbol the point reps are drawn with.
const int kPointSymbol = 9;

// The shared empty list lets callers hold a reference even when the node is null, as when
// ChildOfType finds none.
const Vrml97Floats &ListOf(const Vrml97Node *node, const char *field) {
    static const Vrml97Floats none;
    return node ? FloatList(*node, field) : none;
}

// The index is not checked here: callers pass 0 up to the number of whole points less one. Point 2
// is read from floats 6, 7 and 8.
ZylMathPointf Placed(const Vrml97Floats &points, long index, const Zyl4x4Matrix &matrix) {
    ZylMathPointf point(points[3 * index], points[3 * index + 1], points[3 * index + 2]);
    matrix.multiply(point);
    return point;
}

// Hands the rep, coloured, to the current bag.
void AddColoured(QvTraversalState &state, ZylRep *rep, ZylRGBA colour) {
    if (!rep) return;
    ZylGraphicAttributeSet set;
    set.SetDefault();
    Vrml97ApplyColour(set, colour, 0);
    rep->SetGraphicAttributeSet(set);
    state.budget.AddChild(*state.mapping, rep);
}

// The colour at `index` of the Color node's list, or null past it.
const float *ColourAt(const Vrml97Floats &colours, long index, bool &bad) {
    // Only whole colours count: 7 floats hold two, so index 2 is already past the end.
    if (index >= 0 && index < static_cast<long>(colours.size() / 3))
        return colours.data() + 3 * index;
    // Set but never cleared, so one flag gathers the bad indices of a whole node for a single
    // warning.
    bad = true;
    return nullptr;
}

// A position outside the list gives -1, which ColourAt then reports as a bad colour.
long Entry(const Vrml97Ints &list, long position) {
    return position >= 0 && position < static_cast<long>(list.size()) ? list[position] : -1;
}

}  // namespace

// Walks coordIndex once, cutting it into runs at each -1, and makes a rep for each pair of
// neighbours in a run. Bad indices are only counted on the way and warned about after the loop, so
// a node with thousands of them posts one message.
void Vrml97ConvertIndexedLineSet(const Vrml97Node &set, const Vrml97Look &look,
                                 QvTraversalState &state) {
    const Zyl4x4Matrix *matrix = state.mapping ? state.mapping->GetCurrentMatrix() : nullptr;
    const Vrml97Floats &points = ListOf(ChildOfType(set, "coord", "Coordinate"), "point");
    const Vrml97Ints &coordIndex = IntList(set, "coordIndex");
    if (!matrix || points.size() < 3 || coordIndex.empty()) return;
    const long pointCount = static_cast<long>(points.size() / 3);
    const Vrml97Floats &colours = ListOf(ChildOfType(set, "color", "Color"), "color");
    const Vrml97Ints &colorIndex = IntList(set, "colorIndex");
    const bool perVertex = Bool(set, "colorPerVertex", true);
    // With less than one whole colour the node counts as uncoloured: the emissive colour is used
    // and no colour warning is posted.
    const bool coloured = colours.size() >= 3;

    long polyline = 0, badSegments = 0, firstBadPoint = 0;
    bool badColour = false;
    const long count = static_cast<long>(coordIndex.size());
    long start = 0;
    // The loop goes one step past the end, so that a last run without a closing -1 is drawn too.
    // With 0 1 2 -1 3 4, i = 3 gives the segments 0-1 and 1-2, and i = 6 gives 3-4.
    for (long i = 0; i <= count && !state.budget.Exceeded(); ++i) {
        if (i < count && coordIndex[i] != -1) continue;
        for (long j = start + 1; j < i; ++j) {
            const long a = coordIndex[j - 1], b = coordIndex[j];
            // Only the segments that touch a bad point are dropped. With 10 points, the run 0 1 99
            // 2 keeps 0-1, loses 1-99 and 99-2, and the warning names point 99 and two segments.
            if (a < 0 || a >= pointCount || b < 0 || b >= pointCount) {
                if (badSegments++ == 0) firstBadPoint = (a < 0 || a >= pointCount) ? a : b;
                continue;
            }
            const float *colour = nullptr;
            // Per vertex, j is the position in coordIndex with the -1 entries counted, so
            // colorIndex must have its separators at the same places.
            if (coloured)
                colour = perVertex
                             ? ColourAt(colours, colorIndex.empty() ? b : Entry(colorIndex, j),
                                        badColour)
                             : ColourAt(colours,
                                        colorIndex.empty() ? polyline : Entry(colorIndex, polyline),
                                        badColour);
            AddColoured(
                state,
                Zyl3DLineRep::CreateRep(Placed(points, a, *matrix), Placed(points, b, *matrix)),
                look.Unlit(colour));
            if (state.budget.Exceeded()) return;
        }
        // An empty run, as between two -1 in a row, does not use up a colour, but a run of one
        // point does although it draws nothing: after 5 -1, the next polyline takes colour 1.
        if (i > start) ++polyline;
        start = i + 1;
    }
    if (badSegments > 0)
        Vrml97Warn(set, "coordIndex names point " + std::to_string(firstBadPoint) + ", past the " +
                            std::to_string(pointCount) + " points (" + std::to_string(badSegments) +
                            " segments left out)");
    if (badColour)
        Vrml97Warn(set, "a colour index lies past the " + std::to_string(colours.size() / 3) +
                            " colours (its segments take the emissive colour)");
}

// Points and colours are paired by position, as no index list is used. With 4 points and 2
// colours, points 2 and 3 get a null colour, so Unlit gives them the emissive one, and one warning
// covers both.
void Vrml97ConvertPointSet(const Vrml97Node &set, const Vrml97Look &look, QvTraversalState &state) {
    const Zyl4x4Matrix *matrix = state.mapping ? state.mapping->GetCurrentMatrix() : nullptr;
    const Vrml97Floats &points = ListOf(ChildOfType(set, "coord", "Coordinate"), "point");
    if (!matrix) return;
    const Vrml97Floats &colours = ListOf(ChildOfType(set, "color", "Color"), "color");
    const bool coloured = colours.size() >= 3;
    bool badColour = false;
    const long count = static_cast<long>(points.size() / 3);
    for (long q = 0; q < count; ++q) {
        const float *colour = coloured ? ColourAt(colours, q, badColour) : nullptr;
        AddColoured(state, Zyl3DPointRep::CreateRep(Placed(points, q, *matrix), kPointSymbol),
                    look.Unlit(colour));
        // Once the rep budget is exceeded the rest is left out, and the colour warning with it.
        if (state.budget.Exceeded()) return;
    }
    if (badColour)
        Vrml97Warn(set, "the " + std::to_string(count) + " points have only " +
                            std::to_string(colours.size() / 3) + " colours");
}
