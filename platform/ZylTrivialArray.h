// A growable array of trivially copyable values, for the arrays of millions
// of values that a builder fills in place and then hands over: Resize leaves
// what it adds unset (no fill pass over memory about to be written), a
// zeroed array starts from fresh zero pages, and large blocks are mappings
// of their own that grow, shrink and go back to the system without copies
// (see ZylArrayStorage). Throws std::bad_alloc when memory runs out, like the
// standard containers.
#ifndef ZYL_TRIVIAL_ARRAY_H
#define ZYL_TRIVIAL_ARRAY_H

#include "ZylArrayStorage.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

template <class T>
class ZylTrivialArray {
    static_assert(std::is_trivially_copyable<T>::value, "values are moved as bytes");

public:
    ZylTrivialArray() = default;
    ZylTrivialArray(const T *values, std::size_t count) {
        if (!values || count == 0) return;
        Reallocate(count);
        std::memcpy(_data, values, count * sizeof(T));
        _size = count;
    }
    ~ZylTrivialArray() { ZylArrayStorage::Free(_data, _capacity * sizeof(T)); }
    ZylTrivialArray(ZylTrivialArray &&other) noexcept
        : _data(other._data), _size(other._size), _capacity(other._capacity) {
        other._data = nullptr;
        other._size = other._capacity = 0;
    }
    ZylTrivialArray &operator=(ZylTrivialArray &&other) noexcept {
        if (this != &other) {
            ZylArrayStorage::Free(_data, _capacity * sizeof(T));
            _data = other._data;
            _size = other._size;
            _capacity = other._capacity;
            other._data = nullptr;
            other._size = other._capacity = 0;
        }
        return *this;
    }
    ZylTrivialArray(const ZylTrivialArray &) = delete;
    ZylTrivialArray &operator=(const ZylTrivialArray &) = delete;

    std::size_t Size() const { return _size; }
    bool Empty() const { return _size == 0; }
    T *Data() { return _data; }
    const T *Data() const { return _data; }
    T &operator[](std::size_t i) { return _data[i]; }
    const T &operator[](std::size_t i) const { return _data[i]; }

    // Grows or shrinks to `count` values; the values added are unset. The
    // room grows by half at least, so that growing step by step stays linear.
    void Resize(std::size_t count) {
        if (count > _capacity) Grow(count);
        _size = count;
    }
    // Room for `count` values exactly, when there is less.
    void Reserve(std::size_t count) {
        if (count > _capacity) Reallocate(count);
    }
    // The same, with the values added set to zero bytes.
    void ResizeZeroed(std::size_t count) {
        if (count <= _size) {
            _size = count;
            return;
        }
        if (_capacity == 0) {
            if (count > MaxCount) throw std::bad_alloc();
            void *block = ZylArrayStorage::Allocate(count * sizeof(T), true);
            if (!block) throw std::bad_alloc();
            _data = static_cast<T *>(block);
            _capacity = count;
        } else {
            if (count > _capacity) Grow(count);
            std::memset(static_cast<void *>(_data + _size), 0, (count - _size) * sizeof(T));
        }
        _size = count;
    }
    // Adds `count` values at the end.
    void Append(const T *values, std::size_t count) {
        if (count == 0) return;
        if (count > MaxCount - _size) throw std::bad_alloc();
        if (_size + count > _capacity) Grow(_size + count);
        std::memcpy(static_cast<void *>(_data + _size), values, count * sizeof(T));
        _size += count;
    }
    // Empties the array, keeping its room.
    void Clear() { _size = 0; }
    // Empties the array and frees its room.
    void Free() {
        ZylArrayStorage::Free(_data, _capacity * sizeof(T));
        _data = nullptr;
        _size = _capacity = 0;
    }
    void ShrinkToFit() {
        if (_size == _capacity) return;
        if (_size == 0) {
            Free();
            return;
        }
        // Giving room back cannot fail in practice; if it does the array
        // simply keeps it.
        if (void *block = ZylArrayStorage::Reallocate(_data, _capacity * sizeof(T),
                                                      _size * sizeof(T), _size * sizeof(T))) {
            _data = static_cast<T *>(block);
            _capacity = _size;
        }
    }

private:
    static constexpr std::size_t MaxCount = static_cast<std::size_t>(-1) / (2 * sizeof(T));

    void Grow(std::size_t count) {
        const std::size_t half = _capacity / 2;
        Reallocate(count > _capacity + half || _capacity + half > MaxCount ? count
                                                                           : _capacity + half);
    }
    void Reallocate(std::size_t capacity) {
        if (capacity > MaxCount) throw std::bad_alloc();
        void *block = ZylArrayStorage::Reallocate(_data, _capacity * sizeof(T), _size * sizeof(T),
                                                  capacity * sizeof(T));
        if (!block) throw std::bad_alloc();
        _data = static_cast<T *>(block);
        _capacity = capacity;
    }

    T *_data = nullptr;
    std::size_t _size = 0;
    std::size_t _capacity = 0;
};

using ZylFloatArray = ZylTrivialArray<float>;
using ZylIntArray = ZylTrivialArray<int>;

#endif
