/*
 * Brings the import's scene and Coin's drawing into the same SceneFigures form and compares them.
 * A file that the import refuses or that cannot be summarised ends as default figures, whose read
 * flag tells Differences to stop before comparing numbers.
 */
#include "Vrml97Figures.h"

#include "CoinVrml97Geometry.h"
#include "ScratchPath.h"
#include "ZylSceneSummary.h"

#include <fstream>

ZylVrmlImportOptions ComparisonOptions() {
    ZylVrmlImportOptions options;
    options.unitScale = 1.0f;
    options.followInlines = true;
    return options;
}

SceneFigures ImportedFigures(const std::string &path, const ZylVrmlImportOptions &options) {
    ZylVrmlImportResult result = ZylImportVrml(path, options);
    if (result.status != ZylVrmlImportStatus::Imported || !result.Root()) return SceneFigures();
    ZylSceneSummary summary;
    if (!ZylSummarizeScene(result.Root(), summary)) return SceneFigures();
    return SceneFiguresOfSummary(summary);
}

SceneFigures CoinFigures(const std::string &path) {
    return SceneFiguresOfCoin(DrawVrml97WithCoin(path));
}

std::vector<std::string> Differences(const SceneFigures &ours, const SceneFigures &theirs) {
    // Coin is asked first, so a file neither side reads is reported as Coin's failure.
    if (!theirs.read) return {"Coin does not read the file"};
    if (!ours.read) return {"not imported"};
    return SceneFigureDifferences(ours, theirs, true);
}
std::string Vrml97ScratchFile(const std::string &body, const std::string &suffix) {
    const std::string path = ScratchPath(suffix + ".wrl");
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path) << "#VRML V2.0 utf8\n" << body << "\n";
    return path;
}
