// The colour grouping phase of the facet list: polygons of one colour make
// one face of the rep, the faces in order of the colours' first appearance.
// The polygons are recorded as runs of one colour.
#ifndef ZYL_FACET_COLOUR_GROUPS_H
#define ZYL_FACET_COLOUR_GROUPS_H

#include <cstdint>
#include <unordered_map>
#include <vector>

struct ZylRGBA {
    unsigned char r, g, b, a;
};

struct ZylFacetColourGroups {
    struct Run {
        int firstPolygon;
        int group;
    };
    std::vector<Run> runs;        // in polygon order; a run ends where the next begins
    std::vector<ZylRGBA> groups;  // the distinct colours, in order of first use

    void Clear();
    // Records that polygon `polygon` (the next one) has colour `colour`.
    void Add(int polygon, ZylRGBA colour);

    // The runs of each group in polygon order: the runs of group g are
    // runsOfGroup[runOffsets[g]] .. runsOfGroup[runOffsets[g + 1] - 1], and
    // the group's polygons and corners are counted.
    struct ByGroup {
        std::vector<int> runOffsets;
        std::vector<int> runsOfGroup;
        std::vector<std::size_t> corners, polygons;
    };
    ByGroup RunsByGroup(const std::vector<int> &polygonStart) const;
    // The polygons of run r: firstPolygon up to (not including) this.
    int RunEnd(std::size_t r, int polygonCount) const {
        return r + 1 < runs.size() ? runs[r + 1].firstPolygon : polygonCount;
    }

private:
    int GroupOf(ZylRGBA colour);
    std::unordered_map<uint32_t, int> _groupOfColour;
};

#endif
