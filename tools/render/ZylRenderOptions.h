// The arguments of `zylvrml render`:
//   IN OUT.png [--size WxH] [--view iso|front|back|left|right|top|bottom|file]
//              [--up y|z] [--aa N] [--background RRGGBB] [--edges]
//              [--max-visits N] [--max-drawn N]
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
    ZylRenderUp up = ZylRenderUp::Y;
    // Supersampled: 2 samples per pixel side unless --aa says otherwise.
    ZylRenderSettings settings = Supersampled(2);
    ZylVrmlImportOptions import = ZylToolImportOptions();
    long long walkBudget = kZylSummaryDefaultBudget;  // --max-visits
    // The most triangles, points, line ends and rep appearances drawn.
    long long maxDrawn = kZylRenderDefaultDrawn;

    static ZylRenderSettings Supersampled(int samples) {
        ZylRenderSettings settings;
        settings.samples = samples;
        return settings;
    }

    // Refused with a message for a missing or unknown argument or a bad
    // value; Help for --help.
    ZylOptionParser::Outcome Parse(int argc, const char *const *argv, std::string &error);
};

#endif
