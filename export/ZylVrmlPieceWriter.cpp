#include "ZylVrmlPieceWriter.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace {

// More formatting threads than this only wait: one thread writes the pieces,
// and the file system takes text at about three times the speed one thread
// formats it.
constexpr unsigned kMostWorkers = 4;

// How long a wait spins before it sleeps: while pieces flow, a wait ends
// within microseconds, and a sleep costs the thread that wakes it a system
// call.
constexpr std::chrono::microseconds kSpin(20);

// How often a worker that finds every slot taken looks again. The writing
// thread wakes nobody when it frees a slot (a wake per piece would cost it
// more than the writing); the window's other pieces keep the writing going
// meanwhile.
constexpr std::chrono::microseconds kPoll(100);

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

}  // namespace

ZylVrmlPieceWriter::ZylVrmlPieceWriter(unsigned threads)
    : threads_(threads != 0                               ? threads
               : std::thread::hardware_concurrency() != 0 ? std::thread::hardware_concurrency()
                                                          : 1) {}

ZylVrmlPieceWriter::~ZylVrmlPieceWriter() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        listWake_.notify_all();
    }
    for (std::thread &worker : workers_) worker.join();
}

template <typename Done>
void ZylVrmlPieceWriter::WaitUntil(std::condition_variable &sleep, std::atomic<unsigned> &sleepers,
                                   Done done) {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    do {
        for (int i = 0; i < 32; ++i) {
            if (done()) return;
            Pause();
        }
    } while (std::chrono::steady_clock::now() < until);
    std::unique_lock<std::mutex> lock(mutex_);
    sleepers.fetch_add(1);
    sleep.wait(lock, done);
    sleepers.fetch_sub(1);
}

void ZylVrmlPieceWriter::Notify(std::condition_variable &sleep,
                                const std::atomic<unsigned> &sleepers, unsigned count) {
    // The change the sleepers wait for is made before this load (both
    // sequentially consistent), and a sleeper counts itself, under the
    // mutex, before it checks: either it sees the change, or this sees it
    // and takes the mutex, which the sleeper holds until it sleeps.
    if (sleepers.load() == 0) return;
    const std::lock_guard<std::mutex> lock(mutex_);
    for (unsigned i = 0; i < count; ++i) sleep.notify_one();
}

void ZylVrmlPieceWriter::StartWorkers() {
    const unsigned wanted = std::min(threads_ - 1, kMostWorkers);
    while (workers_.size() < wanted) {
        try {
            workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error &) {
            return;  // no more threads to be had: the ones running share the work
        }
    }
}

bool ZylVrmlPieceWriter::Claimable(const List &list) const {
    const std::size_t piece = list.next.load();
    return piece < list.pieces && piece < list.written.load() + slotCount_;
}

bool ZylVrmlPieceWriter::Claim(List &list, std::size_t &piece) {
    piece = list.next.load();
    while (piece < list.pieces && piece < list.written.load() + slotCount_)
        if (list.next.compare_exchange_weak(piece, piece + 1)) return true;
    return false;
}

void ZylVrmlPieceWriter::FormatPiece(const List &list, std::size_t piece) {
    Slot &slot = slots_[piece % slotCount_];
    const std::size_t first = piece * list.rowsPerPiece;
    const std::size_t end =
        list.count - first < list.rowsPerPiece ? list.count : first + list.rowsPerPiece;
    char *text = slot.text.get();
    slot.length = static_cast<std::size_t>((*list.format)(text, first, end) - text);
    slot.ready.store(true);
    Notify(writerWake_, writerAsleep_, 1);
}

void ZylVrmlPieceWriter::TakePieces(List &list) {
    for (;;) {
        std::size_t piece = 0;
        if (Claim(list, piece)) {
            FormatPiece(list, piece);
            continue;
        }
        if (list.next.load() >= list.pieces) return;
        // Every slot is taken: one frees when the writing thread has written
        // the oldest piece.
        std::this_thread::sleep_for(kPoll);
    }
}

void ZylVrmlPieceWriter::Work() {
    unsigned long seen = 0;
    for (;;) {
        std::shared_ptr<List> list;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            listAsleep_.fetch_add(1);
            listWake_.wait(lock, [this, seen] {
                return stopping_ || (list_ != nullptr && list_->number != seen);
            });
            listAsleep_.fetch_sub(1);
            if (stopping_) return;
            list = list_;
            seen = list->number;
        }
        TakePieces(*list);
    }
}

void ZylVrmlPieceWriter::Write(std::size_t count, std::size_t rowRoom, const FormatRows &format,
                               FILE *file) {
    if (file == nullptr || count == 0) return;
    StartWorkers();
    const std::size_t threads = workers_.size() + 1;
    // Two pieces per thread: one being formatted, one ready or being written.
    if (slots_ == nullptr) {
        std::unique_ptr<Slot[]> slots(new Slot[2 * threads]);
        for (std::size_t i = 0; i < 2 * threads; ++i) slots[i].text.reset(new char[kPieceRoom]);
        slots_ = std::move(slots);
        slotCount_ = 2 * threads;
    }

    auto list = std::make_shared<List>();
    list->format = &format;
    list->count = count;
    // Two pieces a thread at least, while they keep kLeastRows.
    list->rowsPerPiece =
        std::min(kPieceRoom / rowRoom, std::max(count / (2 * threads) + 1, kLeastRows));
    list->pieces = (count + list->rowsPerPiece - 1) / list->rowsPerPiece;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        list->number = ++lists_;
        list_ = list;
    }
    // The writing thread takes pieces too; the others are for the workers.
    Notify(listWake_, listAsleep_,
           static_cast<unsigned>(std::min<std::size_t>(list->pieces - 1, workers_.size())));

    for (std::size_t piece = 0; piece < list->pieces; ++piece) {
        Slot &slot = slots_[piece % slotCount_];
        // While its piece is not ready, the writing thread formats one too,
        // when one is left whose slot is free.
        while (!slot.ready.load()) {
            std::size_t free = 0;
            if (Claim(*list, free))
                FormatPiece(*list, free);
            else
                WaitUntil(writerWake_, writerAsleep_,
                          [&slot, this, &list] { return slot.ready.load() || Claimable(*list); });
        }
        std::fwrite(slot.text.get(), 1, slot.length, file);
        slot.ready.store(false);
        list->written.fetch_add(1);
    }
    // Every piece is written; a worker still holding the list finds none
    // left and lets it go.
    const std::lock_guard<std::mutex> lock(mutex_);
    list_ = nullptr;
}
