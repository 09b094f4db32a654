// ZylSaveGltf: scenes built with the platform are written as .glb and .gltf,
// checked by the Khronos validator, read back with tinygltf and measured in
// world space against what was built.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "GltfReadBack.h"
#include "GltfValidator.h"
#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "Zyl3DCylinderRep.h"
#include "Zyl3DFaceGP.h"
#include "Zyl3DLineRep.h"
#include "Zyl3DSimpleShapeRep.h"
#include "Zyl4x4Matrix.h"
#include "ZylGraphicMaterial.h"
#include "ZylSampleScene.h"
#include "ZylSurfacicRep.h"
#include "ZylTexturePixelImage.h"
#include "ZylUnicodeString.h"
#include "ZylVertexBuffer.h"
#include "ZylVrml.h"

namespace {

// Checks the glTF exporter by building small scenes in millimetres and comparing what each written
// file draws with figures worked out in metres. A Case pairs a scene builder with its expected
// figures; WriteCheckAndRead builds the scene, saves it as .glb and then .gltf, has each validated
// and measured, and hands back the .glb's model. The table of cases needs only that, while several
// single tests go on to inspect meshes, materials or images in the returned model. The unit,
// failure and locale tests call ZylSaveGltf directly. The ZylVrmlUnit variable and the numeric
// locale are shared by the whole process, so tests that change them must put them back.
constexpr double kPi = 3.14159265358979323846;

std::string Scratch(const std::string &name) { return ScratchDirectory() + "/gltf_" + name; }

// True for a directory as well as a file. A missing parent folder makes stat fail, so it counts as
// absent.
bool Exists(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The reps of a scene, one reference each, released at the end.
struct Scene {
    std::vector<ZylRep *> reps;
    Scene() = default;
    // A copy would hold the same pointers and release each rep a second time.
    Scene(const Scene &) = delete;
    Scene &operator=(const Scene &) = delete;
    // Null entries are allowed because the nothing_to_draw case passes one to the exporter on
    // purpose.
    ~Scene() {
        for (ZylRep *rep : reps)
            if (rep != nullptr) rep->Release();
    }
};

// The bag takes over the caller's reference to each child, so a fresh rep can be passed inline. A
// child that goes into several bags needs an AddRef for each, as in the thousand boxes test.
// Without a matrix the children stay where they are.
Zyl3DBagRep *Bag(std::initializer_list<ZylRep *> children, const Zyl4x4Matrix *matrix = nullptr) {
    Zyl3DBagRep *bag = Zyl3DBagRep::CreateRep();
    if (matrix != nullptr) bag->SetMatrix(*matrix);
    for (ZylRep *child : children) bag->AddChild(child);
    return bag;
}

const float kSquare[] = {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0};

// A 10 x 10 mm planar square with its own vertices (a fan of 4).
ZylSurfacicRep *Square(const float *corners = kSquare) {
    // Fan entries are offsets into the float array, not vertex numbers: corner i starts at float 3
    // * i, hence 0, 3, 6, 9. The second array gives the number of corners in each fan.
    const int fan[] = {0, 3, 6, 9}, four[] = {4};
    ZylSurfacicRep *rep = ZylSurfacicRep::CreateRep();
    rep->AddFace(new Zyl3DPlanarFaceGP(corners, 12, nullptr, nullptr, 0, nullptr, 0, nullptr, fan,
                                       1, four, nullptr, 0, 0, nullptr, nullptr),
                 zyl_sample::Colour(3));
    return rep;
}

// A 10 x 10 mm square on its rep's shared vertex buffer (a fan of 4), with
// one normal per corner.
ZylSurfacicRep *SharedSquare(const float *corners, const float *normals) {
    const int fan[] = {0, 3, 6, 9}, four[] = {4};
    // This constructor counts vertices and normals (4 each), whereas the planar face in Square
    // counts floats (12).
    auto *buffer = new ZylVertexBuffer(corners, 4, normals, 4);
    ZylSurfacicRep *rep = ZylSurfacicRep::CreateRep();
    rep->SetVertexBuffer(buffer);
    // The face brings no coordinates of its own: its fan offsets refer to the same buffer that the
    // rep was given above.
    rep->AddFace(new Zyl3DFaceGP(buffer, nullptr, 0, nullptr, 0, nullptr, fan, 1, four),
                 zyl_sample::Colour(3));
    return rep;
}

ZylRep *Line(float x0, float y0, float z0, float x1, float y1, float z1, unsigned colour) {
    Zyl3DLineRep *line =
        Zyl3DLineRep::CreateRep(ZylMathPointf(x0, y0, z0), ZylMathPointf(x1, y1, z1));
    line->SetGraphicAttributeSet(zyl_sample::Colour(colour));
    return line;
}

// What the square covers once placed by `matrix` (then scaled to metres):
// the figures computed with the platform's own matrix operations.
GltfFigures PlacedSquare(const Zyl4x4Matrix &matrix, const float *corners = kSquare) {
    // Relies on default figures being marked empty, which makes the first corner below set all the
    // bounds.
    GltfFigures f;
    double p[4][3];
    for (int i = 0; i < 4; ++i) {
        float c[3] = {corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]};
        // Bad coordinates become 0 before the matrix is applied; afterwards one NaN would have
        // spread to the other axes. With this rule kBadSquare turns into exactly kSquare, so the
        // exporter is expected to replace them in the same way.
        for (float &v : c)
            if (!std::isfinite(v)) v = 0;
        matrix.multiply(c);
        for (int k = 0; k < 3; ++k) {
            // Millimetres to metres, the unit the exported files are measured in.
            p[i][k] = c[k] * 0.001;
            if (f.empty || p[i][k] < f.low[k]) f.low[k] = p[i][k];
            if (f.empty || p[i][k] > f.high[k]) f.high[k] = p[i][k];
        }
        // Cleared only after all three axes of the first corner are stored. Inside the axis loop,
        // y and z would be compared with bounds not yet set.
        f.empty = false;
    }
    // Half the length of the cross product of two edges, which holds for a triangle in any plane
    // and gives 0 for a flattened one.
    auto area = [&p](int a, int b, int c) {
        double u[3], v[3];
        for (int k = 0; k < 3; ++k) {
            u[k] = p[b][k] - p[a][k];
            v[k] = p[c][k] - p[a][k];
        }
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                             u[0] * v[1] - u[1] * v[0]};
        return 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    };
    // Fixed at two, even when the matrix flattens the square: kSingular leaves a line from (7, 0,
    // 0) to (7, 10, 0) with area 0, and its two triangles must still be in the file.
    f.triangles = 2;
    // The same split as a fan from corner 0. The untransformed square gives 50 + 50 mm², that is
    // 1e-4 m².
    f.area = area(0, 1, 2) + area(0, 2, 3);
    return f;
}

