/*
 * Keeps the help of every command in one constant table and prints from it the overview, a
 * command's full help or a usage error. A command hands its arguments to ZylParseArguments, which
 * runs the option parser and says whether to go on or with which status to end. Help that was
 * asked for goes to standard output with status 0; a mistake goes to standard error with status 2,
 * so that it never mixes with results. Lookups return pointers into the table, which stay valid
 * for the whole run.
 */
#include "ZylCommandHelp.h"

#include "ZylImportOptions.h"

namespace {

// Ends inside its "Options:" list and with a newline, because ZylPrintCommandHelp prints the
// options common to all commands straight after it. The shared import options do not follow this
// text, as the table entry says false, so --lenient has to be explained here. The refused form of
// the report line is checked by StandardStreamsTest, for example "<stdin>: refused, 0 nodes, 0
// coordinates, 0 face indices".
const char kCheckDetails[] =
    "Read each VRML 1.0 ascii or VRML97 (V2.0 utf8) file with the module's parser\n"
    "for its version (\"-\": standard input, named <stdin>). The parser's messages\n"
    "go to standard error, one line each as\n"
    "  FILE:LINE: error: TEXT    (or warning:)\n"
    "then one line per file goes to standard output:\n"
    "  FILE: accepted|refused, N nodes, N coordinates, N face indices\n"
    "(nodes shared through USE count once; coordinates are the points of Coordinate3\n"
    "nodes (VRML97: Coordinate), face indices the coordIndex entries of\n"
    "IndexedFaceSet nodes; a refused VRML 1.0 file reports what was read before the\n"
    "error, a refused VRML97 file 0; VRML97 PROTO instances count as the nodes they\n"
    "expand to, EXTERNPROTOs are read from local files). A file that cannot be\n"
    "opened, a folder, an empty file or one that is no VRML file (an X3D file is\n"
    "named so) is refused with the reason. With several files and standard error\n"
    "on a terminal, a progress line shows there.\n"
    "Exit status 0 when every file was read completely, 1 otherwise, 2 for wrong\n"
    "arguments.\n"
    "\n"
    "Options:\n"
    "  --time   end each line with the seconds that opening and reading the file\n"
    "           took, as \", 0.123 s\".\n"
    "  --lenient\n"
    "           read as info, convert and render do by default: skip what the reader\n"
    "           does not know (a field a node does not have, a node type without a\n"
    "           fields description, an enumeration value), one warning per kind on\n"
    "           standard error, instead of refusing the file. Shows what those\n"
    "           commands would skip.\n";

// The limits and defaults are typed into the text and not taken from the code that applies them,
// so a changed default has to be changed here as well. The report line and the first JSON keys are
// checked by StandardStreamsTest: file comes before imported, and the bracketed part is singular
// for one file (", 1 inlined file, ") and plural for three. The shared import options continue the
// list at the end.
const char kInfoDetails[] =
    "Import each file (\"-\": standard input, named <stdin>) with ZylImportVrml and\n"
    "describe what the import made, walking the rep tree as it is drawn: a rep\n"
    "under several bags counts once per appearance, placed by every bag matrix on\n"
    "the way (the root's unit scale included, so figures are in the scene's\n"
    "millimetres); a level-of-detail bag shows its first level only. One line per\n"
    "file:\n"
    "  FILE: imported, N surfacic reps (N triangles, area A), N cones, N cylinders,\n"
    "  N spheres, N line reps, N point reps, N bags, N level-of-detail bags\n"
    "  [, N inlined files], box XMIN YMIN ZMIN to XMAX YMAX ZMAX mm [, N warnings]\n"
    "or FILE: not imported (REASON). The import's messages go before it to standard\n"
    "error, one line each as FILE:LINE: error|warning: TEXT. With several files and\n"
    "standard error on a terminal, a progress line shows there.\n"
    "VRML 1.0 and VRML97 files are read, each by its own reader (told by the header).\n"
    "Exit status 0 when every file was imported and walked, 1 otherwise, 2 for wrong\n"
    "arguments.\n"
    "\n"
    "Options:\n"
    "  --json   one JSON object per file and line instead, with the keys file,\n"
    "           imported, inlined_files (the distinct files read for WWWInline\n"
    "           nodes), bags, lod_bags, surfacic_reps, triangles, area, line_reps,\n"
    "           line_length, point_reps, cones, cylinders, spheres, textured_reps,\n"
    "           bbox ([xmin, ymin, zmin, xmax, ymax, zmax] in millimetres, all zeros\n"
    "           for an empty scene), textures (the distinct texture images read),\n"
    "           skipped (what the import left out, by node type or Node.field, with\n"
    "           how often: {\"AsciiText\": 2, \"Material.reflSpecular\": 3}) and\n"
    "           warnings (their number); the figures and textures are null for a\n"
    "           file that was not imported, the figures for one not walked.\n"
    "  --tree   after each file's line, the rep tree as drawn, indented: class,\n"
    "           children and matrix of bags, colour and placement of the others.\n"
    "  --max-reps N\n"
    "           stop an import past N reps, 1 to 999999999999999999 (default\n"
    "           10000000): the file is then not imported (\"scene too large: more\n"
    "           than N reps\").\n"
    "  --max-visits N\n"
    "           the walk's budget, 1 to 999999999999999999: N vertices, points and\n"
    "           line ends visited, each rep visited costing one more (default\n"
    "           1000000000); a larger scene is reported too large to walk as drawn.\n";

// Describes behaviour that other code has to keep. The new file lies beside OUT because a rename
// works only within one file system; a pipe or device is written directly, as a rename would put a
// regular file in its place. The names under --out-dir are those of
// ZylBatchConversion::OutputNames, and the last line is printed by its Run: with one failure in
// three inputs it reads "2 of 3 files converted into DIR, 1 failed".
const char kConvertDetails[] =
    "Import IN with ZylImportVrml and write the imported scene to OUT, in the format\n"
    "that --format or else OUT's extension names (in any case):\n"
    "  .wrl   VRML 1.0 ascii, with ZylSaveVrml (no viewer, no edges)\n"
    "  .glb   binary glTF 2.0, with ZylSaveGltf\n"
    "  .gltf  glTF 2.0 text with its buffer embedded, with ZylSaveGltf\n"
    "for example: zylvrml convert model.wrl model.glb\n"
    "The import's unit scale and the export's cancel, so that the coordinates keep\n"
    "their values (metres in glTF for a file in metres; with --unit mm neither\n"
    "scales). IN may be VRML 1.0 or VRML97, and gzip-compressed; \"-\" as IN\n"
    "reads standard input (its inlines and textures resolve against the working\n"
    "folder), as OUT writes standard output (with --format). OUT is written to a\n"
    "new file beside it,\n"
    "renamed over OUT when complete: a failed write (a full disk, the file size\n"
    "limit) leaves OUT as it was. A device, a pipe or a standard stream is written\n"
    "where it stands, a symbolic link through to its file. An OUT that is a file\n"
    "the conversion reads (IN, through links too, an inlined file, a texture) is\n"
    "refused. The import's messages go to standard error, one line each as\n"
    "FILE:LINE: error|warning: TEXT, then\n"
    "  zylvrml convert: IN: left out N TYPE, ...\n"
    "naming what converts to nothing or was skipped (text, lights, cameras,\n"
    "information, unknown nodes and fields); --quiet drops the warnings and this line.\n"
    "With --out-dir, every IN is converted into DIR/NAME.FMT (NAME: the file name\n"
    "without .wrl, .vrml, .wrz or .gz; NAME-2, NAME-3... for inputs of the same\n"
    "name), --jobs at a time; a progress line shows when standard error is a\n"
    "terminal, and the line \"N of M files converted into DIR[, K failed]\" ends the\n"
    "run on standard output.\n"
    "Exit status 0 when every import and write worked, 1 when one failed or OUT has\n"
    "another extension (the reason on standard error), 2 for wrong arguments.\n"
    "A part shared by several bags is written once in VRML (DEF, then USE); glTF\n"
    "shares its mesh, but needs a node for every place it is drawn.\n"
    "\n"
    "Options:\n"
    "  --format glb|gltf|wrl\n"
    "           the output format, whatever OUT's name; needed for OUT \"-\" and for\n"
    "           --out-dir.\n"
    "  --out-dir DIR\n"
    "           convert every file given into the folder DIR (made when missing).\n"
    "  --jobs N\n"
    "           with --out-dir, the conversions at a time, 1 to 1024 (default: the\n"
    "           number of processor cores).\n"
    "  --max-nodes N\n"
    "           the most glTF nodes, 1 to 999999999999999999 (default 1000000): a\n"
    "           scene drawn in more places is not written (\"scene too large for glTF\").\n";

// The framing leaves 90 % of the limiting side: in an 800x600 picture a box limited by its height
// covers 540 pixels. The directions for --up z follow from those for y by turning (x, y, z) into
// (x, -z, y): front, (0, 0, -1), becomes (0, 1, 0), and iso, (-1, -1, -1), becomes (-1, 1, -1). A
// changed view has to fit both lists. As for --aa, 4096x4096 with 2 samples reaches 8192 a side
// and is kept, with 4 it would be 16384 and is lowered.
const char kRenderDetails[] =
    "Import IN with ZylImportVrml and write a PNG picture of what the import made,\n"
    "drawn without a display (software OpenGL, OSMesa): surfaces in their face\n"
    "colours, transparent faces blended over the rest, lit by a key light from above\n"
    "and to the left of the view and an ambient term (a face seen head-on shows its\n"
    "own colour), edges smoothed by supersampling, textured reps by VRML 1.0's\n"
    "default mapping (a coloured texture shows its own colours, a grey one shades\n"
    "the face colour); cones, cylinders and spheres; lines and points in their\n"
    "colours; the rep tree walked as info walks it (hidden reps not drawn). IN \"-\"\n"
    "reads standard input. The picture goes to\n"
    "a new file beside OUT, renamed over OUT when complete (a device, a pipe or a\n"
    "symbolic link written as convert writes them); OUT must end in .png, or be\n"
    "\"-\" for standard output, and may not be a file the import reads. The\n"
    "import's messages go to standard error as FILE:LINE: error|warning: TEXT, and\n"
    "a line naming what it left out, as for convert.\n"
    "One line to standard output (none when the picture goes there):\n"
    "  OUT: picture of IN, W x H, VIEW view\n"
    "An empty scene gives a picture of the background (with a note on standard\n"
    "error). Exit status 0 when the picture was written, 1 when IN was not imported\n"
    "or too large to walk (no picture), OUT was refused or could not be written (OUT\n"
    "left as it was), 2 for wrong arguments. IN may be VRML 1.0 or VRML97 (its\n"
    "Viewpoint serves --view file).\n"
    "\n"
    "Options:\n"
    "  --size WxH   picture size in pixels, each 1 to 8192 (default 800x600)\n"
    "  --view VIEW  iso (default), front, back, left, right, top, bottom:\n"
    "           orthographic, framed on the box info reports (its extent across the\n"
    "           view fills the picture less 5 % at each end of the limiting side,\n"
    "           centred). front looks along -Z, back along +Z, left along +X, right\n"
    "           along -X (all with +Y up), top along -Y with -Z up, bottom along +Y\n"
    "           with +Z up, iso along (-1, -1, -1) with +Y up.\n"
    "           file: the file's first PerspectiveCamera or OrthographicCamera,\n"
    "           placed by the transformations before it and the import's unit scale;\n"
    "           iso when it has none.\n"
    "  --up y|z     the scene's up axis (default y). With z every standard view is\n"
    "           turned so that +Z points up in the picture: front looks along +Y,\n"
    "           back along -Y, left along +X, right along -X, top along -Z with +Y\n"
    "           up, bottom along +Z with -Y up, iso along (-1, 1, -1).\n"
    "  --aa N       anti-aliasing: N x N samples per pixel, 1 to 4 (default 2; 1 draws\n"
    "           without). Fewer when the picture drawn would pass 8192 pixels a side.\n"
    "  --background RRGGBB  background colour (default FFFFFF)\n"
    "  --edges      outline every triangle in the edge colour\n"
    "  --max-visits N\n"
    "           the walk's budget, as for info (default 1000000000); a larger scene\n"
    "           is too large to walk as drawn, and no picture is written.\n"
    "  --max-drawn N\n"
    "           the most items drawn, 1 to 999999999999999999: triangles, points and\n"
    "           line ends, each rep drawn counting one more (default 5000000); a\n"
    "           larger scene is not drawn (\"scene too large to draw\").\n";

// One entry for each command: its name, the line for the overview, the arguments for the usage
// line, the details, and whether the shared import options follow them. The order is that of the
// overview. The usage text starts after the command's name, which the printing functions put
// before it. check has false because it runs the parser without the import. An added entry appears
// in the overview, the help and the usage errors without further changes in these functions.
const ZylCommandHelp kCommands[] = {
    {"check", "read VRML 1.0 and VRML97 files with the parser and report each",
     "[--time] [--lenient] FILE...", kCheckDetails, false},
    {"info", "import files and describe the scenes they make", "[OPTIONS] FILE...", kInfoDetails,
     true},
    {"convert", "import files and write them as VRML 1.0 or glTF 2.0",
     "[OPTIONS] IN OUT | --out-dir DIR --format FMT IN...", kConvertDetails, true},
    {"render", "import a file and write a PNG picture of it", "[OPTIONS] IN OUT.png",
     kRenderDetails, true},
};

}  // namespace

