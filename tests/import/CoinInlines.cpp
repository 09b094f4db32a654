/*
 * Attaches to each WWWInline node the scene read from the file it names, going down into inlined
 * files in turn. Names are resolved against the folder of the file that holds the node, and a
 * chain of open files stops cycles.
 */
#include "CoinInlines.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoPath.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/lists/SoPathList.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoWWWInline.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Limits how deeply files nest, not how many are read in total, since the chain shrinks again
// after each file.
const size_t kMostFiles = 32;

// A slash before the colon rules a scheme out: "http:x" has one, "sub/a:b.wrl" does not.
bool HasUrlScheme(const std::string &name) {
    const size_t colon = name.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    return std::all_of(name.begin(), name.begin() + static_cast<long>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

// `chain`: the real paths of the files being read, the scene's file last.
void ReadInlines(SoNode *scene, const std::string &file, std::vector<std::string> &chain) {
    SoSearchAction search;
    search.setType(SoWWWInline::getClassTypeId());
    search.setInterest(SoSearchAction::ALL);
    // Also finds nodes that a normal traversal would skip, such as the unchosen children of a
    // Switch.
    search.setSearchingAll(TRUE);
    search.apply(scene);
    // The paths are copied: reading a file below runs other actions.
    SoPathList paths(search.getPaths());
    for (int i = 0; i < paths.getLength(); ++i) {
        auto *node = static_cast<SoWWWInline *>(paths[i]->getTail());
        if (node->getChildData()) continue;  // a node met on an earlier path
        const std::string name = node->name.getValue().getString();
        if (name.empty() || HasUrlScheme(name)) continue;
        const fs::path named = fs::path(file).parent_path() / name;
        std::error_code error;
        // Resolving links and ".." makes one file compare equal under different names. If a.wrl
        // inlines b.wrl and that inlines a.wrl, the second a.wrl is found in the chain and left
        // out; siblings may still share a file.
        const std::string real = fs::canonical(named, error).string();
        if (error || chain.size() >= kMostFiles ||
            std::find(chain.begin(), chain.end(), real) != chain.end())
            continue;
        SoInput input;
        if (!input.openFile(named.string().c_str(), TRUE)) continue;
        SoSeparator *inlined = SoDB::readAll(&input);
        input.closeFile();
        if (!inlined) continue;
        // The scene arrives with no reference, and the nested search would delete it on releasing
        // its own. This one holds it until the node has taken it over.
        inlined->ref();
        chain.push_back(real);
        ReadInlines(inlined, named.string(), chain);
        chain.pop_back();
        node->setChildData(inlined);
        inlined->unref();
    }
}

}  // namespace

void ReadCoinInlines(SoNode *scene, const std::string &file) {
    std::error_code error;
    std::vector<std::string> chain{fs::canonical(file, error).string()};
    ReadInlines(scene, file, chain);
}
