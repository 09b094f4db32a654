#ifndef ZYL_VRML_PIECE_WRITER_H
#define ZYL_VRML_PIECE_WRITER_H

// Formats a long list of rows (the points, normals or index triples of a
// large face set) on several threads: the rows are cut into pieces of a few
// hundred kilobytes of text, worker threads format the pieces into buffers of
// their own, and the calling thread writes the finished pieces to the file in
// their order, so that the text is the same, byte for byte, for every number
// of threads. Only a window of pieces is in flight at a time (two per
// thread), so the memory stays a few megabytes whatever the size of the list.
// The workers start at the first list that is worth splitting and stay for
// the writer's life; a writer that meets only short lists starts none. One
// thread writes, so a few formatting threads keep it busy: more would only
// wait (see kMostWorkers).

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class ZylVrmlPieceWriter {
public:
    // Text of one piece: formats rows [first, end) at `out` and returns the
    // end of the text. The rows of a piece take at most kPieceRoom bytes.
    using FormatRows = std::function<char *(char *out, std::size_t first, std::size_t end)>;

    // The room of one piece's buffer.
    static constexpr std::size_t kPieceRoom = 256 * 1024;

    // `threads` in all, the caller's included: 0, one per hardware thread;
    // 1, the caller's alone (nothing is ever split).
    explicit ZylVrmlPieceWriter(unsigned threads);
    ~ZylVrmlPieceWriter();
    ZylVrmlPieceWriter(const ZylVrmlPieceWriter &) = delete;
    ZylVrmlPieceWriter &operator=(const ZylVrmlPieceWriter &) = delete;

    // Whether `count` rows of at most `rowRoom` bytes each are worth the
    // threads: enough rows that the handing over pays, and more than one
    // thread to share them.
    bool Splits(std::size_t count, std::size_t rowRoom) const {
        return threads_ > 1 && rowRoom > 0 && rowRoom <= kPieceRoom && count >= kLeastSplitRows;
    }

    // Writes the text of rows [0, count) to `file` (null: formats nothing),
    // in pieces of at most kPieceRoom / rowRoom rows: a list of a few pieces
    // is cut finer, so that every thread gets some, though never below
    // kLeastRows a piece. Requires Splits(count, rowRoom). Throws
    // std::bad_alloc when the piece buffers cannot be had; write errors stay
    // in the stream's error indicator.
    void Write(std::size_t count, std::size_t rowRoom, const FormatRows &format, FILE *file);

private:
    // Shorter lists cost more in waking the workers than they save (a few
    // hundred kilobytes of text), and so do smaller pieces.
    static constexpr std::size_t kLeastSplitRows = 32768;
    static constexpr std::size_t kLeastRows = 4096;

    struct Slot {
        std::unique_ptr<char[]> text;
        std::size_t length = 0;
        std::atomic<bool> ready{false};  // formatted, not yet written
    };

    // One list being written. A worker may still hold the list after its
    // end (it finds no piece left and lets it go), so each list has its own.
    struct List {
        const FormatRows *format = nullptr;
        std::size_t count = 0, rowsPerPiece = 0, pieces = 0;
        unsigned long number = 0;             // tells the lists apart
        std::atomic<std::size_t> next{0};     // the next piece to be taken
        std::atomic<std::size_t> written{0};  // the pieces written so far
    };

    // Starts the workers that are missing (as many as the system gives).
    void StartWorkers();
    void Work();
    // Whether the list's next piece may be taken: one is left, and its slot
    // is free (the piece a window before it is written).
    bool Claimable(const List &list) const;
    // Takes the list's next piece when it may be taken.
    bool Claim(List &list, std::size_t &piece);
    void FormatPiece(const List &list, std::size_t piece);
    // Formats the pieces of `list` that this worker can take.
    void TakePieces(List &list);
    // Waits in `sleep` until `done()` holds: a short spin, then asleep until
    // Notify.
    template <typename Done>
    void WaitUntil(std::condition_variable &sleep, std::atomic<unsigned> &sleepers, Done done);
    // Wakes up to `count` threads asleep in `sleep`, when there are any.
    void Notify(std::condition_variable &sleep, const std::atomic<unsigned> &sleepers,
                unsigned count);

    const unsigned threads_;
    std::vector<std::thread> workers_;
    std::unique_ptr<Slot[]> slots_;
    std::size_t slotCount_ = 0;
    std::mutex mutex_;
    // Where threads sleep, so that a wake reaches only those it is for: the
    // workers waiting for a list, the writing thread waiting for a piece.
    std::condition_variable listWake_, writerWake_;
    std::atomic<unsigned> listAsleep_{0}, writerAsleep_{0};
    std::shared_ptr<List> list_;  // the list being written, or null (under mutex_)
    unsigned long lists_ = 0;     // lists begun
    bool stopping_ = false;       // under mutex_
};

#endif
