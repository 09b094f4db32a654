/*
 * Allocates, resizes and frees raw blocks, choosing between private mappings and the C heap by
 * size alone. Without Linux mappings every block comes from the heap.
 */
#include "ZylArrayStorage.h"

#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#define ZYL_MAPPED_BLOCKS 1
#endif

namespace ZylArrayStorage {

namespace {

bool IsLarge(std::size_t bytes) {
#ifdef ZYL_MAPPED_BLOCKS
    return bytes >= LargeBlockBytes;
#else
    (void)bytes;
    return false;
#endif
}

}  // namespace

void *Allocate(std::size_t bytes, bool zeroed) {
#ifdef ZYL_MAPPED_BLOCKS
    if (IsLarge(bytes)) {
        // Fresh anonymous pages read as zero.
        void *block =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure as MAP_FAILED, not null, so it is translated for the callers.
        return block == MAP_FAILED ? nullptr : block;
    }
#endif
    return zeroed ? std::calloc(bytes, 1) : std::malloc(bytes);
}

void *Reallocate(void *block, std::size_t oldBytes, std::size_t keepBytes, std::size_t newBytes) {
    if (!block) return Allocate(newBytes, false);
    const bool wasLarge = IsLarge(oldBytes), large = IsLarge(newBytes);
    // realloc preserves the old contents up to the smaller size, so keepBytes matters only when a
    // block changes kind.
    if (!wasLarge && !large) return std::realloc(block, newBytes);
#ifdef ZYL_MAPPED_BLOCKS
    if (wasLarge && large) {
        void *moved = mremap(block, oldBytes, newBytes, MREMAP_MAYMOVE);
        return moved == MAP_FAILED ? nullptr : moved;
    }
#endif
    // The size crosses the threshold, so the block must move between heap and mapping by copying.
    // The old one is freed only after the new one exists.
    void *fresh = Allocate(newBytes, false);
    if (!fresh) return nullptr;
    if (keepBytes > 0) std::memcpy(fresh, block, keepBytes < newBytes ? keepBytes : newBytes);
    Free(block, oldBytes);
    return fresh;
}

void Free(void *block, std::size_t bytes) {
    if (!block) return;
#ifdef ZYL_MAPPED_BLOCKS
    if (IsLarge(bytes)) {
        munmap(block, bytes);
        return;
    }
#endif
    std::free(block);
}

}  // namespace ZylArrayStorage
