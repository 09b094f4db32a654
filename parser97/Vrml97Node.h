#ifndef VRML97_NODE_H
#define VRML97_NODE_H

// The VRML97 scene as the reader hands it to the conversion: plain data,
// PROTO instances already expanded, every field of a standard node answered
// (the file's value or the node type's default), DEF/USE kept as shared
// nodes. The conversion never sees the syntax.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

enum class Vrml97FieldType : std::uint8_t {
    SFBool,
    SFColor,
    SFFloat,
    SFImage,
    SFInt32,
    SFNode,
    SFRotation,
    SFString,
    SFTime,
    SFVec2f,
    SFVec3f,
    MFColor,
    MFFloat,
    MFInt32,
    MFNode,
    MFRotation,
    MFString,
    MFTime,
    MFVec2f,
    MFVec3f,
};

// The allocator of the number lists: growing a list leaves the elements it
// adds unset (the reader writes them at once, on several threads), instead
// of zeroing them first on the reading thread.
template <class T>
struct Vrml97ListAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = Vrml97ListAllocator<U>;
    };
    Vrml97ListAllocator() = default;
    template <class U>
    Vrml97ListAllocator(const Vrml97ListAllocator<U> &) noexcept {}
    template <class U>
    void construct(U *place) noexcept {
        ::new (static_cast<void *>(place)) U;  // default-initialised: unset
    }
    template <class U, class... Args>
    void construct(U *place, Args &&...args) {
        ::new (static_cast<void *>(place)) U(std::forward<Args>(args)...);
    }
};
template <class T, class U>
bool operator==(const Vrml97ListAllocator<T> &, const Vrml97ListAllocator<U> &) {
    return true;
}
template <class T, class U>
bool operator!=(const Vrml97ListAllocator<T> &, const Vrml97ListAllocator<U> &) {
    return false;
}
using Vrml97Floats = std::vector<float, Vrml97ListAllocator<float>>;
using Vrml97Ints = std::vector<std::int32_t, Vrml97ListAllocator<std::int32_t>>;

struct Vrml97Node;
// A node used again (USE, or a PROTO field's node reaching several places)
// is the same object.
using Vrml97NodeRef = std::shared_ptr<const Vrml97Node>;

// One field value. Which member holds it depends on the type:
//   floats : SFFloat, SFColor (3), SFVec2f (2), SFVec3f (3), SFRotation (4:
//            axis x y z, angle), and their MF forms, flattened
//   ints   : SFInt32, MFInt32, SFBool (0 or 1), SFImage (width, height,
//            components, then one int per pixel)
//   times  : SFTime, MFTime
//   strings: SFString, MFString
//   nodes  : SFNode (none for NULL, else one), MFNode
struct Vrml97Value {
    Vrml97FieldType type = Vrml97FieldType::SFBool;
    Vrml97Floats floats;
    Vrml97Ints ints;
    std::vector<double> times;
    std::vector<std::string> strings;
    std::vector<Vrml97NodeRef> nodes;
};

using Vrml97FieldValues = std::map<std::string, Vrml97Value>;

struct Vrml97Node {
    std::string type;     // a standard node type ("Transform", "IndexedFaceSet", ...)
    std::string defName;  // empty when not named
    // The file the node was read from, one string for all its nodes.
    std::shared_ptr<const std::string> file;
    int line = 0;  // the line of its type name (of the PROTO instance when expanded)
    // The fields given a value (by the file, a PROTO instance, a Script's
    // declarations), by name.
    Vrml97FieldValues fields;
    // The others' values: the type's defaults, held once for every node of
    // the type (a scene of many small nodes would otherwise hold a copy of
    // each default in each node); null for none.
    const Vrml97FieldValues *defaults = nullptr;

    const std::string &File() const {
        static const std::string none;
        return file ? *file : none;
    }

    // The field, or null when the type has no field of that name.
    const Vrml97Value *Field(const std::string &name) const {
        const auto found = fields.find(name);
        if (found != fields.end()) return &found->second;
        if (!defaults) return nullptr;
        const auto fallback = defaults->find(name);
        return fallback == defaults->end() ? nullptr : &fallback->second;
    }

    // The field to give a value: the node's own, made from the type's
    // default the first time (empty for a name with none).
    Vrml97Value &FieldToSet(const std::string &name) {
        const auto at = fields.lower_bound(name);
        if (at != fields.end() && at->first == name) return at->second;
        const Vrml97Value *fallback = nullptr;
        if (defaults) {
            const auto found = defaults->find(name);
            if (found != defaults->end()) fallback = &found->second;
        }
        return fields.emplace_hint(at, name, fallback ? *fallback : Vrml97Value())->second;
    }

    // The names of every field it answers, in order.
    std::vector<std::string> FieldNames() const {
        std::vector<std::string> names;
        for (const auto &field : fields) names.push_back(field.first);
        if (defaults)
            for (const auto &field : *defaults)
                if (!fields.count(field.first)) names.push_back(field.first);
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A file read: its top-level nodes in file order, and what it holds that no
// conversion draws or that was left out, counted by node type.
struct Vrml97Scene {
    std::vector<Vrml97NodeRef> roots;
    std::map<std::string, long> skipped;
};

#endif
