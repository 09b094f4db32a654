// The renderer behind `zylvrml render` is a module of its own
// (zylvrml-render.so, tools/render/), opened only when that command runs: it
// brings Mesa's offscreen OpenGL with LLVM and the rest, which every other
// command would otherwise load and map at start for nothing.
#ifndef ZYL_RENDER_MODULE_H
#define ZYL_RENDER_MODULE_H

// The module's one exported function: ZylRunRenderCommand behind a C name,
// looked up by the tool with dlsym.
#define ZYL_RENDER_MODULE_ENTRY ZylRenderModuleRun
#define ZYL_RENDER_MODULE_ENTRY_NAME "ZylRenderModuleRun"
using ZylRenderModuleEntry = int (*)(int argc, const char *const *argv);

// argv[0] is the first argument after "render". Opens the module from its
// fixed place next to the running executable and runs the command there;
// returns its exit status, or 1 with a line on standard error when the
// module cannot be opened (a help request is still answered then).
int ZylRunRenderModule(int argc, const char *const *argv);

#endif
