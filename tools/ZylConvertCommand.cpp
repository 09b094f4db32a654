#include "ZylConvertCommand.h"

#include "Zyl3DBagRep.h"
#include "ZylImportOptions.h"
#include "ZylUnicodeString.h"
#include "ZylVrml.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One output format: the file name suffix that selects it and the writer of
// the root bag (0 when the file was written).
struct ZylOutputFormat {
    const char *name;
    const char *suffix;  // null: every name no other format claims
    int (*write)(Zyl3DBagRep *root, const char *path);
};

int WriteVrml(Zyl3DBagRep *root, const char *path) {
    ZylRep *reps[] = {root};
    return ZylSaveVrml(reps, 1, nullptr, ZylUnicodeString(path), 0);
}

// Formats with a suffix first; the last one is the default.
const ZylOutputFormat kFormats[] = {
    {"VRML 1.0", nullptr, WriteVrml},
};

bool EndsWith(const std::string &text, const char *suffix) {
    const std::size_t length = std::strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

const ZylOutputFormat &FormatFor(const char *path) {
    for (const ZylOutputFormat &format : kFormats)
        if (!format.suffix || EndsWith(path, format.suffix)) return format;
    return kFormats[sizeof kFormats / sizeof kFormats[0] - 1];
}

}  // namespace

int ZylRunConvertCommand(int argc, char **argv) {
    ZylUseToolImportDefaults();
    std::vector<const char *> files;
    for (int i = 0; i < argc; ++i) {
        std::string error;
        const int taken = ZylTakeImportOption(argc, argv, i, error);
        if (taken < 0) {
            fprintf(stderr, "zylvrml convert: %s\n", error.c_str());
            return 2;
        }
        if (taken == 0) files.push_back(argv[i]);
    }
    if (files.size() != 2) {
        fputs("zylvrml convert: give an input and an output file: zylvrml convert IN OUT\n",
              stderr);
        return 2;
    }
    const char *in = files[0];
    const char *out = files[1];
    if (FILE *file = fopen(in, "rb")) {
        fclose(file);
    } else {
        fprintf(stderr, "zylvrml convert: cannot open %s: %s\n", in, strerror(errno));
        return 1;
    }
    Zyl3DBagRep *root = ZylLoadVrml(in);
    if (!root) {
        // The import's own messages come first.
        fflush(stdout);
        fprintf(stderr, "zylvrml convert: %s could not be imported\n", in);
        return 1;
    }
    const ZylOutputFormat &format = FormatFor(out);
    const int failed = format.write(root, out);
    root->Release();
    if (failed) {
        fprintf(stderr, "zylvrml convert: %s could not be written as %s\n", out, format.name);
        return 1;
    }
    return 0;
}
