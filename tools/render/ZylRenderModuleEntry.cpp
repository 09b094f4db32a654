// The exported entry of the renderer module (zylvrml-render.so): the tool
// opens the module for `zylvrml render` and calls this function, which runs
// the command with the module's own copy of the renderer.
#include "ZylRenderCommand.h"
#include "ZylRenderModule.h"

extern "C" __attribute__((visibility("default"))) int
ZYL_RENDER_MODULE_ENTRY(int argc, const char *const *argv) {
    return ZylRunRenderCommand(argc, argv);
}
