// Line sets, point sets and cylinders, compared byte for byte.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "WriterFixture.h"

namespace {

// Five points as x, y, z triples. Among them are a fraction, a negative and a value large enough
// to be written with an exponent.
const float kPoints[15] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0.5f, -2.5f, 3, 1e6f};

// The points of kPoints as the writer prints them, one per line and in the same order. LineSet
// cuts this text by counting newlines, so the two tables must change together.
const char kPointLines[] =
    "\t\t 0 0 0,\n\t\t 1 0 0,\n\t\t 1 1 0,\n\t\t 0 1 0.5,\n\t\t -2.5 3 1e+06,\n";

// Expected text up to the end of the index list; the caller adds the closing bracket and brace
// where they are not in `indices`. Each find starts after the previous newline, so `end` stops
// behind the last wanted line. pointCount may be at most 5: a sixth find returns npos, and adding
// 1 wraps `end` to 0.
std::string LineSet(int pointCount, const std::string &indices) {
    const std::string lines(kPointLines);
    size_t end = 0;
    for (int i = 0; i < pointCount; ++i) end = lines.find('\n', end) + 1;
    return "Coordinate3 {\n\tpoint\t[\n" + lines.substr(0, end) +
           "\t\t]}\nIndexedLineSet {\n\tcoordIndex\t[" + indices;
}

// Type 0 joins points in pairs, 1 makes one open line, and 2 closes it by repeating index 0. Types
// 3 and -1 still write the points, but with an empty index list.
struct LineCase {
    int points;
    int type;
    const char *indices;
};

class LineTypeTest : public WriterTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTypeTest, WritesTheIndexList) {
    const LineCase &c = GetParam();
    writer->Make3DLineGP(kPoints, c.points, c.type);
    EXPECT_EQ(Take(), LineSet(c.points, c.indices) + "]\n}\n");
}

INSTANTIATE_TEST_SUITE_P(Types, LineTypeTest,
                         ::testing::Values(LineCase{4, 0, "0,1,-1,2,3,-1,"},
                                           LineCase{5, 0, "0,1,-1,2,3,-1,"},  // odd point left out
                                           LineCase{1, 0, ""}, LineCase{4, 1, "0,1,2,3,-1,"},
                                           LineCase{3, 2, "0,1,2,0,-1,"}, LineCase{4, 3, ""},
                                           LineCase{2, -1, ""}));

TEST_F(WriterTest, EdgeFollowsItsOffsets) {
    // Offsets count floats, not points: 6 is the third point, 0 the first and 12 the fifth. The
    // indices written are positions in this list, hence 0,1,2.
    const int offsets[3] = {6, 0, 12};
    writer->Make3DEdgeGP(kPoints, offsets, 3);
    EXPECT_EQ(Take(), "Coordinate3 {\n\tpoint\t[\n\t\t 1 1 0,\n\t\t 0 0 0,\n\t\t -2.5 3 1e+06,\n"
                      "\t\t]}\nIndexedLineSet {\n\tcoordIndex\t[0,1,2,-1]\n}\n");
}

TEST_F(WriterTest, PolylineIsOneOpenLine) {
    writer->Make3DPolyLineGP(kPoints, 5);
    // Unlike the lists of Make3DLineGP, this one has no comma after the final -1.
    EXPECT_EQ(Take(), LineSet(5, "0,1,2,3,4,-1]\n}\n"));
}

TEST_F(WriterTest, MarkersWriteNonFinitePointsAtTheOrigin) {
    // One infinite coordinate sends the whole first point to 0 0 0; its finite 1 and 2 are not
    // kept.
    const float points[6] = {1, std::numeric_limits<float>::infinity(), 2, 0.25f, 0.5f, 0.75f};
    writer->Make3DMarkerGP(points, 2);
    EXPECT_EQ(Take(), "Coordinate3 {\n\tpoint\t[\n\t\t 0 0 0,\n\t\t 0.25 0.5 0.75,\n"
                      "\t\t]}\nPointSet {\n\tstartIndex 0\n\tnumPoints 2\n}\n");
}

