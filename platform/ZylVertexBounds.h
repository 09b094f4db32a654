// The bounding sphere of a vertex array (3 floats a vertex): the centre of
// its axis-aligned box and the radius to the farthest vertex. Both passes
// keep minima and maxima only, so the array may be split into ranges over
// threads and the ranges combined to the same floats as one pass gives.
#ifndef ZYL_VERTEX_BOUNDS_H
#define ZYL_VERTEX_BOUNDS_H

#include "ZylFacetParallelism.h"
#include "ZylMathVector.h"

#include <cstddef>

// `count` vertices at `xyz` (none: centre 0 0 0, radius 0); `parallel` may
// be null.
void ZylVertexBounds(const float *xyz, std::size_t count, ZylMathPointf &centre, float &radius,
                     const ZylFacetParallelism *parallel = nullptr);

#endif
