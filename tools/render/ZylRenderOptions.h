// The arguments of `zylvrml render`:
//   IN OUT.png [--size WxH] [--view iso|front|back|left|right|top|bottom|file]
//              [--background RRGGBB] [--edges]
//              [--inline | --no-inline] [--inline-root DIR]  (ZylImportOptions.h)
// Options may come before, between or after the two file names, each once
// (the import options applied to `import` as they are met).
#ifndef ZYL_RENDER_OPTIONS_H
#define ZYL_RENDER_OPTIONS_H

#include "ZylImportOptions.h"
#include "ZylOffscreenRenderer.h"
#include "ZylRenderCamera.h"

#include <string>

struct ZylRenderOptions {
    std::string input, output;
    ZylRenderView view = ZylRenderView::Iso;
    ZylRenderSettings settings;
    ZylVrmlImportOptions import = ZylToolImportOptions();

    // False with a message for a missing or unknown argument or a bad value.
    bool Parse(int argc, const char *const *argv, std::string &error);
};

#endif
