// A growable float array on malloc'd storage, for the arrays of millions of
// floats that a builder fills in place and then hands over: Resize leaves
// what it adds unset (no fill pass over memory about to be written), a
// zeroed array starts from calloc (fresh pages are zero already), and
// ShrinkToFit gives the room back with realloc, which cuts a large block
// where it is instead of copying it. Throws std::bad_alloc when memory runs
// out, like the standard containers.
#ifndef ZYL_FLOAT_ARRAY_H
#define ZYL_FLOAT_ARRAY_H

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

class ZylFloatArray {
public:
    ZylFloatArray() = default;
    ZylFloatArray(const float *values, std::size_t count) {
        if (!values || count == 0) return;
        Reallocate(count);
        std::memcpy(_data, values, count * sizeof(float));
        _size = count;
    }
    ~ZylFloatArray() { std::free(_data); }
    ZylFloatArray(ZylFloatArray &&other) noexcept
        : _data(other._data), _size(other._size), _capacity(other._capacity) {
        other._data = nullptr;
        other._size = other._capacity = 0;
    }
    ZylFloatArray &operator=(ZylFloatArray &&other) noexcept {
        if (this != &other) {
            std::free(_data);
            _data = other._data;
            _size = other._size;
            _capacity = other._capacity;
            other._data = nullptr;
            other._size = other._capacity = 0;
        }
        return *this;
    }
    ZylFloatArray(const ZylFloatArray &) = delete;
    ZylFloatArray &operator=(const ZylFloatArray &) = delete;

    std::size_t Size() const { return _size; }
    bool Empty() const { return _size == 0; }
    float *Data() { return _data; }
    const float *Data() const { return _data; }
    float &operator[](std::size_t i) { return _data[i]; }
    const float &operator[](std::size_t i) const { return _data[i]; }

    // Grows or shrinks to `count` floats; the floats added are unset. The
    // room grows by half at least, so that growing step by step stays linear.
    void Resize(std::size_t count) {
        if (count > _capacity) Grow(count);
        _size = count;
    }
    // Room for `count` floats exactly, when there is less.
    void Reserve(std::size_t count) {
        if (count > _capacity) Reallocate(count);
    }
    // The same, with the floats added set to zero.
    void ResizeZeroed(std::size_t count) {
        if (count <= _size) {
            _size = count;
            return;
        }
        if (_capacity == 0) {
            if (count > MaxCount) throw std::bad_alloc();
            void *block = std::calloc(count, sizeof(float));
            if (!block) throw std::bad_alloc();
            _data = static_cast<float *>(block);
            _capacity = count;
        } else {
            if (count > _capacity) Grow(count);
            std::memset(_data + _size, 0, (count - _size) * sizeof(float));
        }
        _size = count;
    }
    // Adds `count` floats at the end.
    void Append(const float *values, std::size_t count) {
        if (count == 0) return;
        if (count > MaxCount - _size) throw std::bad_alloc();
        if (_size + count > _capacity) Grow(_size + count);
        std::memcpy(_data + _size, values, count * sizeof(float));
        _size += count;
    }
    // Empties the array, keeping its room.
    void Clear() { _size = 0; }
    // Empties the array and frees its room.
    void Free() {
        std::free(_data);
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
        if (void *block = std::realloc(_data, _size * sizeof(float))) {
            _data = static_cast<float *>(block);
            _capacity = _size;
        }
    }

private:
    static constexpr std::size_t MaxCount = static_cast<std::size_t>(-1) / (2 * sizeof(float));

    void Grow(std::size_t count) {
        const std::size_t half = _capacity / 2;
        Reallocate(count > _capacity + half || _capacity + half > MaxCount ? count
                                                                           : _capacity + half);
    }
    void Reallocate(std::size_t capacity) {
        if (capacity > MaxCount) throw std::bad_alloc();
        void *block = std::realloc(_data, capacity * sizeof(float));
        if (!block) throw std::bad_alloc();
        _data = static_cast<float *>(block);
        _capacity = capacity;
    }

    float *_data = nullptr;
    std::size_t _size = 0;
    std::size_t _capacity = 0;
};

#endif
