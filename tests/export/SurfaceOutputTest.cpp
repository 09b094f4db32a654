// Vertex blocks, triangle assembly and face sets, compared byte for byte.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "WriterFixture.h"
#include "ZylVrmlFaceTriangles.h"

namespace {

using Triple = std::vector<int>;

std::string IndexLines(const std::vector<Triple> &triples) {
    std::string text;
    for (const Triple &t : triples)
        text += " " + std::to_string(t[0]) + "," + std::to_string(t[1]) + "," +
                std::to_string(t[2]) + ",-1,\n";
    return text;
}

std::string FaceSet(const std::vector<Triple> &coords, const std::vector<Triple> &normals) {
    return "IndexedFaceSet {\n\tcoordIndex [" + IndexLines(coords) + "]\n\tnormalIndex [" +
           IndexLines(normals) + "]\n}";
}

// One step fed to the assembly: 'S'trip, 'F'an, 'T'riangle with a vertex, or
// 'R'eset. Normal indices are the vertex number plus 10, so that a normal
// taken from the wrong corner shows.
struct Step {
    char op;
    int vertex;
};

struct AssemblyCase {
    const char *name;
    std::vector<Step> steps;
    std::vector<Triple> triangles;
};

class AssemblyTest : public WriterTest, public ::testing::WithParamInterface<AssemblyCase> {};

TEST_P(AssemblyTest, WritesTheTrianglesInOrder) {
    const AssemblyCase &c = GetParam();
    const float normals[3] = {0, 0, 1};
    writer->SetEditMode(0);
    ASSERT_EQ(writer->InitGL(nullptr, 0, normals, 36, 8), 1);
    EXPECT_EQ(Take(), "");  // edit mode 0 with rep-wide normals writes no block
    for (const Step &step : c.steps) {
        switch (step.op) {
        case 'S':
            writer->Strip(step.vertex, step.vertex + 10);
            break;
        case 'F':
            writer->Fan(step.vertex, step.vertex + 10);
            break;
        case 'T':
            writer->Triangle(step.vertex, step.vertex + 10);
            break;
        default:
            writer->Reset();
            break;
        }
    }
    writer->Free();
    std::vector<Triple> normalTriples;
    for (Triple t : c.triangles) {
        for (int &v : t) v += 10;
        normalTriples.push_back(t);
    }
    EXPECT_EQ(Take(), FaceSet(c.triangles, normalTriples));
    EXPECT_EQ(writer->coordIndices, nullptr);
    EXPECT_EQ(writer->normalIndices, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, AssemblyTest,
    ::testing::Values(
        AssemblyCase{"StripOfFiveFlipsEverySecond",
                     {{'S', 0}, {'S', 1}, {'S', 2}, {'S', 3}, {'S', 4}, {'R', 0}},
                     {{0, 1, 2}, {1, 3, 2}, {2, 3, 4}}},
        AssemblyCase{"StripOfThree", {{'S', 0}, {'S', 1}, {'S', 2}, {'R', 0}}, {{0, 1, 2}}},
        AssemblyCase{
            "ResetDiscardsAShortStrip",
            {{'S', 0}, {'S', 1}, {'R', 0}, {'S', 5}, {'R', 0}, {'S', 6}, {'S', 7}, {'S', 8}},
            {{6, 7, 8}}},
        AssemblyCase{"FanOfFour",
                     {{'F', 0}, {'F', 1}, {'F', 2}, {'F', 3}, {'R', 0}},
                     {{0, 1, 2}, {0, 2, 3}}},
        AssemblyCase{"SixTriangleCorners",
                     {{'T', 0}, {'T', 1}, {'T', 2}, {'T', 3}, {'T', 4}, {'T', 5}, {'R', 0}},
                     {{0, 1, 2}, {3, 4, 5}}},
        AssemblyCase{"StripFanAndTrianglesOfOneFace",
                     {{'S', 0},
                      {'S', 1},
                      {'S', 2},
                      {'S', 3},
                      {'R', 0},
                      {'F', 4},
                      {'F', 5},
                      {'F', 6},
                      {'F', 7},
                      {'R', 0},
                      {'T', 8},
                      {'T', 9},
                      {'T', 10},
                      {'R', 0}},
                     {{0, 1, 2}, {1, 3, 2}, {4, 5, 6}, {4, 6, 7}, {8, 9, 10}}},
        // A new strip starts with the winding of a fresh strip.
        AssemblyCase{
            "ParityRestartsAfterReset",
            {{'S', 0}, {'S', 1}, {'S', 2}, {'S', 3}, {'R', 0}, {'S', 4}, {'S', 5}, {'S', 6}},
            {{0, 1, 2}, {1, 3, 2}, {4, 5, 6}}}),
    [](const ::testing::TestParamInfo<AssemblyCase> &info) {
        return std::string(info.param.name);
    });

TEST_F(WriterTest, OwnVerticesWithOneNormalUseAnOverallBinding) {
    const float vertices[9] = {0, 0, 0, 1, 0, 0, 0, 1.5f, 0};
    const float normal[3] = {0, 0, 1};
    writer->SetEditMode(1);
    ASSERT_EQ(writer->InitGL(vertices, 9, normal, 0, 1), 1);
    writer->Triangle(0, 0);
    writer->Triangle(1, 0);
    writer->Triangle(2, 0);
    writer->Reset();
    writer->Free();
    EXPECT_EQ(Take(), "Coordinate3 {\n\tpoint\t[\n\t\t 0 0 0,\n\t\t 1 0 0,\n\t\t 0 1.5 0,\n\t\t]}\n"
                      "Normal {\n\tvector\t[\n\t\t0 0 1,\n\t\t]}\n"
                      "NormalBinding { \n value OVERALL \n}\n"
                      "IndexedFaceSet {\n\tcoordIndex [ 0,1,2,-1,\n]\n\tnormalIndex [0,-1]\n}"
                      "NormalBinding { \n value DEFAULT \n}\n");
}

TEST_F(WriterTest, SharedVerticesWithOneNormalWriteItBeforeTheFaceSet) {
    const float normal[3] = {0, 0, -1};
    writer->SetEditMode(0);
    ASSERT_EQ(writer->InitGL(nullptr, 12, normal, 1, 2), 1);
    for (int v : {0, 1, 2, 3}) writer->Fan(v, 0);
    writer->Reset();
    writer->Free();
    EXPECT_EQ(Take(), "Normal {\n\tvector\t[\n\t\t0 0 -1,\n\t\t]}\n" +
                          FaceSet({{0, 1, 2}, {0, 2, 3}}, {{0, 0, 0}, {0, 0, 0}}));
}

TEST_F(WriterTest, VertexLinesWriteNonFiniteValuesAsZero) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Seven floats: the last vertex is written whole, its missing components as 0.
    const float vertices[7] = {inf, 2, 3, 4.25f, nan, -0.5f, 1e-5f};
    const float normals[3] = {-nan, 1, 0.1f};
    writer->SetEditMode(1);
    ASSERT_EQ(writer->InitGL(vertices, 7, normals, 3, 1), 1);
    writer->Free();
    EXPECT_EQ(Take(),
              "Coordinate3 {\n\tpoint\t[\n\t\t0 2 3,\n\t\t 4.25 0 -0.5,\n\t\t 1e-05 0 0,\n\t\t]}\n"
              "Normal {\n\tvector\t[\n\t\t0 1 0.1,\n\t\t]}\n" +
                  FaceSet({}, {}));
}

TEST_F(WriterTest, RepVertexBlockNeedsVertices) {
    const float vertices[6] = {1, 2, 3, 123456, 1234567, 0.0001f};
    const float normals[6] = {0, 0, 1, 0, 1, 0};
    writer->InitGLForRep(vertices, 0, normals, 6);
    EXPECT_EQ(Take(), "");
    writer->InitGLForRep(nullptr, 6, normals, 6);
    EXPECT_EQ(Take(), "");
    writer->InitGLForRep(vertices, 6, normals, 0);
    EXPECT_EQ(Take(),
              "Coordinate3 {\n\tpoint\t[\n\t\t 1 2 3,\n\t\t 123456 1.23457e+06 0.0001,\n\t\t]}\n");
    writer->InitGLForRep(vertices, 3, normals, 6);
    EXPECT_EQ(Take(), "Coordinate3 {\n\tpoint\t[\n\t\t 1 2 3,\n\t\t]}\n"
                      "Normal {\n\tvector\t[\n\t\t0 0 1,\n\t\t0 1 0,\n\t\t]}\n");
}

TEST_F(WriterTest, TrianglesBeyondTheCapacityAreDropped) {
    writer->SetEditMode(0);
    ASSERT_EQ(writer->InitGL(nullptr, 0, nullptr, 30, 1), 1);
    for (int v = 0; v < 5; ++v) writer->Strip(v, v);
    writer->Reset();
    for (int v = 5; v < 8; ++v) writer->Triangle(v, v);
    writer->Free();
    EXPECT_EQ(Take(), FaceSet({{0, 1, 2}}, {{0, 1, 2}}));

    // No capacity at all: no arrays, an empty face set.
    ASSERT_EQ(writer->InitGL(nullptr, 0, nullptr, 30, 0), 1);
    for (int v = 0; v < 3; ++v) writer->Triangle(v, v);
    writer->Free();
    EXPECT_EQ(Take(), FaceSet({}, {}));
}

// Normal indices that are the coordinate indices, or all zero, take no array
// of their own until a triangle breaks the rule; the text is the same.
TEST_F(WriterTest, NormalIndicesFollowingARuleUntilTheyStop) {
    struct Case {
        const char *name;
        std::vector<Triple> coords, normals;
    };
    const std::vector<Case> cases = {
        {"FollowCoords", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
        {"AllZero", {{1, 2, 3}, {4, 5, 6}}, {{0, 0, 0}, {0, 0, 0}}},
        {"FollowThenOwn", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}},
        {"ZeroThenOwn", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}}},
        // (0, 0, 0) both ways reads as following the coordinates; the zeros
        // after it are the face's single normal.
        {"ZeroCornersThenZeros", {{0, 0, 0}, {4, 5, 6}}, {{0, 0, 0}, {0, 0, 0}}},
        {"OwnFromTheStart", {{1, 2, 3}, {4, 5, 6}}, {{3, 2, 1}, {4, 5, 6}}},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(writer->InitGL(nullptr, 0, nullptr, 30, static_cast<int>(c.coords.size())), 1);
        for (std::size_t t = 0; t < c.coords.size(); ++t)
            for (int corner = 0; corner < 3; ++corner)
                writer->Triangle(c.coords[t][corner], c.normals[t][corner]);
        writer->Reset();
        writer->Free();
        EXPECT_EQ(Take(), FaceSet(c.coords, c.normals)) << c.name;
    }
}

