// The file's own viewpoint: the first camera the import found, placed like
// the scene and drawn with its own projection.

#include <gtest/gtest.h>

#include "MessageCapture.h"
#include "RenderTestSupport.h"
#include "ScratchPath.h"
#include "ZylRenderFileCamera.h"
#include "ZylVrmlImport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string WriteFile(const std::string &name, const std::string &text) {
    const std::string path = ScratchPath("_" + name + ".wrl");
    FILE *file = fopen(path.c_str(), "w");
    fputs(("#VRML V1.0 ascii\n" + text).c_str(), file);
    fclose(file);
    return path;
}

// The import of a file with `text`, at `unitScale` scene units per file unit.
ZylVrmlImportResult Import(const std::string &name, const std::string &text,
                           float unitScale = 1.0f) {
    ZylVrmlImportOptions options;
    options.unitScale = unitScale;
    return ZylImportVrml(WriteFile(name, text), options);
}

TEST(FileCamera, FirstCameraInFileOrderIsTaken) {
    ZylVrmlImportResult first = Import(
        "perspective_first", "Group { Separator { Cube {} PerspectiveCamera { position 1 2 3 "
                             "orientation 0 1 0 0.5 heightAngle 0.3 } }\n"
                             "OrthographicCamera { height 5 } }\n");
    ASSERT_TRUE(first.hasCamera);
    EXPECT_TRUE(first.camera.perspective);
    EXPECT_FLOAT_EQ(2, first.camera.position[1]);
    EXPECT_FLOAT_EQ(0.5f, first.camera.angle);
    EXPECT_FLOAT_EQ(0.3f, first.camera.size);

    ZylVrmlImportResult second =
        Import("orthographic_first",
               "Group { Separator { Separator { OrthographicCamera { height 5 } } }\n"
               "PerspectiveCamera { } }\n");
    ASSERT_TRUE(second.hasCamera);
    EXPECT_FALSE(second.camera.perspective);
    EXPECT_FLOAT_EQ(5, second.camera.size);
}

TEST(FileCamera, TransformationsBeforeTheCameraPlaceItAsTheyPlaceShapes) {
    struct Case {
        const char *body;
        Point eye, forward, up;
        float unitScale;
    };
    const Case cases[] = {
        // A Separator ends its transformations, a Group leaves them in force,
        // a Switch its chosen child's; the camera looks along -Z turned by Y.
        {"Group { Separator { Translation { translation 100 0 0 } }\n"
         "Group { Translation { translation 0 0 5 } }\n"
         "Switch { whichChild 0 Rotation { rotation 0 1 0 1.5707963 }\n"
         "  Translation { translation 50 0 0 } }\n"
         "PerspectiveCamera { position 0 0 0 } }\n",
         {0, 0, 5},
         {-1, 0, 0},
         {0, 1, 0},
         1},
        // Transform: T(-c), scale, rotation, T(c), T(t), in this order.
        {"Group { Transform { translation 1 2 3 rotation 0 0 1 1.5707963 scaleFactor 2 2 2 "
         "center 1 0 0 }\nPerspectiveCamera { position 0 0 0 } }\n",
         {2, 0, 3},
         {0, 0, -1},
         {-1, 0, 0},
         1},
        // MatrixTransform rows divided by m[3][3]; the camera's own position follows.
        {"Group { MatrixTransform { matrix 2 0 0 0  0 2 0 0  0 0 2 0  4 6 8 2 }\n"
         "OrthographicCamera { position 1 1 1 } }\n",
         {3, 4, 5},
         {0, 0, -1},
         {0, 1, 0},
         1},
        // A Translation and a Scale, then the unit scale: (1 + 2 * 1) * 1000.
        {"Separator { Translation { translation 1 0 0 } Scale { scaleFactor 2 2 2 }\n"
         "PerspectiveCamera { position 1 0 4 } }\n",
         {3000, 0, 8000},
         {0, 0, -1},
         {0, 1, 0},
         1000},
    };
    ZylRenderBox box;
    const double unit[3] = {1, 1, 1};
    box.Add(unit);
    int index = 0;
    for (const Case &c : cases) {
        const ZylVrmlImportResult imported =
            Import("placed" + std::to_string(index++), c.body, c.unitScale);
        ASSERT_TRUE(imported.hasCamera) << c.body;
        const ZylRenderFileCamera camera(imported.camera);
        ZylRenderCamera placed;
        ASSERT_TRUE(camera.Place(box, 10, 10, placed)) << c.body;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.eye[i], placed.Eye()[i], 1e-5) << c.body << " eye " << i;
            EXPECT_NEAR(c.forward[i], placed.Forward()[i], 1e-5) << c.body << " forward " << i;
            EXPECT_NEAR(c.up[i], placed.Up()[i], 1e-5) << c.body << " up " << i;
        }
    }
}

