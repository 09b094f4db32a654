#include "ZylInfoCommand.h"

#include "Zyl3DBagRep.h"
#include "ZylCommandHelp.h"
#include "ZylImportOptions.h"
#include "ZylInputCheck.h"
#include "ZylMessagePrinter.h"
#include "ZylProgressLine.h"
#include "ZylRepWalk.h"
#include "ZylSceneSummary.h"
#include "ZylStandardStreams.h"
#include "ZylVrml.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct InfoOptions {
    bool json = false;
    bool tree = false;
    long long budget = kZylSummaryDefaultBudget;
    ZylVrmlImportOptions import = ZylToolImportOptions();
    std::vector<std::string> files;
};

// The length of the valid UTF-8 sequence at p (1 to 4), or 0.
int Utf8Length(const unsigned char *p) {
    // Lead bytes and the smallest code of each length (longer forms of a
    // smaller code are not UTF-8).
    int length;
    if (p[0] >= 0xc2 && p[0] <= 0xdf)
        length = 2;
    else if ((p[0] & 0xf0) == 0xe0)
        length = 3;
    else if (p[0] >= 0xf0 && p[0] <= 0xf4)
        length = 4;
    else
        return 0;
    const unsigned lowest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    unsigned code = p[0] & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xc0) != 0x80) return 0;  // the NUL ends a sequence too
        code = (code << 6) | (p[i] & 0x3f);
    }
    if (code < lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

// A JSON string of any bytes: control characters escaped, and bytes that
// are not UTF-8 (a file name may hold any) as the replacement character,
// so that every line is valid JSON.
std::string JsonString(const char *text) {
    std::string out = "\"";
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c; ++c) {
        if (*c == '"' || *c == '\\') {
            out += '\\';
            out += static_cast<char>(*c);
        } else if (*c < 0x20 || *c == 0x7f) {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\u%04x", *c);
            out += escaped;
        } else if (*c < 0x80) {
            out += static_cast<char>(*c);
        } else if (const int length = Utf8Length(c)) {
            out.append(reinterpret_cast<const char *>(c), static_cast<size_t>(length));
            c += length - 1;
        } else {
            out += "\\ufffd";
        }
    }
    return out + "\"";
}

// A figure as JSON has it: JSON has no NaN or infinity, so such a figure
// is null.
std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// One file's import as the lines report it.
struct ImportOutcome {
    bool imported = false;
    std::string error;  // why not, when not imported
    int inlinedFiles = 0;
    long textures = 0;                    // distinct texture images read
    std::map<std::string, long> skipped;  // what the import left out
    long warnings = 0;
};

// The keys that follow the figures: what the import used and left out.
void PrintJsonReport(const ImportOutcome &outcome) {
    if (outcome.imported)
        printf(", \"textures\": %ld", outcome.textures);
    else
        printf(", \"textures\": null");
    printf(", \"skipped\": {");
    const char *separator = "";
    for (const auto &each : outcome.skipped) {
        printf("%s%s: %ld", separator, JsonString(each.first.c_str()).c_str(), each.second);
        separator = ", ";
    }
    printf("}, \"warnings\": %ld}\n", outcome.warnings);
}

void PrintJson(const char *file, const ImportOutcome &outcome, const ZylSceneSummary *s) {
    printf("{\"file\": %s, \"imported\": %s", JsonString(file).c_str(),
           outcome.imported ? "true" : "false");
    if (outcome.imported)
        printf(", \"inlined_files\": %d", outcome.inlinedFiles);
    else
        printf(", \"error\": %s, \"inlined_files\": null",
               JsonString(outcome.error.c_str()).c_str());
    if (!s) {
        // Not imported, or too large to walk: the figures are unknown.
        for (const char *key :
             {"bags", "lod_bags", "surfacic_reps", "triangles", "area", "line_reps", "line_length",
              "point_reps", "cones", "cylinders", "spheres", "textured_reps", "bbox"})
            printf(", \"%s\": null", key);
        PrintJsonReport(outcome);
        return;
    }
    // A box of nothing finite is unknown, not the zeros of an empty scene.
    std::string box = "null";
    if (!s->empty || s->nonFinite == 0) {
        box = "[";
        for (int i = 0; i < 6; ++i) box += (i ? ", " : "") + JsonNumber(s->bbox[i]);
        box += "]";
    }
    printf(", \"bags\": %lld, \"lod_bags\": %lld, \"surfacic_reps\": %lld, \"triangles\": %lld"
           ", \"area\": %s, \"line_reps\": %lld, \"line_length\": %s, \"point_reps\": %lld"
           ", \"cones\": %lld, \"cylinders\": %lld, \"spheres\": %lld, \"textured_reps\": %lld"
           ", \"bbox\": %s",
           s->bags, s->lodBags, s->surfacicReps, s->triangles, JsonNumber(s->area).c_str(),
           s->lineReps, JsonNumber(s->lineLength).c_str(), s->pointReps, s->cones, s->cylinders,
           s->spheres, s->texturedReps, box.c_str());
    PrintJsonReport(outcome);
}

