/*
 * Cuts a list's text into pieces that start right after commas; a text too short for two stays
 * whole.
 */
#include "QvListRounds.h"

#include <algorithm>

void QvListRounds::split(const char *begin, const char *end) {
    bounds.clear();
    bounds.push_back(begin);
    const size_t textBytes = static_cast<size_t>(end - begin);
    // For example, 100000 bytes allow at most three pieces, of about 33333 bytes.
    const size_t pieces = std::min<size_t>(static_cast<size_t>(pool.Threads()) * piecesPerThread,
                                           textBytes / minPieceBytes);
    if (pieces >= 2) {
        const size_t pieceBytes = textBytes / pieces;
        for (size_t i = 1; i < pieces; ++i) {
            // An element longer than a piece can push the last start past this one.
            const char *const from = std::max(begin + i * pieceBytes, bounds.back());
            const void *comma = std::memchr(from, ',', static_cast<size_t>(end - from));
            if (!comma) break;
            const char *const next = static_cast<const char *>(comma) + 1;
            if (next >= end) break;
            bounds.push_back(next);
        }
    }
    bounds.push_back(end);
}