TEST(FileCamera, FileWithoutCameraOrUnreadableGivesNone) {
    MessageCapture messages;
    EXPECT_FALSE(Import("none", "Separator { Cube {} }\n").hasCamera);
    EXPECT_FALSE(Import("broken", "Separator { PerspectiveCamera { } \n").hasCamera);
    EXPECT_FALSE(ZylImportVrml("/no/such/file.wrl", ZylVrmlImportOptions()).hasCamera);
    EXPECT_NE(std::string::npos, messages.take().find("Expected '}'"));
}

TEST(FileCamera, ValuesThatCannotMakeAViewAreRefused) {
    ZylRenderBox box;
    ZylRenderCamera placed;
    struct Case {
        bool perspective;
        float size;
        float angle;
        bool usable;
    };
    const Case cases[] = {{true, 0.785398f, 0, true},    {true, 0, 0, false},
                          {true, 3.2f, 0, false},        {true, NAN, 0, false},
                          {true, 0.5f, INFINITY, false}, {false, 2, 0, true},
                          {false, 0, 0, false},          {false, -1, 0, false}};
    for (const Case &c : cases) {
        ZylRenderFileCamera camera;
        camera.perspective = c.perspective;
        camera.size = c.size;
        camera.angle = c.angle;
        EXPECT_EQ(c.usable, camera.Place(box, 10, 10, placed))
            << c.perspective << " " << c.size << " " << c.angle;
    }
}

// The drawn height of a 2 x 2 square at the origin, in pixels.
int DrawnHeight(ZylRenderFileCamera camera, const float placement[16], int width, int height) {
    std::copy(placement, placement + 16, camera.placement);
    ZylSurfacicRep *square = SharedFaceRep({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
                                           {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                                           {0, 1, 2, 0, 2, 3}, ExplicitColor(255, 0, 0));
    const ZylRenderScene scene = GatherScene(square);
    ZylRenderCamera placed;
    EXPECT_TRUE(camera.Place(scene.GetBox(), width, height, placed));
    ZylOffscreenRenderer renderer;
    ZylRenderSettings settings;
    settings.width = width, settings.height = height;
    ZylRenderImage image;
    std::string error;
    EXPECT_TRUE(renderer.Render(scene, placed, settings, image, error)) << error;
    square->Release();
    int rows = 0;
    for (int y = 0; y < height; ++y) rows += image.Pixel(width / 2, y)[1] == 0;
    return rows;
}

TEST(FileCamera, PerspectiveAndOrthographicProjectionsFromThePlacedCamera) {
    // The camera sits at z = 1 in the file, which the placement scales by 10.
    const float scaleBy10[16] = {10, 0, 0, 0, 0, 10, 0, 0, 0, 0, 10, 0, 0, 0, 0, 1};
    ZylRenderFileCamera perspective;
    perspective.position[2] = 1;
    perspective.size = 0.785398f;
    // Wide image: the angle is the vertical one.
    EXPECT_NEAR(90.0 / (10 * std::tan(0.785398 / 2)), DrawnHeight(perspective, scaleBy10, 160, 90),
                1.5);
    // Tall image: the angle spans the width, and the square is as many pixels high as wide.
    EXPECT_NEAR(60.0 / (10 * std::tan(0.785398 / 2)), DrawnHeight(perspective, scaleBy10, 60, 160),
                1.5);

    ZylRenderFileCamera orthographic;
    orthographic.perspective = false;
    orthographic.position[2] = 1;
    orthographic.size = 0.4f;  // 4 scene units once scaled: the square fills half the height
    EXPECT_NEAR(45, DrawnHeight(orthographic, scaleBy10, 160, 90), 1.0);
}

TEST(FileCamera, OrientationTurnsTheView) {
    // Looking along -X from +X: the box's +X face (yellow) fills the centre.
    ZylRenderFileCamera camera;
    camera.position[0] = 10, camera.position[2] = 0;
    camera.axis[0] = 0, camera.axis[1] = 1, camera.axis[2] = 0;
    camera.angle = 1.5707963f;
    std::vector<Point> corners;
    ZylSurfacicRep *box = BoxRep(1, 1, 1, corners);
    const ZylRenderScene scene = GatherScene(box);
    ZylRenderCamera placed;
    ASSERT_TRUE(camera.Place(scene.GetBox(), 40, 40, placed));
    ZylOffscreenRenderer renderer;
    ZylRenderSettings settings;
    settings.width = 40, settings.height = 40;
    ZylRenderImage image;
    std::string error;
    ASSERT_TRUE(renderer.Render(scene, placed, settings, image, error)) << error;
    box->Release();
    const unsigned char *centre = image.Pixel(20, 20);
    EXPECT_EQ(200, centre[0]);
    EXPECT_EQ(200, centre[1]);
    EXPECT_EQ(0, centre[2]);
}

}  // namespace
