#include "Vrml97Figures.h"

#include "CoinVrml97Geometry.h"
#include "ScratchPath.h"
#include "ZylSceneSummary.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

Box97 FromCoin(const CoinBox97 &coin) {
    Box97 box;
    box.set = coin.set;
    for (int i = 0; i < 3 && coin.set; ++i) {
        box.lo[i] = coin.min[i];
        box.hi[i] = coin.max[i];
    }
    return box;
}

Box97 FromSummary(const double bounds[6]) {
    Box97 box;
    for (int i = 0; i < 3; ++i) {
        box.lo[i] = bounds[i];
        box.hi[i] = bounds[3 + i];
        box.set = box.set || bounds[i] != 0.0 || bounds[3 + i] != 0.0;
    }
    return box;
}

double Diagonal(const Box97 &box) {
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) sum += (box.hi[i] - box.lo[i]) * (box.hi[i] - box.lo[i]);
    return std::sqrt(sum);
}

void CompareBox(const char *name, const Box97 &ours, const Box97 &theirs, double tolerance,
                std::vector<std::string> &differences) {
    if (ours.set != theirs.set) {
        differences.push_back(std::string(name) + (ours.set ? " box only here" : " box missing"));
        return;
    }
    const double allowed = tolerance * std::max(Diagonal(theirs), 1e-6);
    for (int i = 0; i < 3; ++i)
        if (std::fabs(ours.lo[i] - theirs.lo[i]) > allowed ||
            std::fabs(ours.hi[i] - theirs.hi[i]) > allowed)
            differences.push_back(std::string(name) + " box axis " + std::to_string(i) + ": " +
                                  std::to_string(ours.lo[i]) + ".." + std::to_string(ours.hi[i]) +
                                  " vs " + std::to_string(theirs.lo[i]) + ".." +
                                  std::to_string(theirs.hi[i]));
}

void CompareValue(const char *name, double ours, double theirs, double relative,
                  std::vector<std::string> &differences) {
    if (std::fabs(ours - theirs) > relative * std::max(std::fabs(theirs), 1e-30))
        differences.push_back(std::string(name) + " " + std::to_string(ours) + " vs " +
                              std::to_string(theirs));
}

}  // namespace

ZylVrmlImportOptions ComparisonOptions() {
    ZylVrmlImportOptions options;
    options.unitScale = 1.0f;
    options.followInlines = true;
    return options;
}

Figures97 ImportedFigures(const std::string &path, const ZylVrmlImportOptions &options) {
    Figures97 f;
    ZylVrmlImportResult result = ZylImportVrml(path, options);
    if (result.status != ZylVrmlImportStatus::Imported || !result.Root()) return f;
    ZylSceneSummary summary;
    if (!ZylSummarizeScene(result.Root(), summary)) return f;
    f.read = true;
    f.triangles = summary.triangles;
    f.area = summary.area;
    f.segments = summary.lineReps;
    f.length = summary.lineLength;
    f.points = summary.pointReps;
    f.surfaces = FromSummary(summary.surfaceBox);
    f.wires = FromSummary(summary.wireBox);
    f.cones = FromSummary(summary.coneBox);
    f.cylinders = FromSummary(summary.cylinderBox);
    f.spheres = FromSummary(summary.sphereBox);
    return f;
}

Figures97 CoinFigures(const std::string &path) {
    const CoinGeometry97 coin = DrawVrml97WithCoin(path);
    Figures97 f;
    f.read = coin.read;
    f.triangles = coin.surfaceTriangles;
    f.area = coin.surfaceArea;
    f.segments = coin.segments;
    f.length = coin.lineLength;
    f.points = coin.points;
    f.surfaces = FromCoin(coin.surfaces);
    f.wires = FromCoin(coin.wires);
    f.cones = FromCoin(coin.cones);
    f.cylinders = FromCoin(coin.cylinders);
    f.spheres = FromCoin(coin.spheres);
    return f;
}

std::vector<std::string> Differences(const Figures97 &ours, const Figures97 &theirs) {
    if (!theirs.read) return {"Coin does not read the file"};
    if (!ours.read) return {"not imported"};
    std::vector<std::string> differences;
    CompareValue("triangles", static_cast<double>(ours.triangles),
                 static_cast<double>(theirs.triangles), 0.0, differences);
    CompareValue("area", ours.area, theirs.area, 1e-4, differences);
    CompareValue("segments", static_cast<double>(ours.segments),
                 static_cast<double>(theirs.segments), 0.0, differences);
    CompareValue("line length", ours.length, theirs.length, 1e-4, differences);
    CompareValue("points", static_cast<double>(ours.points), static_cast<double>(theirs.points),
                 0.0, differences);
    CompareBox("surface", ours.surfaces, theirs.surfaces, 1e-4, differences);
    CompareBox("line and point", ours.wires, theirs.wires, 1e-4, differences);
    CompareBox("cone", ours.cones, theirs.cones, 0.02, differences);
    CompareBox("cylinder", ours.cylinders, theirs.cylinders, 0.02, differences);
    CompareBox("sphere", ours.spheres, theirs.spheres, 0.02, differences);
    return differences;
}

std::string Vrml97ScratchFile(const std::string &body, const std::string &suffix) {
    const std::string path = ScratchPath(suffix + ".wrl");
    std::ofstream(path) << "#VRML V2.0 utf8\n" << body << "\n";
    return path;
}
