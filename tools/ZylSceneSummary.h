// What a rep tree draws, in world (scene) units: the reps by kind, the
// triangles and area of the surfaces, the length of the lines, and the
// bounding box of everything drawn (every triangle corner, line end and
// point, and the exact extent of each cone, cylinder and sphere). Figures
// are taken from the module's walk as drawn (ZylRepWalk): a rep under
// several bags counts once per appearance, a hidden one not at all.
#ifndef ZYL_SCENE_SUMMARY_H
#define ZYL_SCENE_SUMMARY_H

class ZylRep;

struct ZylSceneSummary {
    long long bags = 0;  // every bag but the level-of-detail ones, the root included
    long long lodBags = 0;
    long long surfacicReps = 0;
    long long triangles = 0;  // strips and fans counted as their triangles
    double area = 0.0;
    long long lineReps = 0;
    double lineLength = 0.0;
    long long pointReps = 0;
    long long cones = 0;
    long long cylinders = 0;
    long long spheres = 0;
    long long texturedReps = 0;  // reps that carry a graphic material
    bool empty = true;           // nothing was drawn; bbox is all zeros
    // Vertices, points, line ends and solids with a coordinate that is not
    // finite (NaN or infinite, from the file or from its matrices): left out
    // of the boxes, the area and the line length, which hold the finite part.
    long long nonFinite = 0;
    double bbox[6] = {0, 0, 0, 0, 0, 0};  // xmin, ymin, zmin, xmax, ymax, zmax
    // The bounding boxes of the surfaces alone, of the lines and points, and
    // of each kind of solid.
    double surfaceBox[6] = {0, 0, 0, 0, 0, 0};
    double wireBox[6] = {0, 0, 0, 0, 0, 0};
    double coneBox[6] = {0, 0, 0, 0, 0, 0};
    double cylinderBox[6] = {0, 0, 0, 0, 0, 0};
    double sphereBox[6] = {0, 0, 0, 0, 0, 0};
};

// The default budget of a summary: vertices, points and line ends visited
// (each rep appearance costs at least one).
constexpr long long kZylSummaryDefaultBudget = 1000000000LL;

// Fills `summary` from the tree under `root`. Returns false, with the
// figures so far, when the walk would visit more than `budget` items.
bool ZylSummarizeScene(const ZylRep *root, ZylSceneSummary &summary,
                       long long budget = kZylSummaryDefaultBudget);

// The same walk for the boxes: `empty` and the six boxes are the very values
// ZylSummarizeScene gives, and so is the result; the triangle count, the
// area and the line length are left at 0. Cheaper when only the box is wanted.
bool ZylSummarizeSceneBox(const ZylRep *root, ZylSceneSummary &summary,
                          long long budget = kZylSummaryDefaultBudget);

#endif
