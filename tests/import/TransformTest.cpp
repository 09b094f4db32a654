// Transformation nodes: the change each makes to the current matrix, and the
// element each records.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ImportTestSupport.h"
#include "QvNode.h"

namespace {

// The current matrix after converting `body` from the identity.
Zyl4x4Matrix MatrixAfter(const char *body, int *lastKind = nullptr) {
    ConversionHarness harness;
    std::unique_ptr<QvNode> tree = ReadTree(body);
    EXPECT_TRUE(tree) << body;
    if (tree) tree->traverse(&harness.state);
    if (lastKind) {
        const QvStateElement *top = harness.state.getTopElement(QvStackTransformation);
        *lastKind = top ? top->kind : -1;
    }
    return *harness.mapping.GetCurrentMatrix();
}

void ExpectMatrix(const Zyl4x4Matrix &expected, const Zyl4x4Matrix &actual) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.GetCoefficients()[i], actual.GetCoefficients()[i], 1e-5f) << i;
}

TEST(Transforms, EachNodeChangesTheMatrixAndRecordsItsKind) {
    int kind = 0;
    ExpectMatrix(Zyl4x4Matrix(ZylMathVectorf(0, 0, -1.5f), ZylMathPointf()),
                 MatrixAfter("Rotation { rotation 0 0 2 1.5 }", &kind));
    EXPECT_EQ(QvKindRotation, kind);

    const float halved[16] = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.5f, 0, 2, 3, 4, 1};
    ExpectMatrix(
        Zyl4x4Matrix(halved),
        MatrixAfter("MatrixTransform { matrix 1 0 0 7  0 2 0 7  0 0 3 7  4 6 8 2 }", &kind));
    EXPECT_EQ(QvKindMatrixTransform, kind);
    ExpectMatrix(Zyl4x4Matrix(), MatrixAfter("MatrixTransform { matrix 2 0 0 0  0 2 0 0  0 0 2 0 "
                                             " 1 1 1 0 }"));

    const float scaled[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 0, 0, 1};
    ExpectMatrix(
        Zyl4x4Matrix(scaled),
        MatrixAfter("Translation { translation 1 0 0 } Scale { scaleFactor 2 3 4 }", &kind));
    EXPECT_EQ(QvKindScale, kind);

    MatrixAfter("Translation { }", &kind);
    EXPECT_EQ(QvKindTranslation, kind);
}

// Transform is T(t) T(c) R(r) R(so) S(s) R(-so) T(-c): a point p goes to
// t + c + r(so(s * so^-1(p - c))).
TEST(Transforms, TransformScalesAboutItsCentreAlongItsOrientation) {
    int kind = 0;
    const Zyl4x4Matrix matrix =
        MatrixAfter("Transform { translation 10 0 0 center 1 1 0 rotation 0 0 1 1.5707963 "
                    "scaleFactor 2 1 1 scaleOrientation 0 0 1 0.7853982 }",
                    &kind);
    EXPECT_EQ(QvKindTransform, kind);
    // p = c + (1, 1, 0): along the scale orientation's x axis (length sqrt 2),
    // scaled to (2, 2, 0), turned a quarter to (-2, 2, 0), moved by c and t.
    float p[3] = {2, 2, 0};
    matrix.multiply(p);
    EXPECT_NEAR(9.0f, p[0], 1e-5f);
    EXPECT_NEAR(3.0f, p[1], 1e-5f);
    EXPECT_NEAR(0.0f, p[2], 1e-5f);
    // The centre itself only moves by t.
    float c[3] = {1, 1, 0};
    matrix.multiply(c);
    EXPECT_NEAR(11.0f, c[0], 1e-5f);
    EXPECT_NEAR(1.0f, c[1], 1e-5f);
}

TEST(Transforms, TransformationsComposeInFileOrder) {
    // The translation applies after the rotation in the node's space: (1, 0, 0)
    // turned a quarter about Z, then moved by (5, 0, 0).
    const Zyl4x4Matrix matrix =
        MatrixAfter("Translation { translation 5 0 0 } Rotation { rotation 0 0 1 1.5707963 }");
    float p[3] = {1, 0, 0};
    matrix.multiply(p);
    EXPECT_NEAR(5.0f, p[0], 1e-5f);
    EXPECT_NEAR(1.0f, p[1], 1e-5f);
}

}  // namespace
