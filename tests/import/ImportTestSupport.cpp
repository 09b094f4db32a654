/*
 * The helpers turn VRML text into scratch files, import those or run the tool on them, and then
 * count what came out. Text goes through VrmlScratchFile or ScratchWorld::write to disk and from
 * there to ZylLoadVrml or RunTool, while ReadTree parses it straight from memory. The Scoped
 * classes change process-wide settings, so a scope must open before the import it is meant to
 * affect, and nested scopes undo themselves in reverse order. DrawnReps and DistinctReps look at
 * the same tree in two ways: by appearance and by object.
 */
#include "ImportTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "QvNode.h"
#include "QvRead.h"
#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "ZylRepWalk.h"
#include "ZylVrml.h"
#include "ZylVrmlImportSettings.h"

namespace {

// Geometry tests compare figures in the file's own units.
class NoUnitScale : public ::testing::Environment {
public:
    // The 1 overwrites a value inherited from the shell. Tools started by RunTool inherit "mm" as
    // well, unless their prefix removes it.
    void SetUp() override { setenv("ZylVrmlUnit", "mm", 1); }
};
::testing::Environment *const noUnitScale = ::testing::AddGlobalTestEnvironment(new NoUnitScale);

}  // namespace

std::string VrmlScratchFile(const std::string &body, const std::string &suffix) {
    const std::string path = ScratchPath(suffix + ".wrl");
    std::ofstream file(path, std::ios::binary);
    file << "#VRML V1.0 ascii\n" << body << "\n";
    EXPECT_TRUE(file.good()) << path;
    return path;
}

// The temporary path string lives until ZylLoadVrml returns, so its c_str() stays valid for the
// call. A failed import is recorded but does not end the test: _root stays null, and a test must
// check root() before using it.
ImportedScene::ImportedScene(const std::string &body, const std::string &suffix)
    : _root(ZylLoadVrml(VrmlScratchFile(body, suffix).c_str())) {
    EXPECT_NE(nullptr, _root) << body;
}

ImportedScene::~ImportedScene() {
    if (_root) _root->Release();
}

// ChildBag accepts null, so this gives null after a failed import.
Zyl3DBagRep *ImportedScene::top() const { return ChildBag(_root, 0); }