// Bounds in metres, with all counts and measures left at their defaults for Figures or Solids to
// fill in.
GltfFigures Box(double lowX, double lowY, double lowZ, double highX, double highY, double highZ) {
    GltfFigures f;
    f.low[0] = lowX, f.low[1] = lowY, f.low[2] = lowZ;
    f.high[0] = highX, f.high[1] = highY, f.high[2] = highZ;
    f.empty = false;
    return f;
}

// The name serves both as output file name and as test name, so it must be unique and hold only
// letters, digits and underscores.
struct Case {
    const char *name;
    // Called when the test runs, so the static table holds no reps and each run owns the ones it
    // builds.
    std::function<void(Scene &)> build;
    GltfFigures expected;
    double areaTolerance;  // relative
};

// Counts must match exactly. The small absolute terms let an expected 0 pass when the relative
// part of the tolerance vanishes.
void ExpectFigures(const GltfFigures &expected, const GltfFigures &found, double areaTolerance) {
    EXPECT_EQ(expected.triangles, found.triangles);
    EXPECT_NEAR(expected.area, found.area, areaTolerance * expected.area + 1e-12);
    EXPECT_EQ(expected.solidTriangles, found.solidTriangles);
    EXPECT_NEAR(expected.solidArea, found.solidArea, areaTolerance * expected.solidArea + 1e-12);
    EXPECT_EQ(expected.segments, found.segments);
    EXPECT_NEAR(expected.length, found.length, 1e-6 * expected.length + 1e-12);
    EXPECT_EQ(expected.points, found.points);
    EXPECT_EQ(expected.empty, found.empty);
    // The bounds of an empty scene mean nothing; a mismatch in emptiness has already been reported
    // above.
    if (!expected.empty && !found.empty)
        for (int k = 0; k < 3; ++k) {
            // In metres, so 1e-7 is a ten-thousandth of a millimetre. This stays as strict for
            // tessellated solids, whose areas may be 3 % off: their vertices have to reach the
            // extremes along the axes.
            EXPECT_NEAR(expected.low[k], found.low[k], 1e-7) << "axis " << k;
            EXPECT_NEAR(expected.high[k], found.high[k], 1e-7) << "axis " << k;
        }
}

