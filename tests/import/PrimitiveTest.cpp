// The four primitives: the Cube's faces, normals, colours and bounding
// sphere, and the placement, radius and colour of cones, cylinders and
// spheres under the current matrix.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ImportTestSupport.h"
#include "QvAttributeConversion.h"
#include "Zyl3DBagRep.h"
#include "Zyl3DCylinderGP.h"
#include "Zyl3DCylinderRep.h"
#include "Zyl3DFaceGP.h"
#include "Zyl3DSimpleShapeRep.h"
#include "ZylSurfacicRep.h"

namespace {

// The one rep of the class in the scene (the test fails when there is not exactly one).
template <class Rep>
const Rep *OnlyRep(const ImportedScene &scene, const char *className) {
    // The class name selects the reps and the template argument only sets the cast, so the two
    // must name the same class at each call.
    const std::vector<DrawnRep> reps = DrawnReps(scene.root(), className);
    // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function that
    // returns void. The null result lets the caller stop with its own ASSERT_NE.
    EXPECT_EQ(1u, reps.size()) << className;
    return reps.size() == 1 ? static_cast<const Rep *>(reps[0].rep) : nullptr;
}

// The expected coordinates come first and the tolerance is absolute, so an expected 0 still
// matches a value with a little rounding noise.
void ExpectPoint(float x, float y, float z, const ZylMathPointf &p) {
    EXPECT_NEAR(x, p.x, 1e-5f);
    EXPECT_NEAR(y, p.y, 1e-5f);
    EXPECT_NEAR(z, p.z, 1e-5f);
}

TEST(Cube, SixFacesWithOutwardNormalsAndFans) {
    ImportedScene scene("Cube { }");
    const auto *cube = OnlyRep<ZylSurfacicRep>(scene, "ZylSurfacicRep");
    ASSERT_NE(nullptr, cube);
    ASSERT_EQ(6, cube->GetFaceCount());
    // The order is part of the contract: +Z, -Z, -X, +X, +Y, -Y. The placement test picks faces 3
    // and 2 by it, and the colour test relies on material i going to face i.
    const float normals[6][3] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0},
                                 {1, 0, 0}, {0, 1, 0},  {0, -1, 0}};
    for (int i = 0; i < 6; ++i) {
        // Adds the face number to each failure message in this pass.
        SCOPED_TRACE(i);
        const Zyl3DFaceGP *face = cube->GetFace(i);
        ASSERT_TRUE(face && face->IsA("Zyl3DPlanarFaceGP"));
        const float *vertices = nullptr, *normal = nullptr;
        // normalFloats starts at -1 so that the 0 expected below can only come from the call.
        int vertexFloats = 0, normalFloats = -1, fanCount = 0, flags = 0;
        const int *fans = nullptr, *fanLengths = nullptr;
        face->GetReadOnly(&flags, &vertices, &vertexFloats, &normal, &normalFloats, nullptr,
                          nullptr, nullptr, nullptr, nullptr, &fans, &fanCount, &fanLengths);
        EXPECT_EQ(21, flags);
        // Four corners of three floats each. It is an ASSERT because the loops below read all
        // twelve.
        ASSERT_EQ(12, vertexFloats);
        EXPECT_EQ(0, normalFloats);  // one normal for the face
        // The pointer gives three floats even though the reported count is 0.
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(normals[i][k], normal[k]);
        // A single fan of four entries covers the square. A fan of n entries makes n - 2
        // triangles, hence the 2 below.
        ASSERT_EQ(1, fanCount);
        EXPECT_EQ(4, fanLengths[0]);
        EXPECT_EQ(2, face->CountTriangles());
        // Every corner at +-1, on the side the normal points to, and the
        // corners counter-clockwise seen from outside.
        for (int v = 0; v < 12; ++v) EXPECT_FLOAT_EQ(1.0f, std::fabs(vertices[v]));
        // Each normal has exactly one non-zero component, and this is its index. For {-1, 0, 0}
        // the axis is 0, and the next loop wants x = -1 at all four corners.
        const int axis = normals[i][0] != 0 ? 0 : (normals[i][1] != 0 ? 1 : 2);
        for (int v = 0; v < 4; ++v) EXPECT_FLOAT_EQ(normals[i][axis], vertices[3 * v + axis]);
        // The edges from corner 0 to corners 1 and 2. Their cross product points to the side from
        // which the corners run counter-clockwise, so its dot product with the outward normal must
        // be positive.
        const ZylMathVectorf a(vertices[3] - vertices[0], vertices[4] - vertices[1],
                               vertices[5] - vertices[2]);
        const ZylMathVectorf b(vertices[6] - vertices[0], vertices[7] - vertices[1],
                               vertices[8] - vertices[2]);
        EXPECT_GT(a.Cross(b).Dot(ZylMathVectorf(normals[i])), 0.0f);
    }
    const Zyl3DBoundingSphere *bound = cube->GetBoundingElement();
    ASSERT_NE(nullptr, bound);
    ExpectPoint(0, 0, 0, bound->GetCenter());
    // The default cube reaches 1 along each axis, so its corners lie sqrt(1 + 1 + 1) from the
    // centre.
    EXPECT_FLOAT_EQ(1.7320508f, bound->GetRadius());
    EXPECT_EQ(0.0f, cube->GetGeomSag());
    EXPECT_EQ(0, currentObjectType);  // a Cube leaves the object type alone
}

