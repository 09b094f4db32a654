/*
 * Numbers colours in order of first use while polygons are added, then gathers the runs by colour.
 * Add needs the polygons in ascending order, because a run stores its first polygon alone and
 * takes its end from the next run.
 */
#include "ZylFacetColourGroups.h"

#include <cstring>

void ZylFacetColourGroups::Clear() {
    runs.clear();
    groups.clear();
    _groupOfColour.clear();
}

int ZylFacetColourGroups::GroupOf(ZylRGBA colour) {
    const uint32_t key = (uint32_t(colour.r) << 24) | (uint32_t(colour.g) << 16) |
                         (uint32_t(colour.b) << 8) | colour.a;
    // Neighbours of one colour are answered from the last run, without a hash lookup.
    if (!runs.empty()) {
        const ZylRGBA &last = groups[static_cast<std::size_t>(runs.back().group)];
        if (std::memcmp(&last, &colour, sizeof colour) == 0) return runs.back().group;
    }
    const auto found = _groupOfColour.find(key);
    if (found != _groupOfColour.end()) return found->second;
    const int group = static_cast<int>(groups.size());
    groups.push_back(colour);
    _groupOfColour.emplace(key, group);
    return group;
}

void ZylFacetColourGroups::Add(int polygon, ZylRGBA colour) {
    const int group = GroupOf(colour);
    if (runs.empty() || runs.back().group != group) runs.push_back({polygon, group});
}

ZylFacetColourGroups::ByGroup
ZylFacetColourGroups::RunsByGroup(const std::vector<int> &polygonStart) const {
    // A counting sort of the runs by group.
    const std::size_t groupCount = groups.size();
    // The starts hold one more entry than there are polygons: the end of the last one's corners.
    const int polygonCount = static_cast<int>(polygonStart.size()) - 1;
    ByGroup by;
    by.runOffsets.assign(groupCount + 1, 0);
    by.corners.assign(groupCount, 0);
    by.polygons.assign(groupCount, 0);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::size_t g = static_cast<std::size_t>(runs[r].group);
        const std::size_t last = static_cast<std::size_t>(RunEnd(r, polygonCount));
        const std::size_t first = static_cast<std::size_t>(runs[r].firstPolygon);
        // Counted one slot up so that the running sum below gives starts: two runs in group 0 and
        // one in group 1 make 0, 2, 1, then 0, 2, 3.
        ++by.runOffsets[g + 1];
        by.polygons[g] += last - first;
        by.corners[g] += static_cast<std::size_t>(polygonStart[last] - polygonStart[first]);
    }
    for (std::size_t g = 0; g < groupCount; ++g) by.runOffsets[g + 1] += by.runOffsets[g];
    by.runsOfGroup.resize(runs.size());
    // Cursors for each group; taking the runs in order keeps polygon order within a group.
    std::vector<int> next(by.runOffsets.begin(), by.runOffsets.end() - 1);
    for (std::size_t r = 0; r < runs.size(); ++r)
        by.runsOfGroup[static_cast<std::size_t>(next[static_cast<std::size_t>(runs[r].group)]++)] =
            static_cast<int>(r);
    return by;
}