// Writes the scene both ways; each file must pass the validator without an
// error or a warning, measure as expected and hold the same buffer bytes.
// Returns the .glb's model.
tinygltf::Model WriteCheckAndRead(const Case &c) {
    Scene scene;
    c.build(scene);
    tinygltf::Model glb;
    // The .glb goes first because the .gltf pass compares its buffers with the ones kept from it.
    for (int binary = 1; binary >= 0; --binary) {
        SCOPED_TRACE(binary ? "glb" : "gltf");
        const std::string path = Scratch(std::string(c.name) + (binary ? ".glb" : ".gltf"));
        // Removes the file of an earlier run, which could otherwise be read back as if this save
        // had written it.
        std::remove(path.c_str());
        // EXPECT and not ASSERT: the fatal form returns without a value, which a function that
        // returns a model cannot do.
        EXPECT_EQ(0, ZylSaveGltf(scene.reps.data(), static_cast<int>(scene.reps.size()),
                                 ZylUnicodeString(path.c_str()), binary));
        tinygltf::Model model;
        ExpectValidAndLoad(path, model);
        ExpectFigures(c.expected, MeasureGltf(model), c.areaTolerance);
        if (binary) {
            glb = model;
            continue;
        }
        // The .glb's binary chunk and the .gltf's embedded buffer are written
        // by different paths: they must hold the same bytes.
        EXPECT_EQ(glb.buffers.size(), model.buffers.size());
        // Bounded by the shorter list, so that a differing buffer count is reported without
        // reading past the end.
        for (size_t i = 0; i < std::min(glb.buffers.size(), model.buffers.size()); ++i)
            EXPECT_TRUE(glb.buffers[i].data == model.buffers[i].data) << "buffer " << i;
    }
    return glb;
}

// GoogleTest finds this by argument lookup and prints the case's name; without it, it would dump
// the raw bytes of the struct.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class GltfScenes : public ::testing::TestWithParam<Case> {
protected:
    // The expected figures are in metres, so a unit inherited from the caller's environment must
    // not reach the exporter.
    void SetUp() override { unsetenv("ZylVrmlUnit"); }
};

TEST_P(GltfScenes, ValidAndMeasuresAsBuilt) { WriteCheckAndRead(GetParam()); }

// The first three vectors are the images of the x, y and z axes and the last is the translation: a
// turn of 0.5 radians about z, then a move.
const Zyl4x4Matrix kTurnAndMove(ZylMathVectorf(std::cos(0.5f), std::sin(0.5f), 0),
                                ZylMathVectorf(-std::sin(0.5f), std::cos(0.5f), 0),
                                ZylMathVectorf(0, 0, 1), ZylMathVectorf(30, -20, 5));
// Negates x, so the determinant is negative and the winding reverses. The square lands on x from
// -10 to 0 and y from 40 to 50.
const Zyl4x4Matrix kMirror(ZylMathVectorf(-1, 0, 0), ZylMathVectorf(0, 1, 0),
                           ZylMathVectorf(0, 0, 1), ZylMathVectorf(0, 40, 0));
// Shear (x' = x + 0.5 y) then a turn: no translation * rotation * scale.
const Zyl4x4Matrix kShear = Zyl4x4Matrix(ZylMathVectorf(1, 0, 0), ZylMathVectorf(0.5f, 1, 0),
                                         ZylMathVectorf(0, 0, 1), ZylMathVectorf(0, 0, 0)) *
                            kTurnAndMove;
