// The glTF of an imported file keeps the file's structure: DEF names on
// nodes and meshes, one mesh for a part used many times, the first camera
// and the lights.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GltfReadBack.h"
#include "GltfValidator.h"
#include "MessageCapture.h"
#include "ScratchPath.h"
#include "ZylUnicodeString.h"
#include "ZylVrmlGltf.h"

namespace {

// Imports `text` (written to a scratch file) and writes it as .gltf with the
// import's extras; false when either step failed.
bool ConvertText(const std::string &name, const std::string &text, tinygltf::Model &model) {
    const std::string base = ScratchDirectory() + "/gltf_structure_" + name;
    FILE *file = std::fopen((base + ".wrl").c_str(), "w");
    if (file == nullptr) return false;
    std::fputs(text.c_str(), file);
    std::fclose(file);
    MessageCapture messages;
    ZylVrmlImportResult imported = ZylImportVrml(base + ".wrl", ZylVrmlImportOptionsFromSettings());
    if (imported.status != ZylVrmlImportStatus::Imported) return false;
    ZylRep *reps[] = {imported.Root()};
    if (ZylSaveGltfImported(reps, 1, ZylUnicodeString((base + ".gltf").c_str()), 0,
                            ZylGltfDefaultNodeLimit, imported) != 0)
        return false;
    return ExpectValidAndLoad(base + ".gltf", model);
}

struct WheelCase {
    const char *name;
    const char *text;
};

// Converts each case and runs `check` on its model.
template <size_t N, class Check>
void ForEachConverted(const WheelCase (&cases)[N], Check check) {
    for (const WheelCase &c : cases) {
        SCOPED_TRACE(c.name);
        tinygltf::Model model;
        ASSERT_TRUE(ConvertText(c.name, c.text, model));
        check(model);
    }
}

int NodesUsing(const tinygltf::Model &model, int mesh) {
    int users = 0;
    for (const tinygltf::Node &node : model.nodes) users += node.mesh == mesh ? 1 : 0;
    return users;
}

TEST(GltfStructure, FourUsesOfOneDefinedPartShareOneNamedMesh) {
    unsetenv("ZylVrmlUnit");
    const WheelCase cases[] = {
        {"wheel10", "#VRML V1.0 ascii\nSeparator {\n"
                    "  DEF Wheel Separator { Cylinder { radius 0.5 height 0.2 } }\n"
                    "  Translation { translation 2 0 0 } USE Wheel\n"
                    "  Translation { translation 0 0 2 } USE Wheel\n"
                    "  Translation { translation -2 0 0 } USE Wheel\n}\n"},
        {"wheel97",
         "#VRML V2.0 utf8\n"
         "DEF Wheel Transform { children Shape { geometry Cylinder { radius 0.5 height 0.2 } } }\n"
         "Transform { translation 2 0 0 children USE Wheel }\n"
         "Transform { translation 2 0 2 children USE Wheel }\n"
         "Transform { translation 0 0 2 children USE Wheel }\n"},
    };
    ForEachConverted(cases, [](const tinygltf::Model &model) {
        ASSERT_EQ(1u, model.meshes.size());
        EXPECT_EQ("Wheel", model.meshes[0].name);
        EXPECT_EQ("cylinder", GltfMeshShape(model.meshes[0]));
        EXPECT_EQ(4, NodesUsing(model, 0));
        // Four places, four solids of the same area.
        const GltfFigures figures = MeasureGltf(model);
        const double oneWheel =
            2 * M_PI * 0.5 * 0.2 + 2 * M_PI * 0.25;  // square metres: the file is in metres
        EXPECT_NEAR(4 * oneWheel, figures.solidArea, 0.05 * 4 * oneWheel);
    });
}

// Reps made anew for each use of a DEF'd shape, at the same place: equal
// copies share one mesh; a copy in another colour does not.
TEST(GltfStructure, EqualCopiesOfOneShapeShareOneMesh) {
    unsetenv("ZylVrmlUnit");
    const WheelCase cases[] = {
        {"copies10", "#VRML V1.0 ascii\nSeparator {\n"
                     "  DEF Wheel Cube { } USE Wheel USE Wheel USE Wheel\n"
                     "  Material { diffuseColor 1 0 0 } USE Wheel\n}\n"},
        {"copies97", "#VRML V2.0 utf8\n"
                     "DEF Wheel Shape { geometry Box { } }\n"
                     "USE Wheel USE Wheel USE Wheel\n"
                     "Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } } "
                     "geometry Box { } }\n"},
    };
    ForEachConverted(cases, [](const tinygltf::Model &model) {
        ASSERT_EQ(2u, model.meshes.size());
        EXPECT_EQ("Wheel", model.meshes[0].name);
        EXPECT_EQ(4, NodesUsing(model, 0));
        EXPECT_EQ(1, NodesUsing(model, 1));
        // Nothing of the dropped copies is left: the validator finds no
        // unused accessor, and five cubes are drawn.
        EXPECT_EQ(5 * 12, MeasureGltf(model).triangles);
    });
}

// The world position of the first node (depth first) for which `carries`
// holds; only node matrices are composed (the frames here need no split).
bool CarrierPosition(const tinygltf::Model &model, int index, std::array<double, 16> parent,
                     bool (*carries)(const tinygltf::Node &), std::array<double, 3> &position) {
    const tinygltf::Node &node = model.nodes.at(static_cast<size_t>(index));
    std::array<double, 16> world = parent;
    if (node.matrix.size() == 16) {
        world = {};
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                for (int k = 0; k < 4; ++k)
                    world[4 * col + row] += parent[4 * k + row] * node.matrix[4 * col + k];
    }
    if (carries(node)) {
        position = {world[12], world[13], world[14]};
        return true;
    }
    for (int child : node.children)
        if (CarrierPosition(model, child, world, carries, position)) return true;
    return false;
}

std::array<double, 3> PositionOf(const tinygltf::Model &model,
                                 bool (*carries)(const tinygltf::Node &)) {
    std::array<double, 3> position{NAN, NAN, NAN};
    const std::array<double, 16> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int root : model.scenes.at(0).nodes)
        if (CarrierPosition(model, root, identity, carries, position)) break;
    return position;
}

