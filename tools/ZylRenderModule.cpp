#include "ZylRenderModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ZylCommandHelp.h"

namespace {

// The folder of the running executable (symbolic links resolved, as the run
// path's $ORIGIN is), with its trailing slash; empty when unknown.
std::string ExecutableFolder() {
    std::vector<char> path(4096);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) return std::string();
        if (static_cast<size_t>(length) < path.size()) {
            const std::string executable(path.data(), static_cast<size_t>(length));
            const size_t slash = executable.rfind('/');
            return slash == std::string::npos ? std::string() : executable.substr(0, slash + 1);
        }
        path.resize(path.size() * 2);
    }
}

// The places the module may be, relative to the executable's folder: beside
// it in the build tree, under the library folder once installed. Never a
// name from the environment or the command line.
const char *const kModulePlaces[] = {"zylvrml-render.so", ZYL_RENDER_MODULE_INSTALLED};

// Whether the arguments ask for the command's help: "--help" or "-h"
// anywhere before a "--" (the command's own option parser is in the module
// that could not be opened).
bool AsksForHelp(int argc, const char *const *argv) {
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") return false;
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

int NotInstalled(int argc, const char *const *argv, const std::string &why) {
    if (AsksForHelp(argc, argv)) {
        ZylPrintCommandHelp(*ZylFindCommandHelp("render"), stdout);
        return 0;
    }
    fprintf(stderr, "zylvrml render: the renderer is not installed: %s\n", why.c_str());
    return 1;
}

}  // namespace

int ZylRunRenderModule(int argc, const char *const *argv) {
    const std::string folder = ExecutableFolder();
    if (folder.empty()) return NotInstalled(argc, argv, "cannot find the zylvrml executable");
    // The first place that holds a file is the one opened (its failure is
    // the one reported); with none, the installed place says what is missing.
    std::string module;
    for (const char *place : kModulePlaces) {
        module = folder + place;
        if (access(module.c_str(), F_OK) == 0) break;
    }
    // Kept open until the process ends: Mesa is not made to be unloaded.
    void *handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return NotInstalled(argc, argv, dlerror());
    auto entry =
        reinterpret_cast<ZylRenderModuleEntry>(dlsym(handle, ZYL_RENDER_MODULE_ENTRY_NAME));
    if (!entry) return NotInstalled(argc, argv, dlerror());
    return entry(argc, argv);
}