// A face's triangles written straight from its arrays (WriteFaceSet) are
// what the assembly and Free write for them: strips of every length (also
// 0, 1, 2 and negative lengths), fans, isolated triangles, offsets that are
// no multiple of 3, each normal rule, and a face large enough to be
// formatted in pieces, of thousands of runs.
TEST_F(WriterTest, FaceSetsFromTheArraysAreTheAssemblysFaceSets) {
    for (const int runs : {7, 40000}) {
        std::vector<int> strips, stripLengths, fans, fanLengths, triangles;
        unsigned seed = 12345;
        auto next = [&seed](unsigned range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 8) % range);
        };
        auto fill = [&](std::vector<int> &offsets, std::vector<int> &lengths) {
            for (int r = 0; r < runs; ++r) {
                const int length = next(8) - 1;  // -1 to 6
                lengths.push_back(length);
                for (int i = 0; i < length; ++i) offsets.push_back(next(300000));
            }
        };
        fill(strips, stripLengths);
        fill(fans, fanLengths);
        for (int i = 0; i < 3 * runs; ++i) triangles.push_back(next(300000));
        const int stripCount = static_cast<int>(stripLengths.size());
        const int fanCount = static_cast<int>(fanLengths.size());
        const int triangleCount = runs;
        const ZylVrmlFaceTriangles face(triangles.data(), triangleCount, strips.data(), stripCount,
                                        stripLengths.data(), fans.data(), fanCount,
                                        fanLengths.data());
        ASSERT_TRUE(face.Usable());
        for (const bool single : {false, true}) {
            auto normalOf = [single](int vertex) { return single ? 0 : vertex; };
            const int capacity = static_cast<int>(face.Count());
            ASSERT_EQ(writer->InitGL(nullptr, 0, nullptr, single ? 1 : 30, capacity), 1);
            const int *offset = strips.data();
            for (int s = 0; s < stripCount; ++s) {
                for (int j = 0; j < stripLengths[s]; ++j, ++offset)
                    writer->Strip(*offset / 3, normalOf(*offset / 3));
                writer->Reset();
            }
            offset = fans.data();
            for (int f = 0; f < fanCount; ++f) {
                for (int j = 0; j < fanLengths[f]; ++j, ++offset)
                    writer->Fan(*offset / 3, normalOf(*offset / 3));
                writer->Reset();
            }
            for (int corner = 0; corner < 3 * triangleCount; ++corner)
                writer->Triangle(triangles[corner] / 3, normalOf(triangles[corner] / 3));
            writer->Reset();
            writer->Free();
            const std::string assembled = Take();
            ASSERT_EQ(writer->InitGL(nullptr, 0, nullptr, single ? 1 : 30, 0), 1);
            writer->WriteFaceSet(face, single);
            // Not EXPECT_EQ: a diff of megabytes would take minutes to print.
            EXPECT_TRUE(Take() == assembled) << runs << " runs, single normal " << single;
        }
    }
    // A negative offset: the assembly's way is the only one.
    const int negative[3] = {0, -3, 6};
    EXPECT_FALSE(
        ZylVrmlFaceTriangles(negative, 1, nullptr, 0, nullptr, nullptr, 0, nullptr).Usable());
}

