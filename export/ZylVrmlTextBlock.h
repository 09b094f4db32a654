#ifndef ZYL_VRML_TEXT_BLOCK_H
#define ZYL_VRML_TEXT_BLOCK_H

// Collects the text of one written block (a node, a vertex list, a face set)
// in a buffer on the stack and hands it to the stream with one fwrite when the
// block ends. A block that outgrows that buffer moves to a larger one on the
// heap and goes out in chunks of its size: every write call into a file costs
// the file system a fixed amount beside the copy, which small chunks of a
// large face set pay many times over. Without the heap buffer (no memory), the
// stack buffer's chunks go out instead. Long runs of rows go to the piece
// writer instead, when one is given (see Rows). Write errors are left in the
// stream's error indicator, which the writer checks when it closes the file.

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "ZylNumberText.h"
#include "ZylVrmlPieceWriter.h"

class ZylVrmlTextBlock {
public:
    // `pieces`, when not null, formats the long runs of Rows.
    explicit ZylVrmlTextBlock(FILE *file, ZylVrmlPieceWriter *pieces = nullptr)
        : file_(file), pieces_(pieces) {}
    ~ZylVrmlTextBlock() { Flush(); }
    ZylVrmlTextBlock(const ZylVrmlTextBlock &) = delete;
    ZylVrmlTextBlock &operator=(const ZylVrmlTextBlock &) = delete;

    void Text(const char *text, std::size_t length) {
        if (length > capacity_ - used_) {
            MakeRoom();
            if (length > capacity_ - used_) {
                Flush();
                if (length > capacity_) {
                    Put(text, length);
                    return;
                }
            }
        }
        std::memcpy(buffer_ + used_, text, length);
        used_ += length;
    }

    // A string literal, without its terminating zero.
    template <std::size_t N>
    void Literal(const char (&text)[N]) {
        Text(text, N - 1);
    }

    void Text(const char *text) { Text(text, std::strlen(text)); }

    void Char(char c) {
        if (used_ == capacity_) MakeRoom();
        buffer_[used_++] = c;
    }

    // "%g" of a float promoted to double.
    void General(double value) {
        Number(ZylNumberText::kMaxGeneralLength, ZylNumberText::FormatGeneral, value);
    }

    // "%f".
    void Fixed(double value) {
        Number(ZylNumberText::kMaxFixedLength, ZylNumberText::FormatFixed, value);
    }

    // "%g", or "0" for a value that is not finite.
    void FiniteGeneral(double value) {
        Number(ZylNumberText::kMaxGeneralLength, ZylNumberText::FormatGeneralFinite, value);
    }

    // "%f", or "0" for a value that is not finite.
    void FiniteFixed(double value) {
        Number(ZylNumberText::kMaxFixedLength, ZylNumberText::FormatFixedFinite, value);
    }

    // "%d".
    void Int(int value) {
        Reserve(ZylNumberText::kMaxIntLength);
        used_ = ZylNumberText::FormatInt(buffer_ + used_, value) - buffer_;
    }

    // Direct access for callers that format several numbers at once: Room
    // returns a place for `length` bytes (at most kCapacity), Advance marks the text up to `end`
    // (which lies within that room) as written.
    char *Room(std::size_t length) {
        Reserve(length);
        return buffer_ + used_;
    }
    void Advance(char *end) { used_ = static_cast<std::size_t>(end - buffer_); }

    // `count` rows of at most RowRoom bytes each: writeRow(cursor, row)
    // writes row number `row` at cursor and returns the end of its text. The
    // room is reserved for a few kilobytes of rows at a time, so that the loop
    // over the rows of a large block keeps its cursor in a register and checks
    // no bounds per row. With a piece writer, a run long enough to be split
    // is formatted on its threads; writeRow must then be safe to call from
    // several threads at once (it only reads what it formats).
    template <std::size_t RowRoom, typename WriteRow>
    void Rows(std::size_t count, WriteRow writeRow) {
        RowRanges<RowRoom>(count, [&writeRow](char *cursor, std::size_t first, std::size_t end) {
            for (std::size_t row = first; row < end; ++row) cursor = writeRow(cursor, row);
            return cursor;
        });
    }

    // Rows, for rows that are cheaper to make a run at a time:
    // writeRange(cursor, first, end) writes rows [first, end) at cursor
    // (at most RowRoom bytes each) and returns the end of their text.
    template <std::size_t RowRoom, typename WriteRange>
    void RowRanges(std::size_t count, WriteRange writeRange) {
        static_assert(RowRoom > 0 && RowRoom <= kBatchRoom, "a batch holds at least one row");
        if (pieces_ != nullptr && pieces_->Splits(count, RowRoom)) {
            Flush();  // what came before the rows goes out before them
            pieces_->Write(count, RowRoom, writeRange, file_);
            return;
        }
        constexpr std::size_t perBatch = kBatchRoom / RowRoom;
        for (std::size_t row = 0; row < count;) {
            const std::size_t end = count - row < perBatch ? count : row + perBatch;
            Advance(writeRange(Room((end - row) * RowRoom), row, end));
            row = end;
        }
    }

    void Flush() {
        if (used_ == 0) return;
        Put(buffer_, used_);
        used_ = 0;
    }

private:
    static constexpr std::size_t kCapacity = 32 * 1024;        // on the stack
    static constexpr std::size_t kLargeCapacity = 256 * 1024;  // on the heap
    // Room reserved at once by Rows: small against the capacity, so that the
    // buffer still goes out nearly full.
    static constexpr std::size_t kBatchRoom = 4 * 1024;

    // Room for at most kCapacity bytes after it.
    void Reserve(std::size_t length) {
        if (capacity_ - used_ < length) MakeRoom();
    }

    // Called when the buffer cannot take what comes next: the first time,
    // the text moves to the heap buffer (which leaves more than kCapacity
    // free); after that, or when it cannot be had, the buffer goes out.
    void MakeRoom() {
        if (buffer_ == stackBuffer_) {
            large_.reset(new (std::nothrow) char[kLargeCapacity]);
            if (large_ != nullptr) {
                std::memcpy(large_.get(), stackBuffer_, used_);
                buffer_ = large_.get();
                capacity_ = kLargeCapacity;
                return;
            }
        }
        Flush();
    }

    // One number through a conversion that needs at most `room` bytes.
    void Number(std::size_t room, char *(*format)(char *, double), double value) {
        Reserve(room);
        used_ = static_cast<std::size_t>(format(buffer_ + used_, value) - buffer_);
    }

    void Put(const char *text, std::size_t length) {
        if (file_ != nullptr) std::fwrite(text, 1, length, file_);
    }

    FILE *file_;
    ZylVrmlPieceWriter *pieces_;
    std::size_t used_ = 0;
    std::size_t capacity_ = kCapacity;
    char *buffer_ = stackBuffer_;
    std::unique_ptr<char[]> large_;
    char stackBuffer_[kCapacity];
};

#endif
