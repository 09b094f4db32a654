// A face on a shared vertex buffer that takes its connectivity arrays over:
// the same checks as when they are copied, done in place.

#include "Zyl3DFaceGP.h"
#include "ZylVertexBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SharedFaceTakeOver, KeepsUsableTrianglesAndFansOnly) {
    const float vertices[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const float normals[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    auto *buffer = new ZylVertexBuffer(vertices, 4, normals, 4);
    // Offsets are 3 x vertex number: 12 names a fifth vertex, which is missing.
    std::vector<int> triangles = {0, 3, 6, 0, 12, 6, 3, 6, 9};
    std::vector<int> fans = {0, 3, 6, 9, 0, 3, -3, 6, 9, 3, 0};
    std::vector<int> lengths = {4, 3, 2, 5};  // the last runs past the offsets
    auto *face = new Zyl3DFaceGP(buffer, std::move(triangles), std::move(fans), std::move(lengths));
    const int *t = nullptr, *f = nullptr, *l = nullptr;
    int triangleCount = 0, fanCount = 0, vertexFloats = 0;
    face->GetReadOnly(nullptr, nullptr, &vertexFloats, nullptr, nullptr, &t, &triangleCount,
                      nullptr, nullptr, nullptr, &f, &fanCount, &l);
    EXPECT_EQ(12, vertexFloats);
    ASSERT_EQ(2, triangleCount);
    EXPECT_EQ((std::vector<int>{0, 3, 6, 3, 6, 9}), std::vector<int>(t, t + 6));
    ASSERT_EQ(2, fanCount);
    EXPECT_EQ((std::vector<int>{4, 2}), std::vector<int>(l, l + 2));
    EXPECT_EQ((std::vector<int>{0, 3, 6, 9, 6, 9}), std::vector<int>(f, f + 6));
    EXPECT_EQ(4, face->CountTriangles());
    EXPECT_EQ(buffer, face->GetSharedVertexBuffer());
    EXPECT_EQ(2u, buffer->GetRefCount());
    face->Release();
    EXPECT_EQ(1u, buffer->GetRefCount());
    buffer->Release();
}

}  // namespace
