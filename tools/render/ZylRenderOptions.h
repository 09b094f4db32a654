// The arguments of `zylvrml render`:
//   IN OUT.png [--size WxH] [--view iso|front|back|left|right|top|bottom|file]
//              [--background RRGGBB] [--edges] [--max-visits N] [--max-drawn N]
//              [--inline | --no-inline] [--inline-root DIR] [--unit m|mm]
//              (ZylImportOptions.h)
// in the grammar of ZylOptionParser: options before, between or after the
// two file names, each once.
#ifndef ZYL_RENDER_OPTIONS_H
#define ZYL_RENDER_OPTIONS_H

#include "ZylImportOptions.h"
#include "ZylOffscreenRenderer.h"
#include "ZylOptionParser.h"
#include "ZylRenderCamera.h"
#include "ZylRenderSceneBuilder.h"
#include "ZylSceneSummary.h"

#include <string>

struct ZylRenderOptions {
    std::string input, output;
    ZylRenderView view = ZylRenderView::Iso;
    ZylRenderSettings settings;
    ZylVrmlImportOptions import = ZylToolImportOptions();
    long long walkBudget = kZylSummaryDefaultBudget;  // --max-visits
    // The most triangles, points, line ends and rep appearances drawn.
    long long maxDrawn = kZylRenderDefaultDrawn;

    // Refused with a message for a missing or unknown argument or a bad
    // value; Help for --help.
    ZylOptionParser::Outcome Parse(int argc, const char *const *argv, std::string &error);
};

#endif
