// The import options of the commands that import files (info, and the
// others that read a world): the process-wide settings, then the command
// line's choice of whether WWWInline files are read and the folder they are
// confined to. The tool follows inlines unless told not to, because a
// person converting or checking a world wants the whole world.
//
//   --inline             read the files that WWWInline nodes name (default)
//   --no-inline          convert every WWWInline to nothing
//   --inline-root DIR    read only inlined files whose real path lies in DIR
#ifndef ZYL_IMPORT_OPTIONS_H
#define ZYL_IMPORT_OPTIONS_H

#include "ZylVrmlImport.h"

#include <string>

// The usage lines of the options, for a command's help text.
extern const char kZylImportOptionsUsage[];

// The options of the settings with the tool's defaults: inlines followed,
// no inline root.
ZylVrmlImportOptions ZylToolImportOptions();

// Takes argv[i] when it is one of the options above, with its value (i then
// points at the last argument taken) and applies it to `options`.
// Returns 1 when it took the option, 0 when argv[i] is not one of them, and
// -1 with `error` set when its value is missing.
int ZylTakeImportOption(int argc, const char *const *argv, int &i, ZylVrmlImportOptions &options,
                        std::string &error);

#endif
