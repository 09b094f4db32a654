// The reading of a long stretch of a number list on several threads. The
// stretch is split at commas into pieces, and each piece is scanned on a
// thread, with the scanner of the sequential reading, into a scratch array
// of its own. A piece that started right after the comma that ended the
// piece before it starts where the sequential scan would have gone on, in
// the same state (a position is all the scan keeps between elements): so
// in order, a piece counts only while every piece before it ended exactly
// at its own end. The first piece that stopped early (an element of another
// form, a full scratch array, the end of the text) ends the round at its
// stop, where the caller goes on as after a sequential scan. The counted
// values are then copied to the caller's storage in parallel.
#ifndef QV_LIST_ROUNDS_H
#define QV_LIST_ROUNDS_H

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "QvThreadPool.h"

// Where a scan of list elements stopped, how many it read and the line
// feeds it passed (those of the elements read).
struct QvListScan {
    const char *stop;
    int count;
    int lines;
};

class QvListRounds {
public:
    explicit QvListRounds(QvThreadPool &pool) : pool(pool) {}

    // Reads the elements of the text from begin (an element's start) up to
    // end with scanPiece(from, pieceEnd, out, outRoom), which scans elements
    // from `from` while they start before pieceEnd, at most outRoom of them.
    // Stores at most room values; the result is what one sequential scan
    // from begin would have given, or a shorter part of it (nothing when
    // the text does not split). sideTask, when set, runs on one of the
    // threads meanwhile (the read of the stream's next stretch).
    template <class Element, class ScanPiece>
    QvListScan read(const char *begin, const char *end, Element *values, int room,
                    const ScanPiece &scanPiece, const std::function<void()> &sideTask);
    // The bytes of text the pieces of the last round spanned.
    size_t lastTextBytes() const { return bounds.back() - bounds.front(); }

private:
    // Pieces of at least this many bytes, a few per thread so that the
    // threads end at about the same time.
    static constexpr size_t minPieceBytes = 32 << 10;
    static constexpr unsigned piecesPerThread = 4;

    // Sets bounds to the pieces' starts, each right after a comma, and then
    // end. The last piece ends at end; when that is not the end of the text,
    // it is right after a comma too.
    void split(const char *begin, const char *end);

    QvThreadPool &pool;
    std::vector<const char *> bounds;
    std::vector<QvListScan> scans;
    std::vector<size_t> firsts;   // each piece's first slot in the scratch
    std::vector<size_t> offsets;  // where a counted piece's values go
    std::unique_ptr<unsigned char[]> scratch;
    size_t scratchBytes = 0;
    // The text per value of the last round; 0 before the first.
    double bytesPerValue = 0;
};

template <class Element, class ScanPiece>
QvListScan QvListRounds::read(const char *begin, const char *end, Element *values, int room,
                              const ScanPiece &scanPiece, const std::function<void()> &sideTask) {
    QvListScan round{begin, 0, 0};
    // Text for about the room the caller has, at the density of the list
    // so far: the pieces beyond it would be scanned in vain.
    const char *textEnd = end;
    if (bytesPerValue > 0) {
        const double wanted = bytesPerValue * room * 1.125 + static_cast<double>(minPieceBytes);
        if (wanted < static_cast<double>(end - begin)) {
            const char *const from = begin + static_cast<ptrdiff_t>(wanted);
            const void *comma = std::memchr(from, ',', static_cast<size_t>(end - from));
            if (comma) textEnd = static_cast<const char *>(comma) + 1;
        }
    }
    split(begin, textEnd);
    const size_t pieces = bounds.size() - 1;
    if (pieces < 2) return round;
    // Each piece has scratch for as many bytes as its text: room for every
    // element of a list written the usual way; a denser piece stops when
    // its scratch is full, which ends the round there.
    const size_t textBytes = static_cast<size_t>(textEnd - begin);
    if (scratchBytes < textBytes) {
        scratch.reset(new unsigned char[textBytes]);
        scratchBytes = textBytes;
    }
    Element *const slots = reinterpret_cast<Element *>(scratch.get());
    firsts.assign(pieces + 1, 0);
    for (size_t i = 0; i < pieces; ++i)
        firsts[i + 1] =
            firsts[i] + static_cast<size_t>(bounds[i + 1] - bounds[i]) / sizeof(Element);
    scans.assign(pieces, QvListScan{nullptr, 0, 0});
    // The side task first, so that it starts at once.
    const size_t side = sideTask ? 1 : 0;
    pool.Run(side + pieces, [&](size_t task) {
        if (task < side) {
            sideTask();
            return;
        }
        const size_t i = task - side;
        const size_t slotCount = firsts[i + 1] - firsts[i];
        const int pieceRoom =
            slotCount < static_cast<size_t>(room) ? static_cast<int>(slotCount) : room;
        scans[i] = scanPiece(bounds[i], bounds[i + 1], slots + firsts[i], pieceRoom);
    });
    // The pieces that count, in order, within the caller's room.
    offsets.assign(pieces, 0);
    size_t counted = 0;
    for (; counted < pieces; ++counted) {
        const QvListScan &scan = scans[counted];
        if (scan.count > room - round.count) break;
        offsets[counted] = static_cast<size_t>(round.count);
        round.count += scan.count;
        round.lines += scan.lines;
        round.stop = scan.stop;
        if (scan.stop != bounds[counted + 1]) {
            ++counted;
            break;
        }
    }
    if (round.count > 0)
        bytesPerValue = static_cast<double>(round.stop - begin) / static_cast<double>(round.count);
    pool.Run(counted, [&](size_t i) {
        if (scans[i].count > 0)
            std::memcpy(values + offsets[i], slots + firsts[i],
                        static_cast<size_t>(scans[i].count) * sizeof(Element));
    });
    return round;
}

#endif
