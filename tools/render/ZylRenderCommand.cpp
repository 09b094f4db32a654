/*
 * Runs one render from the argument list to the PNG, as a chain of steps in which a failure prints
 * one reason to stderr and returns a nonzero status. The options are parsed, the output and input
 * are checked, the input is imported, the imported root is gathered into a scene, a camera is
 * framed on the scene's box, and the image is rendered and written. The checks that need no import
 * come before it. The import result stays in use after its root is taken, since the camera and the
 * messages still read it.
 */
#include "ZylRenderCommand.h"

#include "Zyl3DBagRep.h"
#include "ZylCommandHelp.h"
#include "ZylImportOptions.h"
#include "ZylInputCheck.h"
#include "ZylMessagePrinter.h"
#include "ZylNumericLocale.h"
#include "ZylOffscreenRenderer.h"
#include "ZylOutputCheck.h"
#include "ZylPngFile.h"
#include "ZylRenderFileCamera.h"
#include "ZylRenderOptions.h"
#include "ZylRenderSceneBuilder.h"
#include "ZylStandardStreams.h"
#include "ZylVrmlImport.h"

#include <cstdio>
#include <string>

namespace {

// Releases the imported root on every way out.
struct RootHolder {
    // Takes over the caller's reference without adding one; a null root is allowed and stands for
    // a failed import.
    explicit RootHolder(Zyl3DBagRep *bag) : root(bag) {}
    ~RootHolder() {
        if (root) root->Release();
    }
    // A copy would release the same root a second time.
    RootHolder(const RootHolder &) = delete;
    RootHolder &operator=(const RootHolder &) = delete;
    Zyl3DBagRep *root;
};

// The file's own camera, or the iso view when it has none it can use.
ZylRenderCamera CameraFor(const ZylRenderOptions &options, const ZylRenderScene &scene,
                          const ZylVrmlImportResult &imported, std::string &viewName) {
    const int width = options.settings.width, height = options.settings.height;
    viewName = ZylRenderCamera::ViewName(options.view);
    // The up axis matters for the standard views only; a camera from the file brings its own up
    // vector.
    if (options.view != ZylRenderView::File)
        return ZylRenderCamera::Framed(options.view, scene.GetBox(), width, height, options.up);
    // The import placed the camera in scene units.
    const ZylRenderFileCamera fileCamera(imported.camera);
    ZylRenderCamera camera;
    // Place fills the camera only when it returns true. It refuses, for example, a perspective
    // angle of 0 or a height that is not above 0, and control then falls through to the iso view.
    if (imported.hasCamera && fileCamera.Place(scene.GetBox(), width, height, camera)) {
        viewName =
            fileCamera.perspective ? "file (perspective camera)" : "file (orthographic camera)";
        return camera;
    }
    fprintf(stderr, "zylvrml render: %s: no usable camera in the file, iso view instead\n",
            options.input.c_str());
    // The name ends up in the closing line of the command, so it must tell the view really drawn,
    // not the one asked for.
    viewName = "iso";
    return ZylRenderCamera::Framed(ZylRenderView::Iso, scene.GetBox(), width, height, options.up);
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
    const bool fromStandardInput = ZylIsStandardStream(options.input);
    const std::string shownInput = fromStandardInput ? kZylStandardInputName : options.input;
    const char *input = shownInput.c_str();
    const ZylOutputCheck output(options.output);
    // An empty string means no objection. This runs before standard input is read or a file is
    // opened for import.
    std::string refusal = output.AgainstInput(options.input);
    if (!refusal.empty()) {
        fprintf(stderr, "zylvrml render: %s: %s; no picture written\n", options.output.c_str(),
                refusal.c_str());
        return 1;
    }
    const bool toStandardOutput = ZylIsStandardStream(options.output);
    // Standard output is exempt, since its name carries no suffix to test.
    if (!toStandardOutput && !ZylOutputCheck::HasSuffix(options.output, ".png")) {
        fprintf(stderr,
                "zylvrml render: %s: pictures are written as PNG only; name the output .png (or "
                "- for standard output)\n",
                options.output.c_str());
        return 1;
    }
    ZylStandardInput standardInput;
    // A negative value means carry on; 0 or above is the exit status to return at once.
    const int unread = standardInput.ReadWhenNamed("render", {options.input});
    if (unread >= 0) return unread;
    // Bytes from standard input are already held by standardInput, so they are checked there; a
    // named file is checked through its path.
    const ZylInputProblem problem = fromStandardInput
                                        ? ZylCheckInputStart(shownInput, standardInput.Bytes())
                                        : ZylCheckInput(options.input);
    if (problem.found) {
        fprintf(stderr, "zylvrml render: %s\n", problem.message.c_str());
        return 1;
    }
    // Asked before the import, so that a long import is not spent on a picture that cannot be
    // stored.
    const std::string unwritable = output.Unwritable();
    if (!unwritable.empty()) {
        fprintf(stderr, "zylvrml render: cannot write %s: %s\n", options.output.c_str(),
                unwritable.c_str());
        return 1;
    }
    // Stays in force until the function returns, so it covers the import, the rendering and the
    // messages.
    ZylNumericLocaleScope locale;
    ZylVrmlImportResult result;
    {
        // The import's messages come with its result, each printed with its file.
        const ZylMessageSinkScope quiet([](const std::string &) {});
        result = fromStandardInput ? ZylImportVrml(standardInput.ImportPath(),
                                                   standardInput.ServingOptions(options.import))
                                   : ZylImportVrml(options.input, options.import);
    }
    // Printed before the root is tested, so a failed import shows its messages too.
    for (const ZylVrmlMessage &message : result.messages)
        if (ZylShowsMessage(message))
            fputs(ZylMessageLine(message, standardInput.Shown(message.file)).c_str(), stderr);
    RootHolder imported(result.TakeRoot());
    // This second check needs the import's result, which the earlier one could not have. Without a
    // root it is skipped, and the failed import is reported further down with its own reason.
    refusal = imported.root ? output.AgainstImport(result, options.input) : "";
    if (!refusal.empty()) {
        fprintf(stderr, "zylvrml render: %s: %s; no picture written\n", options.output.c_str(),
                refusal.c_str());
        return 1;
    }
    if (!imported.root) {
        fprintf(stderr, "zylvrml render: %s: not imported, no picture written (%s)\n", input,
                result.reason.c_str());
        return 1;
    }
    fputs(ZylLeftOutLine("render", input, result).c_str(), stderr);
    ZylRenderScene scene;
    // Filled by Gather and read together with scene.IsEmpty() to tell three cases apart below.
    long long leftOut = 0;
    // The scene is the import's: its colours' alpha bytes are opacities.
    switch (ZylRenderSceneBuilder::Gather(imported.root, options.maxDrawn, scene,
                                          options.walkBudget, &leftOut, true)) {
    case ZylRenderSceneBuilder::Outcome::Gathered:
        break;
    case ZylRenderSceneBuilder::Outcome::TooManyDrawn:
        fprintf(stderr,
                "zylvrml render: %s: scene too large to draw: more than %lld triangles, points "
                "and reps (--max-drawn raises the limit), no picture written\n",
                input, options.maxDrawn);
        return 1;
    case ZylRenderSceneBuilder::Outcome::TooLargeToWalk:
        fprintf(stderr, "zylvrml render: %s: scene too large to walk as drawn\n", input);
        return 1;
    }
    // An empty scene fails only when something was dropped from it. With 3 items left out and
    // nothing else, the status is 1; with 0 left out, a picture of the bare background is written
    // and the status is 0; with 3 left out and others kept, a warning is printed and the rendering
    // goes on.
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
    // Has to follow Gather, because the framing and the depth range come from the scene's box.
    const ZylRenderCamera camera = CameraFor(options, scene, result, viewName);

    ZylRenderImage image;
    ZylOffscreenRenderer renderer;
    // The file is written only after Render has succeeded, and whichever of the two fails leaves
    // its reason in error.
    if (!renderer.Render(scene, camera, options.settings, image, error) ||
        !ZylPngFile::Write(toStandardOutput ? "/dev/stdout" : options.output, image, error)) {
        fprintf(stderr, "zylvrml render: %s\n", error.c_str());
        return 1;
    }
    // Standard output holds the picture then, and nothing else.
    if (toStandardOutput) return 0;
    printf("%s: picture of %s, %d x %d, %s view\n", options.output.c_str(), input, image.width,
           image.height, viewName.c_str());
    // Pushes the line out of the stdio buffer before control goes back to the caller.
    fflush(stdout);
    return 0;
}