// Flattens everything onto the plane x = 7.
const Zyl4x4Matrix kSingular(ZylMathVectorf(0, 0, 0), ZylMathVectorf(0, 1, 0),
                             ZylMathVectorf(0, 0, 1), ZylMathVectorf(7, 0, 0));
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
const float kBadSquare[] = {0, 0, 0, 10, kNaN, 0, 10, 10, 0, kInf, 10, 0};
// The square lifted by 5 mm, so that the combined box in its case shows both faces: z from 0 to
// 0.005 m.
const float kRaisedSquare[] = {0, 0, 5, 10, 0, 5, 10, 10, 5, 0, 10, 5};
const float kUp[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
// By corner: zero length, length 2, not finite, and one that is already right.
const float kBadNormals[] = {0, 0, 0, 0, 0, 2, kNaN, 0, 1, 0, 0, 1};

// Adds only surface triangles, areas and boxes; segments, points and solid figures stay those of
// the first operand. Neither side may be empty, since its unset bounds would enter the box.
GltfFigures Sum(GltfFigures a, const GltfFigures &b) {
    a.triangles += b.triangles;
    a.area += b.area;
    for (int k = 0; k < 3; ++k) {
        a.low[k] = std::min(a.low[k], b.low[k]);
        a.high[k] = std::max(a.high[k], b.high[k]);
    }
    return a;
}

// Area in m² and length in metres. The box is taken by value, filled in and returned, so calls can
// be nested inside the table.
GltfFigures Figures(long triangles, double area, long segments, double length, long points,
                    GltfFigures box) {
    box.triangles = triangles;
    box.area = area;
    box.segments = segments;
    box.length = length;
    box.points = points;
    return box;
}

// Solids are counted apart from surfaces: the surface triangles and area keep their defaults, so a
// solid measured as a surface fails the case.
GltfFigures Solids(long triangles, double area, GltfFigures box) {
    box.solidTriangles = triangles;
    box.solidArea = area;
    return box;
}

// The expected figures are computed while this table is initialised, so the matrices they use must
// be defined above it. Objects with dynamic initialisation in one source file are set up in the
// order they are defined.
const Case kCases[] = {
    // 13 triangles (a hidden face is still drawn, as in VRML), 2600 mm².
    {"shared_box", [](Scene &s) { s.reps.push_back(zyl_sample::MakeBox()); },
     Figures(13, 2600e-6, 0, 0, 0, Box(-0.01, -0.01, -0.01, 0.01, 0.01, 0.01)), 1e-6},
    // A shared buffer whose data is written as it is, one whose positions and
    // normals need repair (not finite, zero, not of unit length), and one
    // followed by a face with vertices of its own in the same mesh.
    {"shared_square", [](Scene &s) { s.reps.push_back(SharedSquare(kSquare, kUp)); },
     PlacedSquare(Zyl4x4Matrix()), 1e-6},
    {"shared_square_repaired",
     [](Scene &s) { s.reps.push_back(SharedSquare(kBadSquare, kBadNormals)); },
     PlacedSquare(Zyl4x4Matrix(), kBadSquare), 1e-6},
    {"shared_square_and_own_face",
     [](Scene &s) {
         // The second face's fan starts at 0 again because its offsets count within kRaisedSquare,
         // not within the shared buffer. Expected are 4 triangles and 2e-4 m².
         ZylSurfacicRep *rep = SharedSquare(kSquare, kUp);
         const int fan[] = {0, 3, 6, 9}, four[] = {4};
         rep->AddFace(new Zyl3DPlanarFaceGP(kRaisedSquare, 12, nullptr, nullptr, 0, nullptr, 0,
                                            nullptr, fan, 1, four, nullptr, 0, 0, nullptr, nullptr),
                      zyl_sample::Colour(3));
         s.reps.push_back(rep);
     },
     Sum(PlacedSquare(Zyl4x4Matrix()), PlacedSquare(Zyl4x4Matrix(), kRaisedSquare)), 1e-6},
    {"bag_lines_and_points",
     [](Scene &s) {
         // The bag moves everything by 100 mm in x, so the box starts at 0.1 m. The lines measure
         // 50, 10 and 10 mm, 0.07 m in all.
         const Zyl4x4Matrix move(ZylMathVectorf(100, 0, 0));
         Zyl3DPointRep *point = Zyl3DPointRep::CreateRep(ZylMathPointf(0, 5, 0), 1);
         s.reps.push_back(Bag({Line(0, 0, 0, 30, 40, 0, 2), Line(0, 0, 0, 0, 0, 10, 4),
                               Line(0, 0, 0, 10, 0, 0, 2), point},
                              &move));
     },
     Figures(0, 0, 3, 0.07, 1, Box(0.1, 0, 0, 0.13, 0.04, 0.01)), 0},
    // Cylinder r 2 h 10 (48 pi mm²), cone r 3 h 6, sphere r 5, against their
    // smooth areas: the meshes are within 3 %.
    {"solids",
     [](Scene &s) {
         // In mm², the cylinder has 40 pi of side and 8 pi of ends, the cone pi * 3 * (3 + slant)
         // with slant sqrt(3² + 6²), and the sphere 4 pi * 5². The box takes its low x and high z
         // from the cylinder and its other sides from the sphere. The triangle count is 128 + 32 +
         // 960 = 1120.
         s.reps.push_back(
             Bag({Zyl3DCylinderRep::CreateRep(ZylMathPointf(0, 0, 0), ZylMathPointf(0, 0, 10), 2,
                                              nullptr),
                  new Zyl3DSimpleConeRep(ZylMathPointf(20, 0, 0), ZylMathPointf(20, 0, 6), 3, 16),
                  new Zyl3DSimpleSphereRep(ZylMathPointf(40, 0, 0), 5, 32)}));
     },
     Solids(4 * 32 + 2 * 16 + 32 * 30,
            (48 * kPi + kPi * 3 * (3 + std::sqrt(45.0)) + 100 * kPi) * 1e-6,
            Box(-0.002, -0.005, -0.005, 0.045, 0.005, 0.01)),
     0.03},
    // A cylinder rep with two radii is a truncated cone: 4 at the bottom, 2 at the top.
    {"truncated_cone",
     [](Scene &s) {
         // The side measures pi * (4 + 2) * slant with slant sqrt(10² + 2²), and the ends 16 pi +
         // 4 pi, about 255 mm² in total.
         const float top = 2;
         s.reps.push_back(
             Zyl3DCylinderRep::CreateRep(ZylMathPointf(0, 0, 0), ZylMathPointf(0, 0, 10), 4, &top));
     },
     Solids(4 * 32, (kPi * 6 * std::sqrt(104.0) + 20 * kPi) * 1e-6,
            Box(-0.004, -0.004, 0, 0.004, 0.004, 0.01)),
     0.03},
    {"turned_bag", [](Scene &s) { s.reps.push_back(Bag({Square()}, &kTurnAndMove)); },
     PlacedSquare(kTurnAndMove), 1e-5},
    {"mirrored_bag", [](Scene &s) { s.reps.push_back(Bag({Square()}, &kMirror)); },
     PlacedSquare(kMirror), 1e-5},
    {"sheared_bag", [](Scene &s) { s.reps.push_back(Bag({Square()}, &kShear)); },
     PlacedSquare(kShear), 1e-5},
    {"singular_bag", [](Scene &s) { s.reps.push_back(Bag({Square()}, &kSingular)); },
     PlacedSquare(kSingular), 1e-5},
    {"nested_bags",
     [](Scene &s) {
         // The inner matrix applies first and stands on the left of the product, so the sheared
         // square is expected at kShear * kTurnAndMove and the plain one at kTurnAndMove alone.
         s.reps.push_back(Bag({Bag({Square()}, &kShear), Bag({Square()})}, &kTurnAndMove));
     },
     Sum(PlacedSquare(kShear *kTurnAndMove), PlacedSquare(kTurnAndMove)), 1e-5},
    {"level_of_detail_and_lum",
     [](Scene &s) {
         // Only the first level is expected in the file: the sum below has the two squares' 4
         // triangles and nothing of the box's 13.
         Zyl3DLodRep *lod = Zyl3DLodRep::CreateRep();
         lod->AddLevel(Square(), 0.1f);
         lod->AddLevel(zyl_sample::MakeBox(), 1.0f);
         ZylLumRep *lum = ZylLumRep::CreateRep();
         lum->AddPendingChild(Square());
         lum->SetMatrix(kMirror);
         s.reps.push_back(lod);
         s.reps.push_back(lum);
     },
     Sum(PlacedSquare(Zyl4x4Matrix()), PlacedSquare(kMirror)), 1e-5},
    {"non_finite_coordinates", [](Scene &s) { s.reps.push_back(Square(kBadSquare)); },
     PlacedSquare(Zyl4x4Matrix(), kBadSquare), 1e-5},
    {"empty_scene", [](Scene &) {}, GltfFigures(), 0},
    {"nothing_to_draw",
     [](Scene &s) {
         // Each entry draws nothing for its own reason: a null rep, a surface without faces, a rep
         // set to no-show and a bag without children. The save must still succeed and give a valid
         // file.
         ZylSurfacicRep *hidden = Square();
         ZylGraphicAttributeSet set;
         set.SetNoShow(1);
         hidden->SetGraphicAttributeSet(set);
         s.reps.push_back(nullptr);
         s.reps.push_back(Bag({ZylSurfacicRep::CreateRep(), hidden, Bag({})}));
     },
     GltfFigures(), 0},
};

INSTANTIATE_TEST_SUITE_P(Scenes, GltfScenes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             // Names each test after its case instead of its index, so moving a
                             // table entry does not rename the others.
                             return std::string(info.param.name);
                         });

