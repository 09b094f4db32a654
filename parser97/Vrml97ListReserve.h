#ifndef VRML97_LIST_RESERVE_H
#define VRML97_LIST_RESERVE_H

// The storage of a number list, which the input's bulk read fills in place:
// the vector is sized ahead of the values (its first `used` entries are the
// list so far) and cut to them at the end. It grows by doubling; once a list
// has many values, the bytes it took so far and the bytes left in the
// stream give an estimate of its whole length, and the storage grows to it
// at once: doubling copies the values and touches twice their memory, which
// costs a fifth of the reading time of a large mesh. The sizes depend only
// on the count of values and where they end in the stream, never on how
// the input buffers or splits its reading.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <vector>

class QvInput;

class Vrml97ListReserve {
public:
    // The list starts where the input stands; streamBytes is the stream's
    // whole length, negative when unknown (then the storage only doubles).
    Vrml97ListReserve(const QvInput &input, long long streamBytes);

    // Makes room for at least `unit` more values after the first `used`:
    // the whole reserved storage, whose elements the list's allocator leaves
    // unset (what is reserved but never written costs address space only,
    // and a list that came out much shorter than estimated gives the room
    // back).
    template <class List>
    void MakeRoom(List &values, std::size_t used, std::size_t unit) {
        if (values.size() - used >= unit) return;
        if (!estimated && used >= estimateAfter) {
            estimated = true;
            const std::size_t estimate = Estimate(used);
            if (estimate > values.capacity()) values.reserve(estimate);
        }
        values.resize(values.capacity() - used >= unit
                          ? values.capacity()
                          : std::max({used + unit, 2 * values.size(), firstSize}));
    }

    // The elements of `unit` values that fit after the first `used`.
    template <class List>
    static int Room(const List &values, std::size_t used, std::size_t unit) {
        const std::size_t room = (values.size() - used) / unit;
        return room < static_cast<std::size_t>(INT_MAX) ? static_cast<int>(room) : INT_MAX;
    }

    // Cuts the storage to the first `used` values when the list's read ends,
    // whichever way it ends (`used` is read then). A short list gives back
    // all the room it did not use; a long one, room beyond four times its
    // values.
    template <class List>
    class Finish {
    public:
        Finish(List &values, const std::size_t &used) : _values(values), _used(used) {}
        ~Finish() {
            _values.resize(_used);
            if (_values.capacity() > _values.size() &&
                (_values.size() < keepRoomFrom || _values.capacity() > 4 * _values.size() + 1024)) {
                try {
                    _values.shrink_to_fit();
                } catch (...) {  // the room simply stays
                }
            }
        }
        Finish(const Finish &) = delete;
        Finish &operator=(const Finish &) = delete;

    private:
        List &_values;
        const std::size_t &_used;
    };

private:
    // Values are counted past this many before the estimate, so that the
    // rate of bytes per value is that of the list.
    static constexpr std::size_t estimateAfter = 1 << 17;
    static constexpr std::size_t firstSize = 16;
    static constexpr std::size_t keepRoomFrom = 1 << 16;

    std::size_t Estimate(std::size_t count) const;

    const QvInput &input;
    long long streamBytes;
    long long start;
    bool estimated;
};

#endif
