#ifndef ZYL_TEST_IMPORT_SUPPORT_H
#define ZYL_TEST_IMPORT_SUPPORT_H

// Helpers of the import tests: scratch VRML files, an imported scene held for
// one test, scoped settings, and the reps of a tree as drawn.
//
// Every import test program runs with "ZylVrmlUnit" set to "mm" (no unit
// scale) unless a test changes it with ScopedEnvironment.

#include <functional>
#include <string>
#include <vector>

#include <memory>

#include "CommandRun.h"
#include "QvTraversalState.h"
#include "SharedLevels.h"
#include "Zyl4x4Matrix.h"
#include "ZylVisMapping.h"

class QvNode;
class Zyl3DBagRep;
class ZylRep;

// The node tree of a VRML body read by the parser (null when the read fails).
std::unique_ptr<QvNode> ReadTree(const std::string &body);

// A conversion outside the import entry point: a service with a root bag
// (no unit scale) and a state that uses it, for tests that look at them after a traverse.
struct ConversionHarness {
    ConversionHarness();
    ~ConversionHarness();
    ConversionHarness(const ConversionHarness &) = delete;
    ConversionHarness &operator=(const ConversionHarness &) = delete;

    QvTraversalState state;
    ZylVisMapping mapping;
    Zyl3DBagRep *root;
};

// A file in the test's scratch folder holding "#VRML V1.0 ascii" and `body`.
std::string VrmlScratchFile(const std::string &body, const std::string &suffix = "");

// ZylLoadVrml of a scratch file with `body`; the root is released at scope end.
class ImportedScene {
public:
    explicit ImportedScene(const std::string &body, const std::string &suffix = "");
    ~ImportedScene();
    ImportedScene(const ImportedScene &) = delete;
    ImportedScene &operator=(const ImportedScene &) = delete;

    Zyl3DBagRep *root() const { return _root; }
    // The bag that holds the file's top-level conversions (the root group's bag).
    Zyl3DBagRep *top() const;

private:
    Zyl3DBagRep *_root;
};

// Sets (or, with null, unsets) an environment variable for the scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char *name, const char *value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    std::string _name, _saved;
    bool _hadValue;
};

// The platform's import unit for the scope.
class ScopedImportUnit {
public:
    explicit ScopedImportUnit(int unit);
    ~ScopedImportUnit();

private:
    int _saved;
};

// The platform's rep limit for the scope.
class ScopedRepLimit {
public:
    explicit ScopedRepLimit(long limit);
    ~ScopedRepLimit();

private:
    long _saved;
};

// A Separator holding levels 0 to `levels`: level 0 a grouping node of that
// type around a Cube, each further level a node of that type using the level
// below three times. Drawn as a tree it holds 3^levels cubes; the import
// shares every level, so it makes reps in proportion to the levels.
std::string DoublingLevels(const char *grouping, int levels);

// Levels as DoublingLevels' Separators, but a Material node of its own before
// each use, so that no use finds the attributes of another in force: the
// conversion really grows threefold with every level.
std::string ExpandingLevels(int levels);

// The follow-inlines and inline-root settings for the scope ("" for no root).
class ScopedInlineSettings {
public:
    ScopedInlineSettings(int follow, const std::string &root);
    ~ScopedInlineSettings();
    ScopedInlineSettings(const ScopedInlineSettings &) = delete;
    ScopedInlineSettings &operator=(const ScopedInlineSettings &) = delete;

private:
    int _follow;
    std::string _root;
};

// A scratch folder, emptied at construction, for a world of several VRML
// files; "{W}" in a text stands for the folder's path.
class ScratchWorld {
public:
    explicit ScratchWorld(const std::string &name);
    const std::string &folder() const { return _folder; }
    std::string path(const std::string &relative) const { return _folder + "/" + relative; }
    std::string expand(std::string text) const;
    // Writes "#VRML V1.0 ascii" and the body in a Group (so that the file
    // holds one node, as the parser prefers), the body's first line being
    // line 2; returns the file's path. Folders are made as needed.
    std::string write(const std::string &relative, const std::string &body) const;
    // A symbolic link at `relative` to `target`.
    void link(const std::string &relative, const std::string &target) const;

private:
    std::string _folder;
};

// A child of a bag as a bag (null when it is missing or not a bag).
Zyl3DBagRep *ChildBag(const ZylRep *bag, int index);

// One appearance of a rep in the tree as drawn.
struct DrawnRep {
    const ZylRep *rep;
    Zyl4x4Matrix world;
};

// Every appearance of a rep of the class named (or a class derived from it).
std::vector<DrawnRep> DrawnReps(const ZylRep *root, const char *className);

// The reps of the class under `root`, each once (shared reps counted once).
int DistinctReps(const ZylRep *root, const char *className);

// Runs the zylvrml tool (ZYL_TOOL_PATH) with `arguments` after the
// `environment` prefix (for instance "env -u ZylVrmlUnit"); standard error
// goes to `errFile` when given, otherwise nowhere.
CommandRun RunTool(const std::string &arguments, const std::string &environment = "",
                   const std::string &errFile = "");

// Standard output and error of a call.
struct CapturedOutput {
    std::string out, err;
};
CapturedOutput Capture(const std::function<void()> &call);

#endif