// Counts stored primitives, not drawn ones: a mesh used by several nodes counts once.
int CountLikeMode(const tinygltf::Model &model, int mode) {
    int n = 0;
    for (const auto &mesh : model.meshes)
        for (const auto &p : mesh.primitives) n += p.mode == mode;
    return n;
}

TEST(GltfExport, PartPlacedManyTimesIsStoredOnce) {
    unsetenv("ZylVrmlUnit");
    const Case many{
        "thousand_boxes",
        [](Scene &s) {
            // The creating reference is kept during the loop, which adds one for each bag, and is
            // given back after it. The 1000 bags then hold the only references.
            ZylSurfacicRep *box = zyl_sample::MakeBox();
            Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
            for (int i = 0; i < 1000; ++i) {
                // 40 columns and 25 rows, 30 mm apart. The last box is centred at (1170, 720), and
                // its 10 mm half width gives the expected 1.18 and 0.73 m.
                const Zyl4x4Matrix at(ZylMathVectorf(30.0f * (i % 40), 30.0f * (i / 40), 0));
                box->AddRef();
                root->AddChild(Bag({box}, &at));
            }
            box->Release();
            s.reps.push_back(root);
        },
        Figures(13000, 2600e-3, 0, 0, 0, Box(-0.01, -0.01, -0.01, 1.18, 0.73, 0.01)), 1e-6};
    const tinygltf::Model model = WriteCheckAndRead(many);
    // The figures alone would also pass with a thousand copies of the mesh; this shows that the
    // nodes share one.
    EXPECT_EQ(1u, model.meshes.size());
}

