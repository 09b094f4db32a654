// Textures in glTF from imported files: each picture stored once as the file
// it came from (JPEG, PNG) or as PNG (GIF, inline images), the face sets' own
// texture coordinates as TEXCOORD_0, and the colour and alpha rule of the
// drawn layer on the materials. Every file passes the Khronos validator.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "GltfValidator.h"
#include "MessageCapture.h"
#include "PictureFiles.h"
#include "ScratchPath.h"
#include "ZylUnicodeString.h"
#include "ZylVrml.h"
#include "ZylVrmlImport.h"

namespace {

// Imports the file `text` (with the pictures already written beside it) by
// content and writes it as .glb; the model read back.
tinygltf::Model ConvertFile(const std::string &folder, const std::string &text) {
    WriteBytes(folder + "/world.wrl", text);
    ZylVrmlImportOptions options;
    options.unitScale = 1;
    options.texturesByContent = true;
    MessageCapture quiet;
    ZylVrmlImportResult result = ZylImportVrml(folder + "/world.wrl", options);
    EXPECT_EQ(ZylVrmlImportStatus::Imported, result.status) << result.reason;
    EXPECT_EQ("", quiet.take());
    ZylRep *reps[] = {result.Root()};
    const std::string path = folder + "/world.glb";
    EXPECT_EQ(0, ZylSaveGltf(reps, 1, ZylUnicodeString(path.c_str()), 1));
    tinygltf::Model model;
    ExpectValidAndLoad(path, model);
    return model;
}

// A VRML 1.0 file of `body` inside a Separator.
tinygltf::Model Convert(const std::string &folder, const std::string &body) {
    return ConvertFile(folder, "#VRML V1.0 ascii\nSeparator {\n" + body + "}\n");
}

std::string Square(const std::string &texture, const std::string &extra = "", float x = 0) {
    const std::string a = std::to_string(x), b = std::to_string(x + 1);
    return "Separator { " + extra + " Texture2 { " + texture + " } Coordinate3 { point [ " + a +
           " 0 0, " + b + " 0 0, " + b + " 1 0, " + a + " 1 0 ] } " +
           "IndexedFaceSet { coordIndex [ 0, 1, 2, 3 ] } }\n";
}

std::string BufferViewBytes(const tinygltf::Model &model, int view) {
    const tinygltf::BufferView &v = model.bufferViews.at(static_cast<size_t>(view));
    const auto &data = model.buffers.at(static_cast<size_t>(v.buffer)).data;
    return std::string(reinterpret_cast<const char *>(data.data()) + v.byteOffset, v.byteLength);
}

template <class T>
const T *AccessorData(const tinygltf::Model &model, int index) {
    const tinygltf::Accessor &a = model.accessors.at(static_cast<size_t>(index));
    const tinygltf::BufferView &v = model.bufferViews.at(static_cast<size_t>(a.bufferView));
    return reinterpret_cast<const T *>(model.buffers.at(0).data.data() + v.byteOffset +
                                       a.byteOffset);
}

// Per quad (left: centre x < 1, right: x > 1) the texture coordinate of
// each x, y corner.
using CornerCoordinates = std::map<std::pair<int, int>, std::pair<float, float>>;

// Every glTF corner of the one mesh has the coordinate its quad gives that
// corner (T turned: glTF's points down the image); `expected` corners in all.
void ExpectCornerCoordinates(const tinygltf::Model &model, const CornerCoordinates &left,
                             const CornerCoordinates &right, int expected) {
    ASSERT_EQ(1u, model.meshes.size());
    int corners = 0;
    for (const tinygltf::Primitive &p : model.meshes[0].primitives) {
        ASSERT_TRUE(p.attributes.count("TEXCOORD_0"));
        const float *xyz = AccessorData<float>(model, p.attributes.at("POSITION"));
        const float *uv = AccessorData<float>(model, p.attributes.at("TEXCOORD_0"));
        const uint32_t *index = AccessorData<uint32_t>(model, p.indices);
        const size_t count = model.accessors.at(size_t(p.indices)).count;
        ASSERT_EQ(TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                  model.accessors.at(size_t(p.indices)).componentType);
        for (size_t t = 0; t + 2 < count; t += 3) {
            double centre = 0;
            for (int k = 0; k < 3; ++k) centre += xyz[3 * index[t + k]] / 3;
            const auto &quad = centre < 1 ? left : right;
            for (int k = 0; k < 3; ++k) {
                const uint32_t v = index[t + k];
                // The mesh in scene units (the unit scale is on the root node).
                const std::pair<int, int> at{int(std::lround(xyz[3 * v])),
                                             int(std::lround(xyz[3 * v + 1]))};
                ASSERT_TRUE(quad.count(at));
                EXPECT_NEAR(quad.at(at).first, uv[2 * v], 1e-6);
                EXPECT_NEAR(1.0f - quad.at(at).second, uv[2 * v + 1], 1e-6);
                ++corners;
            }
        }
    }
    EXPECT_EQ(expected, corners);
}

// Six shapes and two names of one JPEG file, one PNG and one GIF: three
// images, each once, the JPEG and PNG as their files' bytes.
TEST(GltfTexture, EachPictureIsStoredOnceAsItsFile) {
    const std::string folder = EmptyScratchFolder("_once");
    const std::string jpeg = JpegBytes(8, 8, 3, Filled(8, 8, {200, 40, 40}));
    const std::string png = PngBytes(2, 2, 3, Filled(2, 2, {1, 2, 3}));
    WriteBytes(folder + "/brick.jpg", jpeg);
    WriteBytes(folder + "/t.png", png);
    WriteBytes(folder + "/t.gif", GifBytes(2, 2, {9, 9, 9, 200, 0, 0}, {0, 1, 1, 0}));
    std::string body;
    for (int i = 0; i < 5; ++i) body += Square("filename \"brick.jpg\"", "", float(2 * i));
    body += Square("filename \"./brick.jpg\"", "", 10) + Square("filename \"t.png\"", "", 12) +
            Square("filename \"t.gif\"", "", 14);
    const tinygltf::Model model = Convert(folder, body);
    ASSERT_EQ(3u, model.images.size());
    std::map<std::string, std::string> bytes;
    for (const tinygltf::Image &image : model.images)
        bytes[image.mimeType] += BufferViewBytes(model, image.bufferView);
    EXPECT_EQ(jpeg, bytes["image/jpeg"]);
    ASSERT_EQ(2u, bytes.size());
    // The GIF as PNG, the PNG file as it was.
    EXPECT_GT(bytes["image/png"].size(), png.size());
    EXPECT_NE(std::string::npos, bytes["image/png"].find(png));
    EXPECT_EQ(3u, model.textures.size());
    EXPECT_EQ(1u, model.samplers.size());
    // Same colour, same texture: one material for the seven JPEG shapes.
    std::set<int> jpegMaterials;
    for (const tinygltf::Mesh &mesh : model.meshes)
        for (const tinygltf::Primitive &p : mesh.primitives) {
            const int texture =
                model.materials.at(size_t(p.material)).pbrMetallicRoughness.baseColorTexture.index;
            const int source = model.textures.at(size_t(texture)).source;
            if (model.images.at(size_t(source)).mimeType == "image/jpeg")
                jpegMaterials.insert(p.material);
        }
    EXPECT_EQ(1u, jpegMaterials.size());
}

// Texture2's wrapS and wrapT each reach their own direction of the sampler:
// four squares, one per combination, placed apart along X.
TEST(GltfTexture, WrapInSAndTIsKeptApart) {
    const std::string folder = EmptyScratchFolder("_wrap");
    WriteBytes(folder + "/t.png", PngBytes(2, 2, 3, Filled(2, 2, {10, 20, 30})));
    struct Case {
        const char *wraps;
        int s, t;
    };
    const Case cases[] = {
        {"wrapS REPEAT wrapT REPEAT", TINYGLTF_TEXTURE_WRAP_REPEAT, TINYGLTF_TEXTURE_WRAP_REPEAT},
        {"wrapS CLAMP wrapT REPEAT", TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE,
         TINYGLTF_TEXTURE_WRAP_REPEAT},
        {"wrapS REPEAT wrapT CLAMP", TINYGLTF_TEXTURE_WRAP_REPEAT,
         TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE},
        {"wrapS CLAMP wrapT CLAMP", TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE,
         TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE},
    };
    std::string body;
    for (int i = 0; i < 4; ++i)
        body += Square(std::string("filename \"t.png\" ") + cases[i].wraps, "", float(2 * i));
    const tinygltf::Model model = Convert(folder, body);
    EXPECT_EQ(4u, model.samplers.size());
    // Each square's mesh, told by where it lies, has the sampler of its case.
    int checked = 0;
    for (const tinygltf::Node &node : model.nodes) {
        if (node.mesh < 0) continue;
        const tinygltf::Primitive &p = model.meshes.at(size_t(node.mesh)).primitives.at(0);
        const int x = static_cast<int>(std::floor(
            model.accessors.at(size_t(p.attributes.at("POSITION"))).minValues.at(0) + 0.5));
        ASSERT_TRUE(x >= 0 && x <= 6 && x % 2 == 0) << x;
        const int texture =
            model.materials.at(size_t(p.material)).pbrMetallicRoughness.baseColorTexture.index;
        const tinygltf::Sampler &sampler =
            model.samplers.at(size_t(model.textures.at(size_t(texture)).sampler));
        SCOPED_TRACE(cases[x / 2].wraps);
        EXPECT_EQ(cases[x / 2].s, sampler.wrapS);
        EXPECT_EQ(cases[x / 2].t, sampler.wrapT);
        ++checked;
    }
    EXPECT_EQ(4, checked);
}

// The corners of two quads sharing an edge, each with its own part of the
// image: the shared points carry different coordinates in each quad. Every
// glTF corner has the coordinate the file gives its quad at that point (T
// turned: glTF's points down the image).
TEST(GltfTexture, FaceSetsCarryTheirOwnTextureCoordinates) {
    const std::string folder = EmptyScratchFolder("_coordinates");
    WriteBytes(folder + "/t.png", PngBytes(4, 4, 3, Filled(4, 4, {50, 100, 150})));
    const std::string quads =
        "Texture2 { filename \"t.png\" } "
        "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 2 0 0, 2 1 0 ] } "
        "TextureCoordinate2 { point [ 0.25 0.25, 0.75 0.25, 0.75 0.75, 0.25 0.75, 0 0, 1 0, 1 1, "
        "0 1 ] } ";
    const struct {
        const char *name;
        std::string body;
        CornerCoordinates left, right;
    } cases[] = {
        {"textureCoordIndex",
         quads + "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1, 1, 4, 5, 2, -1 ] "
                 "textureCoordIndex [ 0, 1, 2, 3, -1, 4, 5, 6, 7, -1 ] }",
         {{{0, 0}, {0.25f, 0.25f}},
          {{1, 0}, {0.75f, 0.25f}},
          {{1, 1}, {0.75f, 0.75f}},
          {{0, 1}, {0.25f, 0.75f}}},
         {{{1, 0}, {0, 0}}, {{2, 0}, {1, 0}}, {{2, 1}, {1, 1}}, {{1, 1}, {0, 1}}}},
        // A face naming a point past the list is left out, split points or not.
        {"an index past the points",
         quads + "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1, 1, 4, 5, 2, -1, 0, 1, 6, -1 ] "
                 "textureCoordIndex [ 0, 1, 2, 3, -1, 4, 5, 6, 7, -1, 0, 1, 2, -1 ] }",
         {{{0, 0}, {0.25f, 0.25f}},
          {{1, 0}, {0.75f, 0.25f}},
          {{1, 1}, {0.75f, 0.75f}},
          {{0, 1}, {0.25f, 0.75f}}},
         {{{1, 0}, {0, 0}}, {{2, 0}, {1, 0}}, {{2, 1}, {1, 1}}, {{1, 1}, {0, 1}}}},
        // Without textureCoordIndex a corner takes its point's coordinate.
        {"by point",
         quads + "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1, 1, 4, 5, 2, -1 ] }",
         {{{0, 0}, {0.25f, 0.25f}},
          {{1, 0}, {0.75f, 0.25f}},
          {{1, 1}, {0.75f, 0.75f}},
          {{0, 1}, {0.25f, 0.75f}}},
         {{{1, 0}, {0.75f, 0.25f}}, {{2, 0}, {0, 0}}, {{2, 1}, {1, 0}}, {{1, 1}, {0.75f, 0.75f}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectCornerCoordinates(Convert(folder, c.body), c.left, c.right, 12);
    }
}

// A coloured texture shows its own colours (white factor, the face's alpha);
// a grey one shades the face colour; binary alpha masks, partial alpha blends.
TEST(GltfTexture, MaterialsFollowTheTextureColourAndAlphaRule) {
    const std::string folder = EmptyScratchFolder("_looks");
    WriteBytes(folder + "/rgb.png", PngBytes(2, 1, 3, {10, 20, 30, 40, 50, 60}));
    WriteBytes(folder + "/grey.png", PngBytes(2, 1, 1, {90, 200}));
    WriteBytes(folder + "/cut.png", PngBytes(2, 1, 4, {1, 2, 3, 0, 4, 5, 6, 255}));
    WriteBytes(folder + "/half.png", PngBytes(2, 1, 4, {1, 2, 3, 128, 4, 5, 6, 255}));
    WriteBytes(folder + "/cut.gif", GifBytes(2, 1, {1, 2, 3, 4, 5, 6}, {0, 1}, 0));
    const std::string red = "Material { diffuseColor 1 0 0 }";
    const struct {
        const char *name;
        std::string texture;
        float factor[4];
        const char *alphaMode;
    } cases[] = {
        {"RGB", "filename \"rgb.png\"", {1, 1, 1, 1}, "OPAQUE"},
        {"grey", "filename \"grey.png\"", {1, 0, 0, 1}, "OPAQUE"},
        {"binary alpha", "filename \"cut.png\"", {1, 1, 1, 1}, "MASK"},
        {"partial alpha", "filename \"half.png\"", {1, 1, 1, 1}, "BLEND"},
        {"GIF transparency", "filename \"cut.gif\"", {1, 1, 1, 1}, "MASK"},
        {"inline grey and alpha", "image 2 1 2 0x80FF 0x4010", {1, 0, 0, 1}, "BLEND"},
        {"inline RGB", "image 1 1 3 0x00FF00", {1, 1, 1, 1}, "OPAQUE"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const tinygltf::Model model = Convert(folder, Square(c.texture, red));
        ASSERT_EQ(1u, model.materials.size());
        const tinygltf::Material &m = model.materials[0];
        EXPECT_EQ(c.alphaMode, m.alphaMode);
        ASSERT_EQ(4u, m.pbrMetallicRoughness.baseColorFactor.size());
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(c.factor[k], m.pbrMetallicRoughness.baseColorFactor[size_t(k)], 1e-6) << k;
        EXPECT_EQ(0, m.pbrMetallicRoughness.baseColorTexture.index);
    }
}

// The same for VRML97: texCoord with and without texCoordIndex, and the
// Appearance's TextureTransform moving the coordinates (translated, turned
// about the centre, scaled about the centre).
TEST(GltfTexture, Vrml97FaceSetsCarryTheirTextureCoordinates) {
    const std::string folder = EmptyScratchFolder("_coordinates97");
    WriteBytes(folder + "/t.png", PngBytes(4, 4, 3, Filled(4, 4, {50, 100, 150})));
    const std::string points =
        "coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 2 0 0, 2 1 0 ] } "
        "texCoord TextureCoordinate { point [ 0.25 0.25, 0.75 0.25, 0.75 0.75, "
        "0.25 0.75, 0 0, 1 0, 1 1, 0 1 ] } ";
    auto file = [&](const std::string &transform, const std::string &faces) {
        return "#VRML V2.0 utf8\nShape { appearance Appearance { texture ImageTexture { url "
               "\"t.png\" } " +
               transform + " } geometry IndexedFaceSet { " + points + faces + " } }\n";
    };
    const std::string twoQuads = "coordIndex [ 0, 1, 2, 3, -1, 1, 4, 5, 2, -1 ] ";
    const CornerCoordinates ownLeft{{{0, 0}, {0.25f, 0.25f}},
                                    {{1, 0}, {0.75f, 0.25f}},
                                    {{1, 1}, {0.75f, 0.75f}},
                                    {{0, 1}, {0.25f, 0.75f}}};
    const struct {
        const char *name;
        std::string text;
        CornerCoordinates left, right;
    } cases[] = {
        {"texCoordIndex",
         file("", twoQuads + "texCoordIndex [ 0, 1, 2, 3, -1, 4, 5, 6, 7, -1 ]"),
         ownLeft,
         {{{1, 0}, {0, 0}}, {{2, 0}, {1, 0}}, {{2, 1}, {1, 1}}, {{1, 1}, {0, 1}}}},
        {"by point",
         file("", twoQuads),
         ownLeft,
         {{{1, 0}, {0.75f, 0.25f}}, {{2, 0}, {0, 0}}, {{2, 1}, {1, 0}}, {{1, 1}, {0.75f, 0.75f}}}},
        // (0.25 0.25) + (0.25 0) about (0.5 0.5): (0 -0.25), turned a
        // quarter (0.25 0), scaled (0.5 0), back (1 0.5).
        {"TextureTransform",
         file("textureTransform TextureTransform { translation 0.25 0 center 0.5 0.5 "
              "rotation 1.5707963 scale 2 1 }",
              twoQuads + "texCoordIndex [ 0, 1, 2, 3, -1, 4, 5, 6, 7, -1 ]"),
         {{{0, 0}, {1, 0.5f}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 1}}, {{0, 1}, {0, 0.5f}}},
         {{{1, 0}, {1.5f, 0.25f}},
          {{2, 0}, {1.5f, 1.25f}},
          {{2, 1}, {-0.5f, 1.25f}},
          {{1, 1}, {-0.5f, 0.25f}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectCornerCoordinates(ConvertFile(folder, c.text), c.left, c.right, 12);
    }
}

// An ElevationGrid of 3 x 2 vertices (turned so that its z runs along y):
// by default s runs 0 to 1 along x and t along z; its texCoord gives one
// coordinate a vertex; the TextureTransform applies to either.
TEST(GltfTexture, Vrml97ElevationGridsCarryTheirTextureCoordinates) {
    const std::string folder = EmptyScratchFolder("_grid97");
    WriteBytes(folder + "/t.png", PngBytes(4, 4, 3, Filled(4, 4, {50, 100, 150})));
    auto file = [](const std::string &transform, const std::string &texCoord) {
        return "#VRML V2.0 utf8\nTransform { rotation 1 0 0 -1.5707963 children Shape { "
               "appearance Appearance { texture ImageTexture { url \"t.png\" } " +
               transform +
               " } geometry ElevationGrid { xDimension 3 zDimension 2 height [ 0 0 0 0 0 0 ] " +
               texCoord + " } } }\n";
    };
    const struct {
        const char *name;
        std::string text;
        CornerCoordinates left, right;
    } cases[] = {
        {"default",
         file("", ""),
         {{{0, 0}, {0, 0}}, {{1, 0}, {0.5f, 0}}, {{1, 1}, {0.5f, 1}}, {{0, 1}, {0, 1}}},
         {{{1, 0}, {0.5f, 0}}, {{2, 0}, {1, 0}}, {{2, 1}, {1, 1}}, {{1, 1}, {0.5f, 1}}}},
        {"texCoord and TextureTransform",
         file("textureTransform TextureTransform { translation 0.5 0 }",
              "texCoord TextureCoordinate { point [ 0 0, 0.25 0, 0.75 0, 0 1, 0.25 1, 0.75 1 ] }"),
         {{{0, 0}, {0.5f, 0}}, {{1, 0}, {0.75f, 0}}, {{1, 1}, {0.75f, 1}}, {{0, 1}, {0.5f, 1}}},
         {{{1, 0}, {0.75f, 0}}, {{2, 0}, {1.25f, 0}}, {{2, 1}, {1.25f, 1}}, {{1, 1}, {0.75f, 1}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectCornerCoordinates(ConvertFile(folder, c.text), c.left, c.right, 12);
    }
}

}  // namespace