TEST(Cube, PlacedByTheCurrentMatrix) {
    // Only the width is given, so height and depth keep their default of 2. The cube then runs
    // from x = -1 to x = 3.
    ImportedScene scene("Translation { translation 1 0 0 } Cube { width 4 }");
    const auto *cube = OnlyRep<ZylSurfacicRep>(scene, "ZylSurfacicRep");
    ASSERT_NE(nullptr, cube);
    ExpectPoint(1, 0, 0, cube->GetBoundingElement()->GetCenter());
    // The half sizes are 2, 1 and 1. The translation moves the centre but adds nothing to the
    // radius.
    EXPECT_FLOAT_EQ(std::sqrt(4.0f + 1.0f + 1.0f), cube->GetBoundingElement()->GetRadius());
    const float *vertices = nullptr;
    // Only the vertex pointer is asked for. One x value is enough, because all corners of an X
    // face share it.
    cube->GetFace(3)->GetReadOnly(nullptr, &vertices, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(3.0f, vertices[0]);  // the +X face
    cube->GetFace(2)->GetReadOnly(nullptr, &vertices, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(-1.0f, vertices[0]);  // the -X face
}

TEST(Cube, FaceColoursFollowTheMaterialBinding) {
    const std::string six =
        "Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1, 1 1 0, 0 1 1, 1 0 1 ] }";
    const std::string two = "Material { diffuseColor [ 1 0 0, 0 1 0 ] }";
    // A colour word holds red in its highest byte, then green and blue, with 0xFF in the lowest
    // byte.
    const unsigned int red = 0xFF0000FFu, green = 0x00FF00FFu, blue = 0x0000FFFFu,
                       yellow = 0xFFFF00FFu, cyan = 0x00FFFFFFu, magenta = 0xFF00FFFFu;
    struct Case {
        std::string body;
        std::vector<unsigned int> faces;
    };
    // Under PER_FACE and PER_PART face i takes material i. With only two materials, faces 2 to 5
    // go back to material 0 and do not repeat the last one. OVERALL and no binding at all use
    // material 0 even when six are given, and without a Material the faces are grey, 0x37 in each
    // channel.
    const Case cases[] = {
        {"MaterialBinding { value PER_FACE } " + six + " Cube { }",
         {red, green, blue, yellow, cyan, magenta}},
        {"MaterialBinding { value PER_PART } " + two + " Cube { }",
         {red, green, red, red, red, red}},
        {"MaterialBinding { value OVERALL } " + six + " Cube { }", {red, red, red, red, red, red}},
        {six + " Cube { }", {red, red, red, red, red, red}},
        {"Cube { }", std::vector<unsigned int>(6, 0x373737FFu)},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        // The running number gives each scene of this test its own suffix.
        ImportedScene scene(c.body, "_" + std::to_string(index++));
        const auto *cube = OnlyRep<ZylSurfacicRep>(scene, "ZylSurfacicRep");
        ASSERT_NE(nullptr, cube);
        for (int i = 0; i < 6; ++i) {
            const ZylGraphicAttributeSet &set = cube->GetFaceAttributeSet(i);
            EXPECT_EQ(c.faces[static_cast<size_t>(i)], set.GetColorWord()) << i;
            EXPECT_EQ(255u, set.GetColorIndex());
            // The faces carry shape type 3 although importing a Cube leaves currentObjectType at
            // 0, as the first test checks.
            EXPECT_EQ(3u, set.GetShapeType());
        }
        // The rep as a whole takes the attributes of face 0, so it is red in the PER_FACE case
        // too.
        EXPECT_EQ(cube->GetFaceAttributeSet(0), cube->GetGraphicAttributeSet());
    }
}

TEST(Solids, ConeAxisFollowsTheMatrixAndRadiusItsScaleFactor) {
    // The scale is uneven on purpose: it stretches the axis by 3, while the radius can only take
    // one factor for all directions. The parts field still gives a whole cone rep with both ends.
    ImportedScene scene("Material { diffuseColor 0 0 1 } Scale { scaleFactor 1 3 1 } "
                        "Cone { height 4 bottomRadius 2 parts BOTTOM }");
    const auto *cone = OnlyRep<Zyl3DSimpleConeRep>(scene, "Zyl3DSimpleConeRep");
    ASSERT_NE(nullptr, cone);
    // The cone is centred on the origin, so a height of 4 puts its ends at y = -2 and 2, and the
    // scale takes them to -6 and 6.
    ExpectPoint(0, -6, 0, cone->GetBottom());
    ExpectPoint(0, 6, 0, cone->GetTop());
    // The factor is the cube root of the matrix's volume scale: 1 * 3 * 1 = 3, so the radius is 2
    // * 1.442, about 2.884.
    EXPECT_FLOAT_EQ(2.0f * std::cbrt(3.0f), cone->GetRadius());
    EXPECT_EQ(16, cone->GetSides());
    EXPECT_EQ(0x0000FFFFu, cone->GetGraphicAttributeSet().GetColorWord());
    EXPECT_EQ(3u, cone->GetGraphicAttributeSet().GetShapeType());
    EXPECT_EQ(3, currentObjectType);
}

TEST(Solids, SphereCentredAtThePlacedOrigin) {
    // The scale stands after the translation and so acts on the sphere first, which leaves the
    // centre at z = 5. In the other order it would be at 10.
    ImportedScene scene("Translation { translation 0 0 5 } Scale { scaleFactor 2 2 2 } "
                        "Sphere { radius 2 }");
    const auto *sphere = OnlyRep<Zyl3DSimpleSphereRep>(scene, "Zyl3DSimpleSphereRep");
    ASSERT_NE(nullptr, sphere);
    ExpectPoint(0, 0, 5, sphere->GetCenter());
    // The volume scale is 8 and its cube root 2, so radius 2 becomes 4.
    EXPECT_FLOAT_EQ(4.0f, sphere->GetRadius());
    EXPECT_EQ(32, sphere->GetSubdivisions());
    EXPECT_EQ(0x373737FFu, sphere->GetGraphicAttributeSet().GetColorWord());
    EXPECT_EQ(3, currentObjectType);
}

TEST(Solids, CylinderBetweenItsPlacedEnds) {
    // The angle is a quarter turn, which takes the cylinder's own Y axis onto the X axis.
    ImportedScene scene("Rotation { rotation 0 0 1 1.5707963 } Cylinder { radius 0.5 height 4 }");
    const auto *cylinder = OnlyRep<Zyl3DCylinderRep>(scene, "Zyl3DCylinderRep");
    ASSERT_NE(nullptr, cylinder);
    // Must hold before radius 0 and GP 0 are read below.
    ASSERT_EQ(1, cylinder->GetRadiusCount());
    EXPECT_FLOAT_EQ(0.5f, cylinder->GetRadius(0));
    // GetGP returns a more general type, so the cast also checks that the geometry really is a
    // cylinder.
    const auto *gp = dynamic_cast<const Zyl3DCylinderGP *>(cylinder->GetGP(0));
    ASSERT_NE(nullptr, gp);
    // Get fills all five outputs, but only the axis and the height are checked.
    float axis[3], second[3], third[3], centre[3], height = 0;
    gp->Get(axis, second, third, height, centre);
    // +Y turned a quarter counter-clockwise about +Z is -X.
    EXPECT_NEAR(-1.0f, axis[0], 1e-6f);
    EXPECT_NEAR(0.0f, axis[1], 1e-6f);
    // A rotation changes no lengths, so the height comes through as written.
    EXPECT_FLOAT_EQ(4.0f, height);
    EXPECT_EQ(3u, cylinder->GetGraphicAttributeSet().GetShapeType());
    EXPECT_EQ(0, currentObjectType);  // a Cylinder leaves the object type alone
    // A negative radius makes no cylinder.
    ImportedScene negative("Cylinder { radius -1 }", "_negative");
    // DrawnReps is used directly because OnlyRep would report a failure when there is no rep.
    EXPECT_TRUE(DrawnReps(negative.root(), "Zyl3DCylinderRep").empty());
}

// Zero scales, zero axes and singular matrices pass on as they are, without
// a NaN in any placement or bounding sphere.
TEST(Solids, DegenerateTransformsGiveNoNaN) {
    // In turn: a scale of zero on all axes, a rotation about a zero axis, a matrix with only its
    // translation row filled, and a Transform that has two zero axes and flattens x and z.
    const char *bodies[] = {
        "Scale { scaleFactor 0 0 0 } Cube { } Cone { } Sphere { } Cylinder { }",
        "Rotation { rotation 0 0 0 1 } Cube { } Cone { } Sphere { } Cylinder { }",
        "MatrixTransform { matrix 0 0 0 0 0 0 0 0 0 0 0 0 1 2 3 1 } Cube { } Cone { } Sphere { }",
        ("Transform { rotation 0 0 0 2 scaleOrientation 0 0 0 1 scaleFactor 0 1 0 } Cube { } "
         "Cone { } Sphere { }"),
    };
    int index = 0;
    for (const char *body : bodies) {
        SCOPED_TRACE(body);
        ImportedScene scene(body, "_" + std::to_string(index++));
        for (const char *className :
             {"ZylSurfacicRep", "Zyl3DSimpleConeRep", "Zyl3DSimpleSphereRep", "Zyl3DCylinderRep"})
            for (const DrawnRep &drawn : DrawnReps(scene.root(), className)) {
                // Zyl3DGeomRep serves as the common base of the four classes, so one check covers
                // them. A class with no rep in the scene just gives an empty loop; this test does
                // not demand that a shape was made.
                const auto *rep = static_cast<const Zyl3DGeomRep *>(drawn.rep);
                // A rep without a bounding sphere is passed over.
                if (const Zyl3DBoundingSphere *bound = rep->GetBoundingElement()) {
                    EXPECT_TRUE(std::isfinite(bound->GetRadius())) << className;
                    // One test covers three coordinates: a NaN or an infinity in any of them makes
                    // the sum non-finite, even when two infinities of opposite sign meet.
                    EXPECT_TRUE(std::isfinite(bound->GetCenter().x + bound->GetCenter().y +
                                              bound->GetCenter().z))
                        << className;
                }
            }
    }
    // A zero axis is no rotation at all.
    ImportedScene scene("Rotation { rotation 0 0 0 1 } Translation { translation 1 2 3 } "
                        "Sphere { }",
                        "_zero_axis");
    // The rotation comes before the translation, so a real turn by 1 radian would have moved the
    // centre away from (1, 2, 3).
    ExpectPoint(1, 2, 3, OnlyRep<Zyl3DSimpleSphereRep>(scene, "Zyl3DSimpleSphereRep")->GetCenter());
}

}  // namespace