void PrintLine(const char *file, const ImportOutcome &outcome, const ZylSceneSummary &s) {
    const int inlinedFiles = outcome.inlinedFiles;
    printf("%s: imported, %lld surfacic reps (%lld triangles, area %.9g), %lld cones, "
           "%lld cylinders, %lld spheres, %lld line reps, %lld point reps, %lld bags, "
           "%lld level-of-detail bags",
           file, s.surfacicReps, s.triangles, s.area, s.cones, s.cylinders, s.spheres, s.lineReps,
           s.pointReps, s.bags, s.lodBags);
    if (inlinedFiles) printf(", %d inlined file%s", inlinedFiles, inlinedFiles == 1 ? "" : "s");
    if (s.empty)
        printf(", nothing drawn");
    else
        printf(", box %.9g %.9g %.9g to %.9g %.9g %.9g mm", s.bbox[0], s.bbox[1], s.bbox[2],
               s.bbox[3], s.bbox[4], s.bbox[5]);
    if (outcome.warnings)
        printf(", %ld warning%s", outcome.warnings, outcome.warnings == 1 ? "" : "s");
    printf("\n");
}

// The rep tree as drawn, one line per appearance, indented by depth.
class TreePrinter : public ZylRepVisitor {
public:
    explicit TreePrinter(long long budget) : _budget(budget) {}

    bool Visit(const ZylRep &rep, const Zyl4x4Matrix &world, int depth) override {
        if (_budget-- <= 0) return false;
        const ZylGraphicAttributeSet &set = rep.GetGraphicAttributeSet();
        printf("%*s%s", 2 * depth, "", rep.GetClassName());
        if (rep.GetMetaObject()->IsAKindOf(Zyl3DBagRep::MetaObject())) {
            const auto &bag = static_cast<const Zyl3DBagRep &>(rep);
            printf(" children %d", bag.GetChildCount());
            if (const Zyl4x4Matrix *m = bag.GetMatrix()) {
                const float *c = m->GetCoefficients();
                printf(" matrix [");
                for (int i = 0; i < 16; ++i) printf(i ? " %.9g" : "%.9g", c[i]);
                printf("]");
            }
        } else {
            const float *c = world.GetCoefficients();
            printf(" colour #%02x%02x%02x%02x placed at %.9g %.9g %.9g scale %.9g", set.GetRed(),
                   set.GetGreen(), set.GetBlue(), set.GetAlpha(), c[12], c[13], c[14],
                   world.GetScale());
        }
        printf("\n");
        return true;
    }

private:
    long long _budget;
};

// -1 when the arguments were read, else the exit status.
int ParseOptions(int argc, const char *const *argv, InfoOptions &options) {
    ZylOptionParser parser;
    ZylAddImportOptions(parser, options.import);
    parser.AddFlag("--json", [&options] { options.json = true; });
    parser.AddFlag("--tree", [&options] { options.tree = true; });
    parser.AddValue("--max-reps", [&options](const std::string &value, std::string &error) {
        long long limit = 0;
        if (!ZylReadCount("--max-reps", value, 1, kZylLargestCount, limit, error)) return false;
        options.import.repLimit = static_cast<long>(limit);
        return true;
    });
    parser.AddValue("--max-visits", [&options](const std::string &value, std::string &error) {
        return ZylReadCount("--max-visits", value, 1, kZylLargestCount, options.budget, error);
    });
    const int status = ZylParseArguments("info", parser, argc, argv, options.files);
    if (status < 0 && options.files.empty()) return ZylUsageError("info", "no file given");
    return status;
}

