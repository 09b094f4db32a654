#include "ZylConvertCommand.h"

#include "Zyl3DBagRep.h"
#include "ZylCommandHelp.h"
#include "ZylImportOptions.h"
#include "ZylInputCheck.h"
#include "ZylUnicodeString.h"
#include "ZylVrml.h"
#include "ZylVrmlOptions.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One output format: the file name suffix that selects it and the writer of
// the root bag (0 when the file was written).
struct ZylOutputFormat {
    const char *name;
    const char *suffix;  // lower case
    int (*write)(Zyl3DBagRep *root, const char *path);
};

int WriteVrml(Zyl3DBagRep *root, const char *path) {
    ZylRep *reps[] = {root};
    return ZylSaveVrml(reps, 1, nullptr, ZylUnicodeString(path), 0);
}

int WriteGlb(Zyl3DBagRep *root, const char *path) {
    ZylRep *reps[] = {root};
    return ZylSaveGltf(reps, 1, ZylUnicodeString(path), 1);
}

int WriteGltf(Zyl3DBagRep *root, const char *path) {
    ZylRep *reps[] = {root};
    return ZylSaveGltf(reps, 1, ZylUnicodeString(path), 0);
}

// The output format is chosen by the suffix of the output name (in any case).
const ZylOutputFormat kFormats[] = {
    {"VRML 1.0", ".wrl", WriteVrml},
    {"binary glTF 2.0", ".glb", WriteGlb},
    {"glTF 2.0", ".gltf", WriteGltf},
};

bool EndsWith(const std::string &text, const char *suffix) {
    const std::size_t length = std::strlen(suffix);
    if (text.size() < length) return false;
    for (std::size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - length + i])) != suffix[i])
            return false;
    return true;
}

// Null when no format has the name's suffix.
const ZylOutputFormat *FormatFor(const char *path) {
    for (const ZylOutputFormat &format : kFormats)
        if (EndsWith(path, format.suffix)) return &format;
    return nullptr;
}

}  // namespace

int ZylRunConvertCommand(int argc, char **argv) {
    ZylVrmlImportOptions options = ZylToolImportOptions();
    std::string unit;
    ZylOptionParser parser;
    ZylAddImportOptions(parser, options, &unit);
    std::vector<std::string> files;
    const int status = ZylParseArguments("convert", parser, argc, argv, files);
    if (status >= 0) return status;
    if (files.size() != 2)
        return ZylUsageError("convert", files.size() < 2
                                            ? "give an input and an output file"
                                            : "unexpected argument \"" + files[2] + "\"");
    const char *in = files[0].c_str();
    const char *out = files[1].c_str();
    // Before the import, so that a mistyped name costs nothing.
    const ZylOutputFormat *format = FormatFor(out);
    if (!format) {
        fprintf(stderr,
                "zylvrml convert: %s: unknown output format; name the output .wrl (VRML 1.0), "
                ".glb (binary glTF 2.0) or .gltf (glTF 2.0)\n",
                out);
        return 1;
    }
    const ZylInputProblem problem = ZylCheckInput(in);
    if (problem.found) {
        fprintf(stderr, "zylvrml convert: %s\n", problem.message.c_str());
        return 1;
    }
    ZylVrmlImportResult imported = ZylImportVrml(in, options);
    Zyl3DBagRep *root = imported.TakeRoot();
    if (!root) {
        fprintf(stderr, "zylvrml convert: %s could not be imported (%s)\n", in,
                imported.reason.c_str());
        return 1;
    }
    // The writers take the unit from the environment only: the command
    // line's unit is set there for them, so that the export undoes the
    // import's scale.
    if (!unit.empty()) setenv("ZylVrmlUnit", unit.c_str(), 1);
    const int failed = format->write(root, out);
    root->Release();
    if (failed == 2 && format->write == WriteVrml) {
        fprintf(stderr,
                "zylvrml convert: %s could not be written as %s: the scene nests deeper than "
                "the %d levels a VRML 1.0 file read back here may have\n",
                out, format->name, ZylVrmlOptions::maxNestingDepth);
        return 1;
    }
    if (failed) {
        fprintf(stderr, "zylvrml convert: %s could not be written as %s\n", out, format->name);
        return 1;
    }
    return 0;
}