ScopedEnvironment::ScopedEnvironment(const char *name, const char *value) : _name(name) {
    // The value is copied before setenv or unsetenv runs, since either may invalidate the pointer
    // from getenv. _hadValue keeps a variable set to "" apart from one that was unset, so that
    // each is put back as it was.
    const char *saved = std::getenv(name);
    _hadValue = saved != nullptr;
    if (saved) _saved = saved;
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnvironment::~ScopedEnvironment() {
    if (_hadValue)
        setenv(_name.c_str(), _saved.c_str(), 1);
    else
        unsetenv(_name.c_str());
}

ScopedImportUnit::ScopedImportUnit(int unit) : _saved(ZylGetVrmlImportUnit()) {
    ZylSetVrmlImportUnit(unit);
}
ScopedImportUnit::~ScopedImportUnit() { ZylSetVrmlImportUnit(_saved); }

ScopedRepLimit::ScopedRepLimit(long limit) : _saved(ZylGetVrmlImportRepLimit()) {
    ZylSetVrmlImportRepLimit(limit);
}
ScopedRepLimit::~ScopedRepLimit() { ZylSetVrmlImportRepLimit(_saved); }

ScopedInlineSettings::ScopedInlineSettings(int follow, const std::string &root)
    : _follow(ZylGetVrmlImportFollowInlines()), _root(ZylGetVrmlImportInlineRoot()) {
    // Both old values are already held by the initializer list, the root as a string of its own,
    // before either setting changes.
    ZylSetVrmlImportFollowInlines(follow);
    ZylSetVrmlImportInlineRoot(root.c_str());
}

ScopedInlineSettings::~ScopedInlineSettings() {
    ZylSetVrmlImportFollowInlines(_follow);
    ZylSetVrmlImportInlineRoot(_root.c_str());
}

ScratchWorld::ScratchWorld(const std::string &name) : _folder(ScratchPath("_" + name)) {
    // A folder left by an earlier run would add its files to this world; remove_all accepts a
    // missing folder.
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
}

std::string ScratchWorld::expand(std::string text) const {
    // The search resumes behind the inserted path, so a path that itself held "{W}" could not loop
    // forever. With folder "/t/w", "{W}/a {W}/b" becomes "/t/w/a {W}/b", and the next search
    // starts at 4 and finds the second mark at 7.
    for (size_t at = text.find("{W}"); at != std::string::npos;
         at = text.find("{W}", at + _folder.size()))
        text.replace(at, 3, _folder);
    return text;
}

std::string ScratchWorld::write(const std::string &relative, const std::string &body) const {
    const std::filesystem::path file = path(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << "#VRML V1.0 ascii\nGroup { " << expand(body) << " }\n";
    EXPECT_TRUE(out.good()) << file;
    return file.string();
}

void ScratchWorld::link(const std::string &relative, const std::string &target) const {
    const std::filesystem::path file = path(relative);
    std::filesystem::create_directories(file.parent_path());
    // The target is stored as given, without expanding "{W}"; a relative one is resolved from the
    // link's own folder. An existing entry at the link's path makes this throw.
    std::filesystem::create_symlink(target, file);
}

std::unique_ptr<QvNode> ReadTree(const std::string &body) {
    const std::string text = "#VRML V1.0 ascii\n" + body + "\n";
    QvReadResult read = QvReadBuffer(text.data(), text.size());
    // An incomplete read may still carry a partial tree; dropping it leaves callers one test for
    // failure, null.
    if (!read.complete) read.root.reset();
    // The move is needed: a member of a local is not moved implicitly, and a unique_ptr cannot be
    // copied.
    return std::move(read.root);
}

ConversionHarness::ConversionHarness() : root(Zyl3DBagRep::CreateRep()) {
    // With the flag off, PushLoDBag would make a plain bag. The root must be set before a
    // traverse, because the service opens no bag without one.
    mapping.SetFlagLevelOfDetail(1);
    mapping.SetBagRepRoot(root);
    state.mapping = &mapping;
}

ConversionHarness::~ConversionHarness() { root->Release(); }

std::string DoublingLevels(const char *grouping, int levels) {
    std::string body = std::string("Separator {\nDEF L0 ") + grouping + " { Cube { } }\n";
    // Each DEF is also a child of the Separator and is drawn there. With levels = 2, the three
    // levels draw 1, 3 and 9 cubes, 13 in all, from one Cube node.
    for (int level = 1; level <= levels; ++level) {
        const std::string below = "L" + std::to_string(level - 1);
        body += "DEF L" + std::to_string(level) + " " + grouping + " { USE " + below + " USE " +
                below + " USE " + below + " }\n";
    }
    return body + "}";
}

std::string ExpandingLevels(int levels) {
    std::string body = "Separator {\nDEF L0 Separator { Cube { } }\n";
    for (int level = 1; level <= levels; ++level) {
        const std::string use = " Material { } USE L" + std::to_string(level - 1);
        body += "DEF L" + std::to_string(level) + " Separator {" + use + use + use + " }\n";
    }
    return body + "}";
}

Zyl3DBagRep *ChildBag(const ZylRep *bag, int index) {
    // The kind is checked before each static_cast, and classes derived from the bag pass too. No
    // reference is taken for the caller.
    if (!bag || !bag->IsAKindOf("Zyl3DBagRep")) return nullptr;
    ZylRep *child = static_cast<const Zyl3DBagRep *>(bag)->GetChild(index);
    if (!child || !child->IsAKindOf("Zyl3DBagRep")) return nullptr;
    return static_cast<Zyl3DBagRep *>(child);
}

namespace {

class Collector : public ZylRepVisitor {
public:
    explicit Collector(const char *className) : _className(className) {}
    bool Visit(const ZylRep &rep, const Zyl4x4Matrix &world, int) override {
        // The matrix is copied, but the rep is only pointed to, so results are usable only while
        // the tree lives.
        if (rep.IsAKindOf(_className)) found.push_back(DrawnRep{&rep, world});
        return true;
    }
    std::vector<DrawnRep> found;

private:
    const char *_className;
};

// Each bag is gone through once, however often it is shared.
void CollectDistinct(const ZylRep *rep, const char *className, std::set<const ZylRep *> &seen,
                     std::set<const ZylRep *> &bagsDone) {
    if (!rep) return;
    // This comes before the bag test, so that bags can be counted themselves when className names
    // their class.
    if (rep->IsAKindOf(className)) seen.insert(rep);
    // insert reports false for a bag already gone through. Without this stop, sixty levels of
    // three uses each would mean about 3^60 visits.
    if (!rep->IsAKindOf("Zyl3DBagRep") || !bagsDone.insert(rep).second) return;
    const auto *bag = static_cast<const Zyl3DBagRep *>(rep);
    for (int i = 0; i < bag->GetChildCount(); ++i)
        CollectDistinct(bag->GetChild(i), className, seen, bagsDone);
}

}  // namespace

std::vector<DrawnRep> DrawnReps(const ZylRep *root, const char *className) {
    Collector collector(className);
    // Time and memory grow with appearances: a part used a million times gives a million entries
    // here, but counts as 1 in DistinctReps.
    ZylWalkRepTree(root, collector);
    return collector.found;
}

int DistinctReps(const ZylRep *root, const char *className) {
    std::set<const ZylRep *> seen, bagsDone;
    CollectDistinct(root, className, seen, bagsDone);
    return static_cast<int>(seen.size());
}

CommandRun RunTool(const std::string &arguments, const std::string &environment,
                   const std::string &errFile) {
    // The prefix stands before the tool's path, so it can be an env call or a "cd folder &&".
    return RunCommand(environment + " " + ZYL_TOOL_PATH + " " + arguments, errFile);
}

CapturedOutput Capture(const std::function<void()> &call) {
    CapturedOutput output;
    // Text buffered earlier goes to the real streams first, so that the capture holds only what
    // the call writes.
    fflush(stdout);
    fflush(stderr);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    call();
    fflush(stdout);
    fflush(stderr);
    output.out = ::testing::internal::GetCapturedStdout();
    output.err = ::testing::internal::GetCapturedStderr();
    return output;
}
