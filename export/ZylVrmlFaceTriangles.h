#ifndef ZYL_VRML_FACE_TRIANGLES_H
#define ZYL_VRML_FACE_TRIANGLES_H

// The triangles of a face given as strips, fans and isolated triangles of
// vertex offsets (3 floats per vertex), in the order and winding the
// writer's triangle assembly (Strip, Fan, Triangle with a Reset after each
// strip, each fan and the isolated triangles) gives them, but reachable from
// any triangle number: the face set of a large face is formatted in pieces
// on several threads without collecting its indices first. The face's
// arrays are read where they are; a mark every few hundred strips or fans
// finds the one that holds a triangle.
//
// Only for faces whose offsets are all non-negative: the assembly takes the
// vertex -1 for "none", which such a face cannot hold.

#include <cstddef>
#include <vector>

class ZylVrmlFaceTriangles {
public:
    // The arrays must stay while this is used.
    ZylVrmlFaceTriangles(const int *triangles, int triangleCount, const int *strips, int stripCount,
                         const int *stripLengths, const int *fans, int fanCount,
                         const int *fanLengths);

    // Whether every offset is non-negative (the face can be written this way).
    bool Usable() const { return usable_; }
    std::size_t Count() const { return count_; }

    // Calls emit(a, b, c) with the vertex numbers of triangles [first, end).
    template <typename Emit>
    void ForEach(std::size_t first, std::size_t end, Emit emit) const;

private:
    // Where a run (a strip, a fan, or at the end the isolated triangles)
    // starts: its number, its first offset, its first triangle.
    struct Mark {
        std::size_t run, offset, firstTriangle;
    };
    static constexpr std::size_t kMarkEvery = 256;

    // The vertices of run `run` (0 for one of non-positive length).
    std::size_t RunLength(std::size_t run) const {
        if (run >= strips_ + fans_) return 3 * triangleCount_;
        const int length = run < strips_ ? stripLengths_[run] : fanLengths_[run - strips_];
        return length > 0 ? static_cast<std::size_t>(length) : 0;
    }
    // The triangles of run `run` of `length` vertices.
    std::size_t RunTriangles(std::size_t run, std::size_t length) const {
        return run == strips_ + fans_ ? length / 3 : length > 2 ? length - 2 : 0;
    }
    // Whether run `run` is the first of its array: the offsets of strips, of
    // fans and of the isolated triangles are three arrays, each from 0.
    bool StartsArray(std::size_t run) const { return run == strips_ || run == strips_ + fans_; }
    const int *RunOffsets(std::size_t run, std::size_t offset) const {
        return (run < strips_           ? strips_ptr_
                : run < strips_ + fans_ ? fans_ptr_
                                        : triangles_) +
               offset;
    }

    const int *triangles_;
    std::size_t triangleCount_;
    const int *strips_ptr_;
    std::size_t strips_;
    const int *stripLengths_;
    const int *fans_ptr_;
    std::size_t fans_;
    const int *fanLengths_;
    std::vector<Mark> marks_;  // at runs 0, kMarkEvery, 2 kMarkEvery, ...
    std::size_t count_ = 0;
    bool usable_ = true;
};

template <typename Emit>
void ZylVrmlFaceTriangles::ForEach(std::size_t first, std::size_t end, Emit emit) const {
    if (first >= end || marks_.empty()) return;
    // The last mark at or before `first`.
    std::size_t low = 0, high = marks_.size();
    while (high - low > 1) {
        const std::size_t middle = (low + high) / 2;
        if (marks_[middle].firstTriangle <= first)
            low = middle;
        else
            high = middle;
    }
    std::size_t run = marks_[low].run, offset = marks_[low].offset,
                firstTriangle = marks_[low].firstTriangle;
    const std::size_t runs = strips_ + fans_ + 1;
    for (; run < runs && first < end; ++run) {
        if (StartsArray(run)) offset = 0;
        const std::size_t length = RunLength(run);
        const bool isolated = run == strips_ + fans_;
        const std::size_t triangles = RunTriangles(run, length);
        if (first < firstTriangle + triangles) {
            const int *v = RunOffsets(run, offset);
            const std::size_t stop =
                end - firstTriangle < triangles ? end - firstTriangle : triangles;
            for (std::size_t k = first - firstTriangle; k < stop; ++k) {
                if (isolated)
                    emit(v[3 * k] / 3, v[3 * k + 1] / 3, v[3 * k + 2] / 3);
                else if (run >= strips_)
                    emit(v[0] / 3, v[k + 1] / 3, v[k + 2] / 3);
                else if (k % 2 == 0)
                    emit(v[k] / 3, v[k + 1] / 3, v[k + 2] / 3);
                else  // every second triangle is flipped so that all keep the strip's winding
                    emit(v[k] / 3, v[k + 2] / 3, v[k + 1] / 3);
            }
            first = firstTriangle + stop;
        }
        firstTriangle += triangles;
        offset += length;
    }
}

#endif