TEST_F(WriterTest, MissingDataWritesNothing) {
    const int offsets[2] = {0, 3};
    writer->Make3DEdgeGP(nullptr, offsets, 2);
    writer->Make3DEdgeGP(kPoints, nullptr, 2);
    writer->Make3DEdgeGP(kPoints, offsets, 0);
    // One negative offset drops the whole edge, including the valid point before it.
    const int negative[2] = {0, -3};
    writer->Make3DEdgeGP(kPoints, negative, 2);
    for (int count : {0, -2}) {
        writer->Make3DLineGP(kPoints, count, 1);
        writer->Make3DPolyLineGP(kPoints, count);
        writer->Make3DMarkerGP(kPoints, count);
    }
    writer->Make3DLineGP(nullptr, 3, 1);
    writer->Make3DPolyLineGP(nullptr, 3);
    writer->Make3DMarkerGP(nullptr, 3);
    const float axis[3] = {0, 1, 0};
    writer->Make3DCylinderGP(axis, axis, axis, 1, 1, nullptr);
    writer->Make3DCylinderGP(nullptr, axis, axis, 1, 1, axis);
    // A single check covers all the calls above, as none may leave even a block header.
    EXPECT_EQ(Take(), "");
}

// The rows are `second`, `axis` and `third`, scaled to unit length. The first and third swap when
// the frame is left-handed or when orientation is -1, but not when both hold.
struct CylinderCase {
    const char *name;
    int orientation;
    float axis[3], second[3], third[3];
    const char *rows;
};

class CylinderTest : public WriterTest, public ::testing::WithParamInterface<CylinderCase> {};

TEST_P(CylinderTest, WritesARightHandedFrame) {
    const CylinderCase &c = GetParam();
    writer->orientation = c.orientation;
    const float centre[3] = {5, 5, 5};
    // Height comes before radius here, while the output puts radius first. The centre becomes the
    // matrix's fourth row.
    writer->Make3DCylinderGP(c.axis, c.second, c.third, 10, 3, centre);
    EXPECT_EQ(Take(), std::string("\tMatrixTransform  {\n\tmatrix \t") + c.rows +
                          "\t\t\t5 5 5 1\n\t}\n\tCylinder {\n\t\tradius 3\n\t\theight 10\n\t}\n");
}

INSTANTIATE_TEST_SUITE_P(
    Frames, CylinderTest,
    ::testing::Values(
        // (q, p, r) = (x, 2z, y) is left-handed: the first and third rows swap.
        CylinderCase{"LeftHandedFrame",
                     1,
                     {0, 0, 2},
                     {1, 0, 0},
                     {0, 1, 0},
                     "\t\t\t0 1 0 0\n\t\t\t0 0 1 0\n\t\t\t1 0 0 0\n"},
        CylinderCase{"LeftHandedFrameMirrored",
                     -1,
                     {0, 0, 2},
                     {1, 0, 0},
                     {0, 1, 0},
                     "\t\t\t1 0 0 0\n\t\t\t0 0 1 0\n\t\t\t0 1 0 0\n"},
        // Two equal directions: no handedness (0), which counts as right-handed
        // ("0 or more"), so the rows keep their order, mirrored or not.
        CylinderCase{"DegenerateFrame",
                     1,
                     {1, 0, 0},
                     {1, 0, 0},
                     {0, 0, 1},
                     "\t\t\t1 0 0 0\n\t\t\t1 0 0 0\n\t\t\t0 0 1 0\n"},
        CylinderCase{"DegenerateFrameMirrored",
                     -1,
                     {1, 0, 0},
                     {1, 0, 0},
                     {0, 0, 1},
                     "\t\t\t1 0 0 0\n\t\t\t1 0 0 0\n\t\t\t0 0 1 0\n"},
        CylinderCase{"RightHandedFrame",
                     1,
                     {0, 3, 0},
                     {2, 0, 0},
                     {0, 0, 4},
                     "\t\t\t1 0 0 0\n\t\t\t0 1 0 0\n\t\t\t0 0 1 0\n"},
        CylinderCase{"RightHandedFrameMirrored",
                     -1,
                     {0, 3, 0},
                     {2, 0, 0},
                     {0, 0, 4},
                     "\t\t\t0 0 1 0\n\t\t\t0 1 0 0\n\t\t\t1 0 0 0\n"}),
    [](const ::testing::TestParamInfo<CylinderCase> &info) {
        return std::string(info.param.name);
    });

}  // namespace
