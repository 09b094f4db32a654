// The import options of the commands that import files (info, convert,
// render): the process-wide settings, then the command line's choice of
// whether WWWInline files are read, the folder they are confined to and the
// unit of the files. The tool follows inlines unless told not to, because a
// person converting or checking a world wants the whole world.
//
//   --inline             read the files that WWWInline nodes name (default)
//   --no-inline          convert every WWWInline to nothing
//   --inline-root DIR    read only inlined files whose real path lies in DIR
//   --unit m|mm          the files' unit: metres (scale 1000 into the
//                        scene's millimetres) or millimetres (scale 1)
//   --max-inflated BYTES the most a gzip-compressed file may inflate to
#ifndef ZYL_IMPORT_OPTIONS_H
#define ZYL_IMPORT_OPTIONS_H

#include "ZylOptionParser.h"
#include "ZylVrmlImport.h"

#include <string>

// The help lines of the options above.
extern const char kZylImportOptionsUsage[];

// The options of the settings with the tool's defaults: inlines followed,
// no inline root.
ZylVrmlImportOptions ZylToolImportOptions();

// Declares the options above on `parser`, each applied to `options` as it
// is read. --inline-root must name an existing folder. `unit`, when given,
// receives the name of the unit chosen on the command line ("m" or "mm").
void ZylAddImportOptions(ZylOptionParser &parser, ZylVrmlImportOptions &options,
                         std::string *unit = nullptr);

#endif
