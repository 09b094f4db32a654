// zylvrml: command-line access to the VRML 1.0 module.
//
//   zylvrml check [--time] FILE...   read each file with the parser and report it
//                                    (--time: with the seconds of each read)
//   zylvrml info [--json] [--tree] [--max-reps N] [--max-visits N]
//                [--inline | --no-inline] [--inline-root DIR] FILE...
//                           import each file and describe what the import made
//   zylvrml convert [--inline | --no-inline] [--inline-root DIR] IN OUT
//                           import IN and write what the import made to OUT
//                           (.wrl VRML 1.0, .glb or .gltf glTF 2.0)
//   zylvrml render IN OUT.png [--size WxH] [--view V] [--background RRGGBB] [--edges]
//                  [--inline | --no-inline] [--inline-root DIR]
//                           import a file and write a picture of what the import made

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "QvRead.h"
#include "QvTreeSummary.h"
#include "ZylConvertCommand.h"
#include "ZylImportOptions.h"
#include "ZylInfoCommand.h"
#include "ZylNumericLocale.h"
#include "ZylRenderCommand.h"

namespace {

const char usageCommands[] =
    "Usage: zylvrml COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  check FILE...   Read each VRML 1.0 ascii file with the module's parser.\n"
    "                  The parser's messages go to standard error as they are;\n"
    "                  then one line per file goes to standard output:\n"
    "                    FILE: accepted|refused, N nodes, N coordinates, N face indices\n"
    "                  (nodes shared through USE count once; coordinates are the\n"
    "                  points of Coordinate3 nodes, face indices the coordIndex\n"
    "                  entries of IndexedFaceSet nodes; a refused file reports\n"
    "                  what was read before the error).\n"
    "                  Exit status 0 when every file was read completely, else 1.\n"
    "  check --time FILE...\n"
    "                  The same, each line ending with the seconds that opening\n"
    "                  and reading the file took, as \", 0.123 s\".\n"
    "  info [--json] [--tree] [--max-reps N] [--max-visits N]\n"
    "       [--inline | --no-inline] [--inline-root DIR] FILE...\n"
    "                  Import each file with ZylImportVrml and describe what the import\n"
    "                  made, walking the rep tree as it is drawn: a rep under several\n"
    "                  bags counts once per appearance, placed by every bag matrix on\n"
    "                  the way (the root's unit scale included, so figures are in scene\n"
    "                  units); a level-of-detail bag shows its first level only.\n"
    "                  One line per file:\n"
    "                    FILE: imported, N surfacic reps (N triangles, area A), N cones,\n"
    "                    N cylinders, N spheres, N line reps, N point reps, N bags,\n"
    "                    N level-of-detail bags[, N inlined files], box XMIN YMIN ZMIN\n"
    "                    to XMAX YMAX ZMAX\n"
    "                  or FILE: not imported (the import's messages go before it).\n"
    "                  --json   one JSON object per file and line instead, with the keys\n"
    "                           file, imported, inlined_files (the distinct files read\n"
    "                           for WWWInline nodes), bags, lod_bags, surfacic_reps,\n"
    "                           triangles, area, line_reps, line_length, point_reps, cones,\n"
    "                           cylinders, spheres, textured_reps and bbox ([xmin, ymin,\n"
    "                           zmin, xmax, ymax, zmax], all zeros for an empty scene); the\n"
    "                           figures are null for a file that was not imported or not\n"
    "                           walked.\n"
    "                  --tree   after each file's line, the rep tree as drawn, indented:\n"
    "                           class, children and matrix of bags, colour and placement\n"
    "                           of the others.\n"
    "                  --max-reps N\n"
    "                           stop an import past N reps (default 10000000): the file is\n"
    "                           then not imported (\"scene too large: more than N reps\").\n"
    "                  --max-visits N\n"
    "                           the walk's budget: N vertices, points and line ends\n"
    "                           visited, each rep visited costing one more (default\n"
    "                           1000000000); a larger scene is reported too large to walk\n"
    "                           as drawn.\n";

const char usageEnd[] =
    "                  Exit status 0 when every file was imported and walked, else 1.\n"
    "  convert [--inline | --no-inline] [--inline-root DIR] IN OUT\n"
    "                  Import IN with ZylImportVrml and write the imported scene to OUT,\n"
    "                  in the format that OUT's extension names (in any case):\n"
    "                    .wrl   VRML 1.0 ascii, with ZylSaveVrml (no viewer, no edges)\n"
    "                    .glb   binary glTF 2.0, with ZylSaveGltf\n"
    "                    .gltf  glTF 2.0 text with its buffer embedded, with ZylSaveGltf\n"
    "                  for example: zylvrml convert model.wrl model.glb\n"
    "                  The import's unit scale and the export's cancel, so that the\n"
    "                  coordinates keep their values (metres in glTF for a file in\n"
    "                  metres; with \"ZylVrmlUnit\" set to \"mm\" neither scales).\n"
    "                  IN may be gzip-compressed. The import options are those of\n"
    "                  info.\n"
    "                  Exit status 0 when both the import and the write worked, 1 when\n"
    "                  either failed or OUT has another extension (the reason on\n"
    "                  standard error; no file is left at OUT), 2 for wrong arguments.\n"
    "  render IN OUT.png [--size WxH] [--view VIEW] [--background RRGGBB] [--edges]\n"
    "         [--inline | --no-inline] [--inline-root DIR]\n"
    "                  Import IN with ZylImportVrml and write a PNG picture of what the\n"
    "                  import made, drawn without a display (software OpenGL, OSMesa):\n"
    "                  surfaces in their face colours, transparent faces blended over\n"
    "                  the rest, lit by a headlight and an ambient term, textured\n"
    "                  reps by VRML 1.0's default mapping (a coloured texture shows\n"
    "                  its own colours, a grey one shades the face colour); cones,\n"
    "                  cylinders and spheres; lines and points in their colours; the\n"
    "                  rep tree walked as info walks it (hidden reps not drawn).\n"
    "                  --size WxH  picture size in pixels, each 1 to 8192 (default 800x600)\n"
    "                  --view VIEW iso (default), front, back, left, right, top, bottom:\n"
    "                           orthographic, framed on the box info reports (its extent\n"
    "                           across the view fills the picture less 5 % at each end of\n"
    "                           the limiting side, centred). front looks along -Z, back\n"
    "                           along +Z, left along +X, right along -X (all with +Y up),\n"
    "                           top along -Y with -Z up, bottom along +Y with +Z up, iso\n"
    "                           along (-1, -1, -1) with +Y up.\n"
    "                           file: the file's first PerspectiveCamera or\n"
    "                           OrthographicCamera, placed by the transformations before\n"
    "                           it and the import's unit scale; iso when it has none.\n"
    "                  --background RRGGBB  background colour (default FFFFFF)\n"
    "                  --edges     outline every triangle in the edge colour\n"
    "                  --inline, --no-inline, --inline-root DIR  as for info\n"
    "                  The picture goes to a new file beside OUT, renamed over OUT\n"
    "                  when complete. One line to standard output:\n"
    "                    OUT: picture of IN, W x H, VIEW view\n"
    "                  An empty scene gives a picture of the background (with a note on\n"
    "                  standard error). Exit status 0 when the picture was written, 1\n"
    "                  when IN was not imported (no picture) or OUT could not be\n"
    "                  written (no file left at OUT), 2 for bad arguments.\n"
    "  --help          Show this text.\n";

void PrintUsage(FILE *stream) {
    fputs(usageCommands, stream);
    fputs(kZylImportOptionsUsage, stream);
    fputs(usageEnd, stream);
}

// Reads one file; prints its line and returns whether it was read completely.
// With showTime the line ends with the seconds that opening and reading took.
bool checkFile(const char *path, bool showTime) {
    const auto start = std::chrono::steady_clock::now();
    QvReadResult read = QvReadFile(path);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (!read.opened) {
        fprintf(stderr, "zylvrml: cannot open %s: %s\n", path, strerror(errno));
        printf("%s: refused, cannot be opened\n", path);
        return false;
    }
    QvTreeSummary summary = QvTreeSummary::of(read.root.get());
    read.root.reset();
    fflush(stderr);
    printf("%s: %s, %ld nodes, %ld coordinates, %ld face indices", path,
           read.complete ? "accepted" : "refused", summary.nodes, summary.coordinates,
           summary.faceIndices);
    if (showTime) printf(", %.3f s", seconds.count());
    putchar('\n');
    fflush(stdout);
    return read.complete;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc >= 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
        PrintUsage(stdout);
        return 0;
    }
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    if (strcmp(argv[1], "info") == 0) return ZylRunInfoCommand(argc - 2, argv + 2);
    if (strcmp(argv[1], "convert") == 0) return ZylRunConvertCommand(argc - 2, argv + 2);
    if (strcmp(argv[1], "render") == 0) return ZylRunRenderCommand(argc - 2, argv + 2);
    if (strcmp(argv[1], "check") != 0) {
        fprintf(stderr, "zylvrml: unknown command \"%s\"\n\n", argv[1]);
        PrintUsage(stderr);
        return 2;
    }
    int first = 2;
    const bool showTime = first < argc && strcmp(argv[first], "--time") == 0;
    if (showTime) first++;
    if (first >= argc) {
        fprintf(stderr, "zylvrml check: no file given\n\n");
        PrintUsage(stderr);
        return 2;
    }
    ZylNumericLocaleScope locale;
    bool all = true;
    for (int i = first; i < argc; i++) all = checkFile(argv[i], showTime) && all;
    return all ? 0 : 1;
}