TEST(GltfStructure, CameraAndLightsAreWrittenWhereTheFileHasThem) {
    unsetenv("ZylVrmlUnit");
    const WheelCase cases[] = {
        {"viewers10", "#VRML V1.0 ascii\nSeparator {\n"
                      "  Translation { translation 1 0 0 }\n"
                      "  PerspectiveCamera { position 0 1 10 heightAngle 0.6 }\n"
                      "  PointLight { location 1 2 3 color 1 0 0 intensity 0.5 }\n"
                      "  DEF Sun DirectionalLight { direction 0 -1 0 }\n"
                      "  SpotLight { location 0 5 0 direction 0 -1 0 cutOffAngle 0.5 }\n"
                      "  Cube { }\n}\n"},
        {"viewers97",
         "#VRML V2.0 utf8\nTransform { translation 1 0 0 children [\n"
         "  Viewpoint { position 0 1 10 fieldOfView 0.6 }\n"
         "  PointLight { location 1 2 3 color 1 0 0 intensity 0.5 }\n"
         "  DEF Sun DirectionalLight { direction 0 -1 0 }\n"
         "  SpotLight { location 0 5 0 direction 0 -1 0 cutOffAngle 0.5 beamWidth 0.3 }\n"
         "  Shape { geometry Box { } } ] }\n"},
    };
    ForEachConverted(cases, [](const tinygltf::Model &model) {
        ASSERT_EQ(1u, model.cameras.size());
        EXPECT_EQ("perspective", model.cameras[0].type);
        EXPECT_NEAR(0.6, model.cameras[0].perspective.yfov, 1e-6);
        // The camera stands where the file puts it, in metres.
        const std::array<double, 3> camera =
            PositionOf(model, [](const tinygltf::Node &n) { return n.camera == 0; });
        EXPECT_NEAR(1, camera[0], 1e-5);
        EXPECT_NEAR(1, camera[1], 1e-5);
        EXPECT_NEAR(10, camera[2], 1e-5);

        ASSERT_EQ(3u, model.lights.size());
        EXPECT_EQ("point", model.lights[0].type);
        EXPECT_EQ((std::vector<double>{1, 0, 0}), model.lights[0].color);
        EXPECT_NEAR(0.5, model.lights[0].intensity, 1e-6);
        EXPECT_EQ("directional", model.lights[1].type);
        EXPECT_EQ("Sun", model.lights[1].name);
        EXPECT_EQ("spot", model.lights[2].type);
        EXPECT_NEAR(0.5, model.lights[2].spot.outerConeAngle, 1e-6);
        EXPECT_LT(model.lights[2].spot.innerConeAngle, model.lights[2].spot.outerConeAngle);
        const std::array<double, 3> point = PositionOf(model, [](const tinygltf::Node &n) {
            const auto found = n.extensions.find("KHR_lights_punctual");
            return found != n.extensions.end() && found->second.Get("light").GetNumberAsInt() == 0;
        });
        EXPECT_NEAR(2, point[0], 1e-5);
        EXPECT_NEAR(2, point[1], 1e-5);
        EXPECT_NEAR(3, point[2], 1e-5);
    });
}

}  // namespace