// The sample scene uses every rep family (custom, curve, pipe, wire, level of
// detail, Lum, mirrored placement); its box is placed four times (once
// mirrored, once in the Lum part) and stored once.
TEST(GltfExport, SampleSceneIsValidAndSharesItsBox) {
    unsetenv("ZylVrmlUnit");
    zyl_sample::SampleScene scene;
    zyl_sample::MakeSampleScene(scene);
    const std::string path = Scratch("sample.glb");
    ASSERT_EQ(0, ZylSaveGltf(scene.reps.data(), static_cast<int>(scene.reps.size()),
                             ZylUnicodeString(path.c_str()), 1));
    tinygltf::Model model;
    ExpectValidAndLoad(path, model);
    // Counts the nodes that draw each mesh. Nodes that only group others have a negative mesh
    // index.
    std::vector<int> users(model.meshes.size(), 0);
    for (const auto &node : model.nodes)
        if (node.mesh >= 0) ++users.at(node.mesh);
    // If one placement, such as the mirrored one, got its own copy of the box, the highest count
    // would fall below 4.
    EXPECT_EQ(4, *std::max_element(users.begin(), users.end()));
}

TEST(GltfExport, FaceColoursBecomeOneMaterialEach) {
    unsetenv("ZylVrmlUnit");
    const Case box{
        "box_materials",
        [](Scene &s) {
            // The lines lie inside the box, so they add 3 mm of length without changing the
            // bounds. Two share colour 2 and one has colour 4, which makes two line primitives.
            s.reps.push_back(Bag({zyl_sample::MakeBox(), Line(0, 0, 0, 1, 0, 0, 2),
                                  Line(0, 1, 0, 1, 1, 0, 2), Line(0, 0, 0, 0, 0, 1, 4)}));
        },
        Figures(13, 2600e-6, 3, 0.003, 0, Box(-0.01, -0.01, -0.01, 0.01, 0.01, 0.01)), 1e-6};
    const tinygltf::Model model = WriteCheckAndRead(box);
    // Red (index 2), orange and transparent blue faces; the hidden face keeps
    // the blue in effect before it. The bag's lines: one primitive per colour.
    ASSERT_EQ(3, CountLikeMode(model, TINYGLTF_MODE_TRIANGLES));
    ASSERT_EQ(2, CountLikeMode(model, TINYGLTF_MODE_LINE));
    int blended = 0, unlit = 0;
    for (const auto &mesh : model.meshes)
        for (const auto &p : mesh.primitives) {
            // A primitive without a material has index -1, which at() rejects by throwing, so the
            // test fails instead of reading out of range.
            const tinygltf::Material &m = model.materials.at(p.material);
            const bool isUnlit = m.extensions.count("KHR_materials_unlit") != 0;
            // Holds in both directions: lines must be unlit, and faces must not be.
            EXPECT_EQ(p.mode == TINYGLTF_MODE_LINE, isUnlit);
            EXPECT_FALSE(m.doubleSided) << "the box is a closed solid";
            unlit += isUnlit;
            if (m.alphaMode == "BLEND") {
                ++blended;
                EXPECT_NEAR(0, m.pbrMetallicRoughness.baseColorFactor[0], 1e-6);
                EXPECT_NEAR(128 / 255.0, m.pbrMetallicRoughness.baseColorFactor[1], 1e-6);
                EXPECT_NEAR(1, m.pbrMetallicRoughness.baseColorFactor[2], 1e-6);
            }
        }
    EXPECT_EQ(1, blended);
    EXPECT_EQ(2, unlit);
    // Two materials use the extension, but it may be listed only once.
    ASSERT_EQ(1u, model.extensionsUsed.size());
    EXPECT_EQ("KHR_materials_unlit", model.extensionsUsed[0]);
}

