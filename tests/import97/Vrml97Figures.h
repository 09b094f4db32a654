#ifndef ZYL_TEST_VRML97_FIGURES_H
#define ZYL_TEST_VRML97_FIGURES_H

// The figures of a VRML97 file as the import and as Coin draw it, in world
// space (file units), and how they are compared (SceneFigures.h).

#include <string>
#include <vector>

#include "SceneFigures.h"
#include "ZylVrmlImport.h"

// The import's options for the comparisons: no unit scale, inlines followed.
ZylVrmlImportOptions ComparisonOptions();

// What the import draws for the file (read false when it is not imported).
SceneFigures ImportedFigures(const std::string &path,
                             const ZylVrmlImportOptions &options = ComparisonOptions());
// What Coin draws for it.
SceneFigures CoinFigures(const std::string &path);

// One line per figure that differs (a box only one side has included);
// empty when the two agree.
std::vector<std::string> Differences(const SceneFigures &ours, const SceneFigures &theirs);

// A file in the test's scratch folder holding the VRML97 header and `body`.
std::string Vrml97ScratchFile(const std::string &body, const std::string &suffix = "");

#endif
