#include "ZylCommandHelp.h"

#include "ZylImportOptions.h"

namespace {

const char kCheckDetails[] =
    "Read each VRML 1.0 ascii file with the module's parser. The parser's messages go\n"
    "to standard error as they are; then one line per file goes to standard output:\n"
    "  FILE: accepted|refused, N nodes, N coordinates, N face indices\n"
    "(nodes shared through USE count once; coordinates are the points of Coordinate3\n"
    "nodes, face indices the coordIndex entries of IndexedFaceSet nodes; a refused\n"
    "file reports what was read before the error). A file that cannot be opened, a\n"
    "folder, an empty file or one that is no VRML 1.0 file is refused with the\n"
    "reason.\n"
    "Exit status 0 when every file was read completely, 1 otherwise, 2 for wrong\n"
    "arguments.\n"
    "\n"
    "Options:\n"
    "  --time   end each line with the seconds that opening and reading the file\n"
    "           took, as \", 0.123 s\".\n";

const char kInfoDetails[] =
    "Import each file with ZylImportVrml and describe what the import made, walking\n"
    "the rep tree as it is drawn: a rep under several bags counts once per\n"
    "appearance, placed by every bag matrix on the way (the root's unit scale\n"
    "included, so figures are in the scene's millimetres); a level-of-detail bag\n"
    "shows its first level only. One line per file:\n"
    "  FILE: imported, N surfacic reps (N triangles, area A), N cones, N cylinders,\n"
    "  N spheres, N line reps, N point reps, N bags, N level-of-detail bags\n"
    "  [, N inlined files], box XMIN YMIN ZMIN to XMAX YMAX ZMAX mm\n"
    "or FILE: not imported (REASON) (the import's messages go before it).\n"
    "Exit status 0 when every file was imported and walked, 1 otherwise, 2 for wrong\n"
    "arguments.\n"
    "\n"
    "Options:\n"
    "  --json   one JSON object per file and line instead, with the keys file,\n"
    "           imported, inlined_files (the distinct files read for WWWInline\n"
    "           nodes), bags, lod_bags, surfacic_reps, triangles, area, line_reps,\n"
    "           line_length, point_reps, cones, cylinders, spheres, textured_reps and\n"
    "           bbox ([xmin, ymin, zmin, xmax, ymax, zmax] in millimetres, all zeros\n"
    "           for an empty scene); the figures are null for a file that was not\n"
    "           imported or not walked.\n"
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

const char kConvertDetails[] =
    "Import IN with ZylImportVrml and write the imported scene to OUT, in the format\n"
    "that OUT's extension names (in any case):\n"
    "  .wrl   VRML 1.0 ascii, with ZylSaveVrml (no viewer, no edges)\n"
    "  .glb   binary glTF 2.0, with ZylSaveGltf\n"
    "  .gltf  glTF 2.0 text with its buffer embedded, with ZylSaveGltf\n"
    "for example: zylvrml convert model.wrl model.glb\n"
    "The import's unit scale and the export's cancel, so that the coordinates keep\n"
    "their values (metres in glTF for a file in metres; with --unit mm neither\n"
    "scales). IN may be gzip-compressed. OUT is written to a new file beside it,\n"
    "renamed over OUT when complete: a failed write (a full disk, the file size\n"
    "limit) leaves OUT as it was.\n"
    "Exit status 0 when both the import and the write worked, 1 when either failed or\n"
    "OUT has another extension (the reason on standard error), 2 for wrong arguments.\n"
    "A part shared by several bags is written once in VRML (DEF, then USE); glTF\n"
    "shares its mesh, but needs a node for every place it is drawn.\n"
    "\n"
    "Options:\n"
    "  --max-nodes N\n"
    "           the most glTF nodes, 1 to 999999999999999999 (default 1000000): a\n"
    "           scene drawn in more places is not written (\"scene too large for glTF\").\n";

const char kRenderDetails[] =
    "Import IN with ZylImportVrml and write a PNG picture of what the import made,\n"
    "drawn without a display (software OpenGL, OSMesa): surfaces in their face\n"
    "colours, transparent faces blended over the rest, lit by a headlight and an\n"
    "ambient term, textured reps by VRML 1.0's default mapping (a coloured texture\n"
    "shows its own colours, a grey one shades the face colour); cones, cylinders and\n"
    "spheres; lines and points in their colours; the rep tree walked as info walks\n"
    "it (hidden reps not drawn). The picture goes to a new file beside OUT, renamed\n"
    "over OUT when complete. One line to standard output:\n"
    "  OUT: picture of IN, W x H, VIEW view\n"
    "An empty scene gives a picture of the background (with a note on standard\n"
    "error). Exit status 0 when the picture was written, 1 when IN was not imported\n"
    "(no picture) or OUT could not be written (OUT left as it was), 2 for wrong\n"
    "arguments.\n"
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
    "  --background RRGGBB  background colour (default FFFFFF)\n"
    "  --edges      outline every triangle in the edge colour\n"
    "  --max-drawn N\n"
    "           the most items drawn, 1 to 999999999999999999: triangles, points and\n"
    "           line ends, each rep drawn counting one more (default 5000000); a\n"
    "           larger scene is not drawn (\"scene too large to draw\").\n";

const ZylCommandHelp kCommands[] = {
    {"check", "read VRML 1.0 files with the parser and report each", "[--time] FILE...",
     kCheckDetails, false},
    {"info", "import files and describe the scenes they make", "[OPTIONS] FILE...", kInfoDetails,
     true},
    {"convert", "import a file and write it as VRML 1.0 or glTF 2.0", "[OPTIONS] IN OUT",
     kConvertDetails, true},
    {"render", "import a file and write a PNG picture of it", "[OPTIONS] IN OUT.png",
     kRenderDetails, true},
};

}  // namespace

