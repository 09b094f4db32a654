// The import options of the commands that import files (info, convert,
// render): the process-wide settings, then the command line's choice of
// whether WWWInline files are read, the folder they are confined to and the
// unit of the files. The tool follows inlines unless told not to, because a
// person converting or checking a world wants the whole world.
//
//   --inline             read the files that WWWInline nodes name (default)
//   --no-inline          convert every WWWInline to nothing
//   --inline-root DIR    read only inlined files whose real path lies in DIR
//   --textures content|jpg-names
//                        texture files told by content (default) or only
//                        names ending in "jpg", as JPEG
//   --unit m|mm          the files' unit: metres (scale 1000 into the
//                        scene's millimetres) or millimetres (scale 1)
//   --max-inflated BYTES the most a gzip-compressed file may inflate to
//   --max-import-bytes BYTES
//                        the most the scene's reps may take in memory
//   --threads N          the import's threads, and convert's VRML writer's
//                        (0: every hardware thread)
//   --lenient            skip what the reader does not know, with a
//                        warning (default)
//   --strict             refuse a file with anything unknown
//   --quiet              print no warnings
//
// The tool reads leniently by default: a person converting old files wants
// the rest of a file that uses another browser's extensions.
#ifndef ZYL_IMPORT_OPTIONS_H
#define ZYL_IMPORT_OPTIONS_H

#include "ZylOptionParser.h"
#include "ZylVrmlImport.h"

#include <string>

// The help lines of the options above.
extern const char kZylImportOptionsUsage[];

// The options of the settings with the tool's defaults: inlines followed,
// no inline root, lenient reading, textures by content.
ZylVrmlImportOptions ZylToolImportOptions();

// Declares the options above on `parser`, each applied to `options` as it
// is read. --inline-root must name an existing folder. `unit`, when given,
// receives the name of the unit chosen on the command line ("m" or "mm").
void ZylAddImportOptions(ZylOptionParser &parser, ZylVrmlImportOptions &options,
                         std::string *unit = nullptr);

// Whether the tool shows one of an import's messages: all of them, but no
// warning once --quiet was given.
bool ZylShowsMessage(const ZylVrmlMessage &message);

// The number of warnings among the import's messages.
long ZylWarningCount(const ZylVrmlImportResult &result);

// Unless silenced, the line naming what the import of `file` left out, by
// node type or field with how often ("" when nothing was):
//   zylvrml convert: text.wrl: left out 2 AsciiText, 1 PointLight
std::string ZylLeftOutLine(const char *command, const std::string &file,
                           const ZylVrmlImportResult &result);

#endif