// A textured square: its image as PNG in the buffer (rows turned top down),
// the material's wrapping on the sampler, and the default VRML 1.0 mapping:
// S along X (the longest side; a tie goes to X), T along Y, with glTF's T
// pointing down the image.
TEST(GltfExport, TexturedRepCarriesItsImageAndDefaultMapping) {
    unsetenv("ZylVrmlUnit");
    const Case textured{"textured_square",
                        [](Scene &s) {
                            // 2 x 2 RGB, bottom row first: red, green; then blue, white.
                            const unsigned char pixels[] = {255, 0, 0,   0,   255, 0,
                                                            0,   0, 255, 255, 255, 255};
                            ZylGraphicMaterial *material = new ZylGraphicMaterial;
                            material->SetTextureImage(new ZylTexturePixelImage(2, 2, 2, pixels));
                            material->SetTextureWrapping(0, 0);  // clamp S, repeat T
                            ZylSurfacicRep *square = Square();
                            square->SetGraphicMaterial(material);
                            s.reps.push_back(square);
                        },
                        PlacedSquare(Zyl4x4Matrix()), 1e-5};
    const tinygltf::Model model = WriteCheckAndRead(textured);
    ASSERT_EQ(1u, model.images.size());
    const tinygltf::Image &image = model.images[0];
    EXPECT_EQ("image/png", image.mimeType);
    // The image sits in the file's own buffer, not behind a URI.
    EXPECT_GE(image.bufferView, 0);
    ASSERT_EQ(2, image.width);
    ASSERT_EQ(2, image.height);
    ASSERT_GE(image.component, 3);
    // Of the four pixels only blue has first byte 0 and third byte 255, so these two checks also
    // catch rows left bottom first, columns swapped or channels reversed. The size checks above
    // keep the reads within the image.
    const unsigned char *topLeft = image.image.data();
    EXPECT_EQ(0, topLeft[0]);  // blue: the platform's top row comes first in PNG
    EXPECT_EQ(255, topLeft[2]);
    ASSERT_EQ(1u, model.textures.size());
    const tinygltf::Sampler &sampler = model.samplers.at(model.textures[0].sampler);
    EXPECT_EQ(TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE, sampler.wrapS);
    EXPECT_EQ(TINYGLTF_TEXTURE_WRAP_REPEAT, sampler.wrapT);

    ASSERT_EQ(1u, model.meshes.size());
    const tinygltf::Primitive &p = model.meshes[0].primitives.at(0);
    // Index 0 is the only texture, whose sampler was checked above.
    EXPECT_EQ(0, model.materials.at(p.material).pbrMetallicRoughness.baseColorTexture.index);
    ASSERT_TRUE(p.attributes.count("TEXCOORD_0"));
    const tinygltf::Accessor &uv = model.accessors.at(p.attributes.at("TEXCOORD_0"));
    const tinygltf::Accessor &xyz = model.accessors.at(p.attributes.at("POSITION"));
    ASSERT_EQ(xyz.count, uv.count);
    const auto &uvView = model.bufferViews.at(uv.bufferView);
    const auto &xyzView = model.bufferViews.at(xyz.bufferView);
    // An accessor's data starts at its view's offset plus its own. The loop below then steps by
    // two floats for the texture coordinates and three for the positions, which takes both as
    // tightly packed.
    const float *st = reinterpret_cast<const float *>(model.buffers[0].data.data() +
                                                      uvView.byteOffset + uv.byteOffset);
    const float *v = reinterpret_cast<const float *>(model.buffers[0].data.data() +
                                                     xyzView.byteOffset + xyz.byteOffset);
    for (size_t i = 0; i < xyz.count; ++i) {
        // Dividing by 10 works because the stored positions are still in millimetres; the scale to
        // metres is not in the vertices. Corner (10, 0) should get (1, 1), and corner (0, 10)
        // should get (0, 0), the top left of the image.
        EXPECT_FLOAT_EQ(v[3 * i] / 10.0f, st[2 * i]) << i;
        EXPECT_FLOAT_EQ(1.0f - v[3 * i + 1] / 10.0f, st[2 * i + 1]) << i;
    }
}

