// The glTF bytes `zylvrml convert` writes for VRML97 face sets stay the bytes
// of the conversion they were recorded from, on one thread and on all: the
// face loop, the split of quads a convex face set gives and the read's node
// storage may be made faster, never different. The inputs are a grid written
// as an exporter writes one (a seventh of its quads fold over, and are split),
// the same points coloured, with given normals and faulty indices, and files
// of the shared VRML97 corpus whose face sets carry colours, normals and
// texture coordinates by index, or that hold thousands of small nodes.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "CommandRun.h"
#include "ScratchPath.h"

namespace {

// FNV-1a, 64 bits, of a file's bytes, in hexadecimal.
std::string Fingerprint(const std::string &bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

struct Converted {
    std::string bytes;     // of the .glb, empty on failure
    std::string messages;  // the import's
};

Converted Convert(const std::string &in, const std::string &threads) {
    const std::string out = ScratchPath("_" + threads + ".glb");
    const CommandRun run =
        RunCommand("env -u ZylVrmlUnit '" + std::string(ZYL_TOOL_PATH) + "' convert --threads " +
                       threads + " '" + in + "' '" + out + "'",
                   ScratchPath("_err.txt"));
    EXPECT_EQ(0, run.status) << in << ": " << run.err;
    Converted converted{ReadFile(out), run.err};
    std::remove(out.c_str());
    return converted;
}

// A side x side grid's points and quads as the reader benchmark writes them
// (heights that fold a seventh of the quads), then the same points again,
// coloured per vertex through colorIndex, with normals through normalIndex,
// a face naming a point past the list and a last face without its -1, then
// per-face colours on a concave, clockwise, two-sided set.
std::string GridScene(int side) {
    std::string text = "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord DEF P "
                       "Coordinate { point [\n";
    char line[96];
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++) {
            std::snprintf(line, sizeof line, "%g %g %g,\n", x * 0.001, y * 0.001,
                          0.01 * ((x * 7 + y * 13) % 100) / 100.0);
            text += line;
        }
    std::string quads;
    for (int y = 0; y + 1 < side; y++)
        for (int x = 0; x + 1 < side; x++) {
            const int corner = y * side + x;
            std::snprintf(line, sizeof line, "%d, %d, %d, %d, -1,\n", corner, corner + 1,
                          corner + side + 1, corner + side);
            quads += line;
        }
    text += "] } coordIndex [\n" + quads + "] } }\n";
    text += "Shape { geometry IndexedFaceSet { coord USE P creaseAngle 0.5\n"
            "  color Color { color [ 1 0 0, 0 1 0, 0 0 1 ] }\n"
            "  normal Normal { vector [ 0 0 1, 0 1 0, 1 0 0 ] }\n"
            "  coordIndex [ 0 1 " +
            std::to_string(side + 1) + " " + std::to_string(side) + " -1, 1 2 999999 -1, 2 3 " +
            std::to_string(side + 3) + " " + std::to_string(side + 2) + " ]\n" +
            "  colorIndex [ 0 1 2 0 -1, 1 1 1 -1, 2 5 1 0 ]\n"
            "  normalIndex [ 0 1 2 0 -1, 0 0 0 -1, 2 2 1 7 ] } }\n";
    text += "Shape { appearance Appearance { material Material { } }\n"
            "  geometry IndexedFaceSet { coord USE P convex FALSE ccw FALSE solid FALSE\n"
            "  colorPerVertex FALSE color Color { color [ 1 1 0, 0 1 1 ] }\n"
            "  coordIndex [ 0 2 " +
            std::to_string(side + 1) + " " + std::to_string(2 * side + 2) + " " +
            std::to_string(2 * side) + " -1, 3 4 5 " + std::to_string(side + 4) + " -1 ] } }\n";
    return text;
}

TEST(Vrml97OutputBytes, GlbOfFaceSetsAsRecorded) {
    const std::string grid = ScratchPath("_grid.wrl");
    {
        FILE *file = std::fopen(grid.c_str(), "w");
        ASSERT_NE(nullptr, file);
        const std::string text = GridScene(150);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    const std::string corpus = ZYL_CORPUS97_DIR;
    struct Case {
        std::string file, fingerprint;
    };
    const std::vector<Case> cases = {
        {grid, "ad1cf86d02e3929f"},
        {corpus + "/vrml_2/smoothing_independent_of_faces_order.wrl", "ada393a67aef6120"},
        {corpus + "/vrml_2/normals.wrl", "70d6f58090272332"},
        {corpus + "/vrml_2/warnings/normal_index_wrong.wrl", "776619a9c77165a3"},
        {corpus + "/shadow_maps/castle_with_trees/oaktree.wrl", "521edf92150f42b1"},
        {corpus + "/ext/choreonoid+choreonoid/share/model/AizuSpider/resource/CHASSIS.wrl",
         "e610409851ba3f41"},
        {corpus + "/ext/Tinkerforge+kicad-libraries/3d/Connectors_TF/btb_top.wrl",
         "ac526a9466f7e923"},
    };
    for (const Case &c : cases) {
        const Converted oneThread = Convert(c.file, "1");
        ASSERT_FALSE(oneThread.bytes.empty()) << c.file;
        EXPECT_EQ(c.fingerprint, Fingerprint(oneThread.bytes)) << c.file;
        const Converted allThreads = Convert(c.file, "0");
        EXPECT_TRUE(oneThread.bytes == allThreads.bytes) << c.file << ": threads differ";
        EXPECT_EQ(oneThread.messages, allThreads.messages) << c.file;
        if (c.file != grid) continue;
        // The faulty indices are warned about, each once.
        for (const char *warning :
             {"coordIndex names point 999999, past the 22500 points (1 "
              "faces left out)",
              "colour index 5 lies past the 3 colours", "normal index 7 lies past the 3 normals"}) {
            const size_t at = oneThread.messages.find(warning);
            EXPECT_NE(std::string::npos, at) << warning << " in " << oneThread.messages;
            EXPECT_EQ(std::string::npos, oneThread.messages.find(warning, at + 1)) << warning;
        }
    }
    std::remove(grid.c_str());
}

}  // namespace