// Compares the whole name with its case, so "Check" or "conv" is not found. The result is null for
// an unknown name, and the callers here test it before use.
const ZylCommandHelp *ZylFindCommandHelp(const std::string &name) {
    // The loop variable has to be a reference: the address returned is then that of the table's
    // entry and not of a copy that ends with the loop.
    for (const ZylCommandHelp &help : kCommands)
        if (name == help.name) return &help;
    return nullptr;
}

// The caller chooses the stream, so that the same text can serve as an answer or go with an error.
void ZylPrintOverview(FILE *stream) {
    fputs("usage: zylvrml COMMAND [OPTIONS] FILE...\n"
          "\n"
          "Commands:\n",
          stream);
    // Pads each name to 9 columns, so the summaries line up: "convert" gets 2 spaces, "info" 5. A
    // name of 9 letters or more would run into its summary.
    for (const ZylCommandHelp &help : kCommands)
        fprintf(stream, "  %-9s%s\n", help.name, help.summary);
    fputs("\n"
          "zylvrml help COMMAND (or zylvrml COMMAND --help) gives a command's options.\n"
          "zylvrml --version gives the versions of the tool and of its libraries.\n",
          stream);
}

// Prints the parts in an order that reads as one text: the usage line, the details with their open
// list of options, the import options where the command has them, and last the options that every
// command takes.
void ZylPrintCommandHelp(const ZylCommandHelp &help, FILE *stream) {
    fprintf(stream, "usage: zylvrml %s %s\n\n", help.name, help.usage);
    // Written with fputs because the text is no format: the render details contain "5 %", which
    // fprintf would take for the start of a conversion.
    fputs(help.details, stream);
    if (help.importOptions) fputs(kZylImportOptionsUsage, stream);
    // Kept out of the single texts so that the wording is the same for each command.
    fputs("  --       end the options: every argument after it is a file.\n"
          "  -h, --help  show this text.\n",
          stream);
}

