#include "ZylImportOptions.h"

#include <cstring>

const char kZylImportOptionsUsage[] =
    "                  --inline, --no-inline\n"
    "                           read the files that WWWInline nodes name, relative to the\n"
    "                           file naming them (the default), or convert every WWWInline\n"
    "                           to nothing; warnings about inlines go to standard error.\n"
    "                  --inline-root DIR\n"
    "                           read only inlined files whose real path lies inside DIR\n"
    "                           (for untrusted input: \"..\" and symbolic links cannot\n"
    "                           leave it); any other inline converts to nothing.\n";

ZylVrmlImportOptions ZylToolImportOptions() {
    ZylVrmlImportOptions options = ZylVrmlImportOptionsFromSettings();
    options.followInlines = true;
    options.inlineRoot.clear();
    return options;
}

int ZylTakeImportOption(int argc, const char *const *argv, int &i, ZylVrmlImportOptions &options,
                        std::string &error) {
    const char *arg = argv[i];
    if (std::strcmp(arg, "--inline") == 0) {
        options.followInlines = true;
        return 1;
    }
    if (std::strcmp(arg, "--no-inline") == 0) {
        options.followInlines = false;
        return 1;
    }
    if (std::strcmp(arg, "--inline-root") == 0) {
        if (i + 1 >= argc || argv[i + 1][0] == '\0') {
            error = "--inline-root needs a folder";
            return -1;
        }
        options.inlineRoot = argv[++i];
        return 1;
    }
    return 0;
}
