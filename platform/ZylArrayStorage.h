// The storage of the arrays of millions of values that the facet list and
// the vertex buffers build. A block of LargeBlockBytes or more is a mapping
// of its own: freeing it gives its pages back to the system at once, whatever
// thresholds the allocator has moved to after earlier frees (a 12 MB block
// freed inside the heap stays resident until the heap's top is free), and
// growing or cutting it moves or drops pages instead of copying them. Smaller
// blocks come from malloc. A block's kind follows from its size in bytes, so
// the caller passes the size it asked for on every later call.
#ifndef ZYL_ARRAY_STORAGE_H
#define ZYL_ARRAY_STORAGE_H

#include <cstddef>

namespace ZylArrayStorage {

constexpr std::size_t LargeBlockBytes = std::size_t(1) << 20;

// A block of `bytes` (> 0), zeroed when asked; null when memory runs out.
void *Allocate(std::size_t bytes, bool zeroed);
// The block of `oldBytes` at `block` (null: none) as one of `newBytes` (> 0)
// that starts with its first `keepBytes`; null when memory runs out, and the
// old block is then left as it was.
void *Reallocate(void *block, std::size_t oldBytes, std::size_t keepBytes, std::size_t newBytes);
void Free(void *block, std::size_t bytes);

}  // namespace ZylArrayStorage

#endif
