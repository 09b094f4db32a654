// An example host program: builds a small scene with the platform and writes
// it to a VRML 1.0 file with ZylSaveVrml, edges included.
//
//   export_scene [file.wrl]      (default: sample.wrl)

#include <cstdio>

#include "ZylSampleScene.h"
#include "ZylUnicodeString.h"
#include "ZylVrml.h"

int main(int argc, char **argv) {
    const char *fileName = argc > 1 ? argv[1] : "sample.wrl";
    zyl_sample::SampleScene scene;
    zyl_sample::MakeSampleScene(scene);

    if (ZylSaveVrml(scene.reps.data(), static_cast<int>(scene.reps.size()), scene.viewer,
                    ZylUnicodeString(fileName), 1) != 0) {
        std::fprintf(stderr, "export_scene: could not write %s\n", fileName);
        return 1;
    }
    std::printf("export_scene: wrote %s\n", fileName);
    return 0;
}