// The line of a file without figures: not imported, or too large to walk.
bool ReportWithoutFigures(const char *file, const InfoOptions &options,
                          const ImportOutcome &outcome) {
    fflush(stderr);
    if (options.json)
        PrintJson(file, outcome, nullptr);
    else if (outcome.imported)
        printf("%s: imported, too large to walk as drawn\n", file);
    else
        printf("%s: not imported (%s)\n", file, outcome.error.c_str());
    fflush(stdout);
    return false;
}

// Imports and describes one file ("-": standard input, read beforehand);
// false when it was not imported or could not be walked as drawn. The
// import's messages go to standard error as FILE:LINE lines, with the
// progress line out of their way, and so does the file's own line.
bool InfoFile(const std::string &path, const InfoOptions &options,
              const ZylStandardInput &standardInput, ZylProgressLine &progress) {
    const bool fromStandardInput = ZylIsStandardStream(path);
    const std::string shown = fromStandardInput ? kZylStandardInputName : path;
    const char *file = shown.c_str();
    const ZylInputProblem problem =
        fromStandardInput ? ZylCheckInputStart(shown, standardInput.Bytes()) : ZylCheckInput(path);
    if (problem.found) {
        progress.Print(stderr, "zylvrml info: " + problem.message + "\n");
        progress.Clear();
        ImportOutcome refused;
        refused.error = problem.what;
        return ReportWithoutFigures(file, options, refused);
    }
    ZylVrmlImportResult result = fromStandardInput
                                     ? ZylImportVrml(standardInput.ImportPath(),
                                                     standardInput.ServingOptions(options.import))
                                     : ZylImportVrml(path, options.import);
    for (const ZylVrmlMessage &message : result.messages)
        if (ZylShowsMessage(message))
            progress.Print(stderr, ZylMessageLine(message, standardInput.Shown(message.file)));
    progress.Clear();
    ImportOutcome outcome;
    outcome.imported = result.status == ZylVrmlImportStatus::Imported;
    outcome.error = result.reason;
    outcome.inlinedFiles = static_cast<int>(result.inlinedFiles.size());
    for (const ZylVrmlTextureFile &texture : result.textures) outcome.textures += texture.read;
    outcome.skipped = result.skipped;
    outcome.warnings = ZylWarningCount(result);
    Zyl3DBagRep *root = result.TakeRoot();
    if (!root) return ReportWithoutFigures(file, options, outcome);
    ZylSceneSummary summary;
    // Measured first, through the shared reps, so that a scene far past the
    // budget is answered at once rather than after a walk of the budget.
    if (ZylMeasureDrawn(root).Visits() > options.budget ||
        !ZylSummarizeScene(root, summary, options.budget)) {
        root->Release();
        fprintf(stderr,
                "zylvrml info: %s: scene too large to walk as drawn (more than %lld "
                "vertices, points and line ends)\n",
                file, options.budget);
        return ReportWithoutFigures(file, options, outcome);
    }
    if (summary.nonFinite > 0)
        fprintf(stderr,
                "zylvrml info: %s: %lld vertices, points or solids not finite (NaN or infinite "
                "coordinates) left out of the box, the area and the line length\n",
                file, summary.nonFinite);
    fflush(stderr);
    if (options.json)
        PrintJson(file, outcome, &summary);
    else
        PrintLine(file, outcome, summary);
    if (options.tree) {
        TreePrinter printer(options.budget);
        ZylWalkRepTree(root, printer);
    }
    root->Release();
    fflush(stdout);
    return true;
}

}  // namespace

int ZylRunInfoCommand(int argc, char **argv) {
    InfoOptions options;
    const int status = ParseOptions(argc, argv, options);
    if (status >= 0) return status;
    const std::vector<std::string> &files = options.files;
    ZylStandardInput standardInput;
    const int unread = standardInput.ReadWhenNamed("info", files);
    if (unread >= 0) return unread;
    // The import's messages come with its result, each printed with its file.
    const ZylMessageSinkScope quiet([](const std::string &) {});
    ZylProgressLine progress(files.size());
    bool all = true;
    for (const std::string &file : files) {
        progress.Started(file);
        const bool described = InfoFile(file, options, standardInput, progress);
        progress.Finished(!described);
        all = described && all;
    }
    return all ? 0 : 1;
}