const ZylCommandHelp *ZylFindCommandHelp(const std::string &name) {
    for (const ZylCommandHelp &help : kCommands)
        if (name == help.name) return &help;
    return nullptr;
}

void ZylPrintOverview(FILE *stream) {
    fputs("usage: zylvrml COMMAND [OPTIONS] FILE...\n"
          "\n"
          "Commands:\n",
          stream);
    for (const ZylCommandHelp &help : kCommands)
        fprintf(stream, "  %-9s%s\n", help.name, help.summary);
    fputs("\n"
          "zylvrml help COMMAND (or zylvrml COMMAND --help) gives a command's options.\n"
          "zylvrml --version gives the versions of the tool and of its libraries.\n",
          stream);
}

void ZylPrintCommandHelp(const ZylCommandHelp &help, FILE *stream) {
    fprintf(stream, "usage: zylvrml %s %s\n\n", help.name, help.usage);
    fputs(help.details, stream);
    if (help.importOptions) fputs(kZylImportOptionsUsage, stream);
    fputs("  --       end the options: every argument after it is a file.\n"
          "  -h, --help  show this text.\n",
          stream);
}

int ZylUsageError(const char *command, const std::string &error) {
    fprintf(stderr, "zylvrml %s: %s\n", command, error.c_str());
    if (const ZylCommandHelp *help = ZylFindCommandHelp(command))
        fprintf(stderr, "usage: zylvrml %s %s\n", help->name, help->usage);
    return 2;
}

int ZylParseArguments(const char *command, const ZylOptionParser &parser, int argc,
                      const char *const *argv, std::vector<std::string> &files) {
    std::string error;
    switch (parser.Parse(argc, argv, files, error)) {
    case ZylOptionParser::Outcome::Parsed:
        return -1;
    case ZylOptionParser::Outcome::Help:
        if (const ZylCommandHelp *help = ZylFindCommandHelp(command))
            ZylPrintCommandHelp(*help, stdout);
        return 0;
    case ZylOptionParser::Outcome::Refused:
        break;
    }
    return ZylUsageError(command, error);
}