// Returns the status for wrong arguments, so that a caller can report and leave in one statement.
// The message comes first, then the usage, as in "zylvrml check: standard input (-) given twice"
// followed by "usage: zylvrml check [--time] [--lenient] FILE...".
int ZylUsageError(const char *command, const std::string &error) {
    fprintf(stderr, "zylvrml %s: %s\n", command, error.c_str());
    // For a name that is not in the table the message stands alone, without a usage line.
    if (const ZylCommandHelp *help = ZylFindCommandHelp(command))
        fprintf(stderr, "usage: zylvrml %s %s\n", help->name, help->usage);
    return 2;
}

// Returns -1 when the command is to go on with `files`, otherwise the exit status to end with. A
// caller has to compare with -1 and not test for zero: a request for help gives 0, which ends the
// command as well.
int ZylParseArguments(const char *command, const ZylOptionParser &parser, int argc,
                      const char *const *argv, std::vector<std::string> &files) {
    std::string error;
    // Has no default label, so that a compiler can warn when an outcome is added and not handled.
    // Parsed and Help return from inside the switch.
    switch (parser.Parse(argc, argv, files, error)) {
    case ZylOptionParser::Outcome::Parsed:
        return -1;
    case ZylOptionParser::Outcome::Help:
        // A command without a table entry prints nothing here, but the request still counts as
        // answered.
        if (const ZylCommandHelp *help = ZylFindCommandHelp(command))
            ZylPrintCommandHelp(*help, stdout);
        return 0;
    case ZylOptionParser::Outcome::Refused:
        // Leaves the switch for the return below, so that the function has a return on every path.
        break;
    }
    // Passes on the reason that the parser put into `error` when it refused the arguments; the
    // result is 2.
    return ZylUsageError(command, error);
}
