#include "ZylRenderCommand.h"

#include "Zyl3DBagRep.h"
#include "ZylCommandHelp.h"
#include "ZylInputCheck.h"
#include "ZylNumericLocale.h"
#include "ZylOffscreenRenderer.h"
#include "ZylPngFile.h"
#include "ZylRenderFileCamera.h"
#include "ZylRenderOptions.h"
#include "ZylRenderSceneBuilder.h"
#include "ZylVrmlImport.h"

#include <cstdio>
#include <string>

namespace {

// Releases the imported root on every way out.
struct RootHolder {
    explicit RootHolder(Zyl3DBagRep *bag) : root(bag) {}
    ~RootHolder() {
        if (root) root->Release();
    }
    RootHolder(const RootHolder &) = delete;
    RootHolder &operator=(const RootHolder &) = delete;
    Zyl3DBagRep *root;
};

// The file's own camera, or the iso view when it has none it can use.
ZylRenderCamera CameraFor(const ZylRenderOptions &options, const ZylRenderScene &scene,
                          const ZylVrmlImportResult &imported, std::string &viewName) {
    const int width = options.settings.width, height = options.settings.height;
    viewName = ZylRenderCamera::ViewName(options.view);
    if (options.view != ZylRenderView::File)
        return ZylRenderCamera::Framed(options.view, scene.GetBox(), width, height);
    // The import placed the camera in scene units.
    const ZylRenderFileCamera fileCamera(imported.camera);
    ZylRenderCamera camera;
    if (imported.hasCamera && fileCamera.Place(scene.GetBox(), width, height, camera)) {
        viewName =
            fileCamera.perspective ? "file (perspective camera)" : "file (orthographic camera)";
        return camera;
    }
    fprintf(stderr, "zylvrml render: %s: no usable camera in the file, iso view instead\n",
            options.input.c_str());
    viewName = "iso";
    return ZylRenderCamera::Framed(ZylRenderView::Iso, scene.GetBox(), width, height);
}

}  // namespace

int ZylRunRenderCommand(int argc, const char *const *argv) {
    ZylRenderOptions options;
    std::string error;
    switch (options.Parse(argc, argv, error)) {
    case ZylOptionParser::Outcome::Parsed:
        break;
    case ZylOptionParser::Outcome::Help:
        ZylPrintCommandHelp(*ZylFindCommandHelp("render"), stdout);
        return 0;
    case ZylOptionParser::Outcome::Refused:
        return ZylUsageError("render", error);
    }
    const char *input = options.input.c_str();
    const ZylInputProblem problem = ZylCheckInput(input);
    if (problem.found) {
        fprintf(stderr, "zylvrml render: %s\n", problem.message.c_str());
        return 1;
    }
    ZylNumericLocaleScope locale;
    ZylVrmlImportResult result = ZylImportVrml(input, options.import);
    RootHolder imported(result.TakeRoot());
    if (!imported.root) {
        fprintf(stderr, "zylvrml render: %s: not imported, no picture written (%s)\n", input,
                result.reason.c_str());
        return 1;
    }
    ZylRenderScene scene;
    long long leftOut = 0;
    if (!ZylRenderSceneBuilder::Gather(imported.root, scene, &leftOut)) {
        fprintf(stderr, "zylvrml render: %s: scene too large to walk as drawn\n", input);
        return 1;
    }
    if (leftOut > 0 && scene.IsEmpty()) {
        fprintf(stderr,
                "zylvrml render: %s: nothing finite to draw (%lld vertices, points or solids with "
                "NaN or infinite coordinates), no picture written\n",
                input, leftOut);
        return 1;
    }
    if (leftOut > 0)
        fprintf(stderr,
                "zylvrml render: %s: %lld vertices, points or solids not finite (NaN or infinite "
                "coordinates) left out of the framing\n",
                input, leftOut);
    if (scene.IsEmpty())
        fprintf(stderr,
                "zylvrml render: %s: nothing to draw, the picture shows the background only\n",
                input);
    std::string viewName;
    const ZylRenderCamera camera = CameraFor(options, scene, result, viewName);

    ZylRenderImage image;
    ZylOffscreenRenderer renderer;
    if (!renderer.Render(scene, camera, options.settings, image, error) ||
        !ZylPngFile::Write(options.output, image, error)) {
        fprintf(stderr, "zylvrml render: %s\n", error.c_str());
        return 1;
    }
    printf("%s: picture of %s, %d x %d, %s view\n", options.output.c_str(), input, image.width,
           image.height, viewName.c_str());
    fflush(stdout);
    return 0;
}
