/*
 * Walks the face's strips, fans and isolated triangles once, counting triangles, checking offsets
 * and leaving the marks from which ForEach later starts its search.
 */
#include "ZylVrmlFaceTriangles.h"

ZylVrmlFaceTriangles::ZylVrmlFaceTriangles(const int *triangles, int triangleCount,
                                           const int *strips, int stripCount,
                                           const int *stripLengths, const int *fans, int fanCount,
                                           const int *fanLengths)
    : triangles_(triangles),
      triangleCount_(
          triangles != nullptr && triangleCount > 0 ? static_cast<std::size_t>(triangleCount) : 0),
      strips_ptr_(strips), strips_(strips != nullptr && stripLengths != nullptr && stripCount > 0
                                       ? static_cast<std::size_t>(stripCount)
                                       : 0),
      stripLengths_(stripLengths), fans_ptr_(fans),
      fans_(fans != nullptr && fanLengths != nullptr && fanCount > 0
                ? static_cast<std::size_t>(fanCount)
                : 0),
      fanLengths_(fanLengths) {
    // Strips, then fans, then the isolated triangles: the makers' order.
    const std::size_t runs = strips_ + fans_ + 1;
    marks_.reserve(runs / kMarkEvery + 1);
    std::size_t offset = 0;
    for (std::size_t run = 0; run < runs; ++run) {
        // Goes before the mark is stored, so a mark on the first fan holds offset 0, not the end
        // of the strips.
        if (StartsArray(run)) offset = 0;
        if (run % kMarkEvery == 0) marks_.push_back({run, offset, count_});
        const std::size_t length = RunLength(run);
        const int *v = RunOffsets(run, offset);
        // Stops reading at the first negative offset; the counting of triangles goes on
        // regardless.
        for (std::size_t i = 0; i < length && usable_; ++i) usable_ = v[i] >= 0;
        // A strip or fan of 5 vertices adds 3 triangles; 6 isolated offsets add 2.
        count_ += RunTriangles(run, length);
        offset += length;
    }
}