TEST_F(WriterTest, UnallocatableIndexArraysWriteNothing) {
    const float vertices[3] = {1, 2, 3};
    writer->SetEditMode(1);
    EXPECT_EQ(writer->InitGL(vertices, 3, vertices, 3, -4), 0);
    // 3 * capacity entries would not fit the int counts.
    EXPECT_EQ(writer->InitGL(vertices, 3, vertices, 3, std::numeric_limits<int>::max() / 3 + 1), 0);
    EXPECT_EQ(writer->coordIndices, nullptr);
    EXPECT_EQ(writer->normalIndices, nullptr);
    EXPECT_EQ(Take(), "");
}

TEST_F(WriterTest, AFaceWithoutItsSingleNormalWritesNoNormalBlock) {
    const float vertices[3] = {1, 2, 3};
    writer->SetEditMode(0);
    ASSERT_EQ(writer->InitGL(nullptr, 3, nullptr, 1, 1), 1);
    EXPECT_EQ(Take(), "");
    writer->Free();
    Take();
    writer->SetEditMode(1);
    ASSERT_EQ(writer->InitGL(vertices, 3, nullptr, 0, 1), 1);
    EXPECT_EQ(Take(), "Coordinate3 {\n\tpoint\t[\n\t\t 1 2 3,\n\t\t]}\n"
                      "NormalBinding { \n value OVERALL \n}\n");
    writer->Free();
}

TEST_F(WriterTest, ShapeHints) {
    writer->SetShapeType(ZylUnicodeString("SOLID"));
    EXPECT_EQ(
        Take(),
        "ShapeHints {\nvertexOrdering COUNTERCLOCKWISE\nshapeType SOLID\nfaceType CONVEX\n}\n");
}

// A face set larger than the writer's block buffer goes out whole and in order.
TEST_F(WriterTest, LargeFaceSetIsWrittenCompletely) {
    const int triangles = 20000;
    writer->SetEditMode(0);
    ASSERT_EQ(writer->InitGL(nullptr, 0, nullptr, 3, triangles), 1);
    std::vector<Triple> expected;
    for (int t = 0; t < triangles; ++t) {
        writer->Triangle(3 * t, 0);
        writer->Triangle(3 * t + 1, 0);
        writer->Triangle(3 * t + 2, 0);
        expected.push_back({3 * t, 3 * t + 1, 3 * t + 2});
    }
    writer->Reset();
    writer->Free();
    EXPECT_EQ(Take(), FaceSet(expected, std::vector<Triple>(triangles, Triple{0, 0, 0})));
}

}  // namespace
