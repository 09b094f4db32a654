#ifndef QV_PTR_ARRAY_H
#define QV_PTR_ARRAY_H

// Growable array of untyped pointers (not owned). Capacity starts at 4 and
// doubles.
class QvPtrArray {
public:
    QvPtrArray() = default;
    virtual ~QvPtrArray();
    QvPtrArray(const QvPtrArray &) = delete;
    QvPtrArray &operator=(const QvPtrArray &) = delete;

    // The element at i, or null when i is out of range.
    void *operator[](int i) const { return (i >= 0 && i < count_) ? items[i] : nullptr; }
    int count() const { return count_; }
    int getLength() const { return count_; }
    int getCapacity() const { return capacity; }

    void append(void *p);
    // First index holding p, or -1.
    int indexOf(const void *p) const;
    // Removes element i, shifting the later ones down; out of range does
    // nothing. The capacity is kept.
    void removeAt(int i);
    // Removes element i by moving the last element into its place: constant
    // time, for users that do not depend on the order. Out of range does
    // nothing.
    void removeAtUnordered(int i);

private:
    // Reallocates for room elements (at least), copying those in use.
    void grow(int room);

    void **items = nullptr;
    int count_ = 0;
    int capacity = 0;
};

#endif