TEST(GltfExport, MillimetreUnitKeepsCoordinates) {
    // Must be set before the save. The box then measures 10 and 2600 instead of 0.01 and 2600e-6.
    setenv("ZylVrmlUnit", "mm", 1);
    Scene scene;
    scene.reps.push_back(zyl_sample::MakeBox());
    const std::string path = Scratch("unit_mm.glb");
    ASSERT_EQ(0, ZylSaveGltf(scene.reps.data(), 1, ZylUnicodeString(path.c_str()), 1));
    // Cleared as soon as the file is written: the locale test expects metres and does not clear
    // the variable itself.
    unsetenv("ZylVrmlUnit");
    tinygltf::Model model;
    std::string error;
    ASSERT_TRUE(LoadGltf(path, model, error)) << error;
    const GltfFigures f = MeasureGltf(model);
    EXPECT_NEAR(-10, f.low[0], 1e-5);
    EXPECT_NEAR(10, f.high[2], 1e-5);
    EXPECT_NEAR(2600, f.area, 1e-3);
}

// Nothing is left behind by a failed write: neither the target nor a
// temporary file beside it.
TEST(GltfExport, UnwritableTargetFailsCleanly) {
    Scene scene;
    scene.reps.push_back(zyl_sample::MakeBox());
    // The folder does not exist, and the exporter must report failure, not create it.
    const std::string missingDir = Scratch("no_such_dir/out.glb");
    EXPECT_EQ(1, ZylSaveGltf(scene.reps.data(), 1, ZylUnicodeString(missingDir.c_str()), 1));
    EXPECT_FALSE(Exists(missingDir));

    // A directory where the file should go: it stays, and nothing is left
    // beside it.
    const std::string parent = EmptyScratchFolder("_target_is_dir");
    const std::string dir = parent + "/out.gltf";
    // The directory takes the exact name of the output, so the target cannot be replaced by a file
    // even though its parent is writable.
    mkdir(dir.c_str(), 0755);
    EXPECT_EQ(1, ZylSaveGltf(scene.reps.data(), 1, ZylUnicodeString(dir.c_str()), 0));
    struct stat info;
    ASSERT_EQ(0, stat(dir.c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The parent started out empty, so a leftover temporary file under whatever name would show up
    // in this list.
    EXPECT_EQ(std::vector<std::string>{"out.gltf"}, FolderEntries(parent));

    EXPECT_EQ(1, ZylSaveGltf(scene.reps.data(), 1, ZylUnicodeString(""), 1));
}

TEST(GltfExport, NumericLocaleIsRestored) {
    // This locale writes a decimal comma, which JSON numbers do not allow, so the exporter has to
    // format them independently of it.
    const char *comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (comma == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    // Copied into a string because later setlocale calls may overwrite the text behind the
    // returned pointer. Passing null only asks for the current locale.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    Scene scene;
    scene.reps.push_back(zyl_sample::MakeBox());
    const std::string path = Scratch("locale.gltf");
    // Not fatal, so that the test always gets to the line that sets the locale back to "C".
    EXPECT_EQ(0, ZylSaveGltf(scene.reps.data(), 1, ZylUnicodeString(path.c_str()), 0));
    EXPECT_EQ(before, std::setlocale(LC_NUMERIC, nullptr));
    // A save that fails must restore the locale too, not just one that succeeds.
    EXPECT_EQ(1, ZylSaveGltf(scene.reps.data(), 1, ZylUnicodeString(""), 0));
    EXPECT_EQ(before, std::setlocale(LC_NUMERIC, nullptr));
    // Reset before the file is read, so the comma locale can affect neither the parsing here nor
    // later tests.
    std::setlocale(LC_NUMERIC, "C");
    tinygltf::Model model;
    std::string error;
    ASSERT_TRUE(LoadGltf(path, model, error)) << error;
    EXPECT_NEAR(2600e-6, MeasureGltf(model).area, 1e-9);
}

}  // namespace
