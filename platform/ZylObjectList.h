// Ordered list of reference-counted platform objects, used by the reps to
// hold their children, faces, edges, elements and GPs. Add takes over the
// caller's reference; the list releases what it holds when it is cleared or
// destroyed. Null entries are kept (a rep may have a missing face).
#ifndef ZYL_OBJECT_LIST_H
#define ZYL_OBJECT_LIST_H

#include <cstddef>
#include <vector>

template <class T>
class ZylObjectList {
public:
    ZylObjectList() = default;
    ~ZylObjectList() { Clear(); }
    ZylObjectList(const ZylObjectList &) = delete;
    ZylObjectList &operator=(const ZylObjectList &) = delete;

    void Add(T *object) { _objects.push_back(object); }
    int Count() const { return static_cast<int>(_objects.size()); }
    // Null for an index outside the list.
    T *Get(int index) const {
        return (index >= 0 && index < Count()) ? _objects[static_cast<std::size_t>(index)]
                                               : nullptr;
    }
    // Removes (and releases) the first entry holding the object; 1 when found.
    int Remove(T *object) {
        for (auto it = _objects.begin(); it != _objects.end(); ++it)
            if (*it == object) {
                _objects.erase(it);
                if (object) object->Release();
                return 1;
            }
        return 0;
    }
    // Puts the object (taking over the reference) at `index`, releasing what
    // stood there; 0 for an index outside the list (the object is released).
    int Set(int index, T *object) {
        if (index < 0 || index >= Count()) {
            if (object) object->Release();
            return 0;
        }
        T *&entry = _objects[static_cast<std::size_t>(index)];
        T *previous = entry;
        entry = object;
        if (previous) previous->Release();
        return 1;
    }
    // Removes (and releases) the entry at `index`; 0 for an index outside
    // the list.
    int RemoveAt(int index) {
        if (index < 0 || index >= Count()) return 0;
        T *object = _objects[static_cast<std::size_t>(index)];
        _objects.erase(_objects.begin() + index);
        if (object) object->Release();
        return 1;
    }
    int Contains(const T *object) const {
        for (T *held : _objects)
            if (held == object) return 1;
        return 0;
    }
    void Clear() {
        // Detach first: releasing may destroy objects that look at this list.
        std::vector<T *> objects;
        objects.swap(_objects);
        for (T *object : objects)
            if (object) object->Release();
    }

private:
    std::vector<T *> _objects;
};

#endif
