// Every file of the shared VRML97 corpus read as the check command reads it
// (gzip inflated, EXTERNPROTOs from local files), its acceptance compared
// with Coin's. The files where the two differ are listed with the reason.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "MessageCapture.h"
#include "Vrml97LocalFiles.h"
#include "Vrml97Reader.h"

namespace {

const std::string corpus = ZYL_VRML97_CORPUS_DIR;

// Where this reader and Coin disagree, and why this reader is right.
const std::map<std::string, std::string> &Disagreements() {
    static const std::map<std::string, std::string> known = {
        // Accepted here, refused by Coin:
        {"3ds/include_3ds_from_vrml_2.wrl",
         "it inlines a .3ds file; Inline urls are the conversion's, not the reader's"},
        {"prototypes/extern_proto_built_in_kings_head.wrl",
         "its EXTERNPROTOs name urns and a missing file: unresolved, a warning, no instance"},
        {"prototypes/proto_nodes_by_external.wrl",
         "its EXTERNPROTOs resolve to proto_nodes.wrl, which Coin reads too"},
        {"prototypes/proto_ultra_simple.wrl",
         "a PROTO defined in a node's body and a PROTO name defined again are both in the "
         "grammar"},
        {"vrml_2/warnings/errors/recurse_inline.wrl",
         "it inlines itself: the conversion's concern (Coin crashes on it)"},
        {"vrml_2/warnings/test_invalid_hierarchy.wrl",
         "nodes of the wrong class in fields are well-formed text; the conversion draws none "
         "of them (Coin crashes on it)"},
        // Refused here, accepted by Coin:
        {"prototypes/warnings/proto_invalid_is.wrl", "IS names a field its PROTO does not declare"},
        {"prototypes/warnings/proto_invalid_nest.wrl",
         "it instantiates a PROTO outside the PROTO body that defines it"},
    };
    return known;
}

TEST(Vrml97Corpus, AcceptanceMatchesCoinButForTheListedFiles) {
    std::ifstream table(corpus + "/expectations.tsv");
    ASSERT_TRUE(table) << "no corpus at " << corpus;
    std::set<std::string> differing;
    int files = 0;
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string file, coin;
        fields >> file >> coin;
        ASSERT_TRUE(coin == "accepts" || coin == "refuses") << line;
        files++;
        Vrml97ReadOptions options;
        options.externProto = Vrml97LocalFiles::Serve;
        Vrml97Scene scene;
        bool opened = false;
        MessageCapture messages;
        const bool read = Vrml97ReadFile(corpus + "/" + file, options, scene, opened);
        EXPECT_TRUE(opened) << file;
        // A refused file says why.
        if (!read) {
            EXPECT_NE(std::string::npos, messages.take().find("VRML read error: ")) << file;
        }
        if (read != (coin == "accepts")) differing.insert(file);
    }
    EXPECT_EQ(182, files);
    std::set<std::string> listed;
    for (const auto &entry : Disagreements()) listed.insert(entry.first);
    EXPECT_EQ(listed, differing);
}

}  // namespace
