// Typed reads of a VRML97 node's fields for the conversion. The reader gives
// every field of a standard node, but a value may hold fewer numbers than its
// type has (a hand-made scene, a lenient read): each read then gives the
// fallback, so that no value is ever read past its end.
#ifndef VRML97_FIELDS_H
#define VRML97_FIELDS_H

#include "Vrml97Node.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Vrml97Fields {

inline const Vrml97Value *Find(const Vrml97Node &node, const char *name) {
    return node.Field(name);
}

inline bool Bool(const Vrml97Node &node, const char *name, bool fallback) {
    const Vrml97Value *value = Find(node, name);
    return value && !value->ints.empty() ? value->ints[0] != 0 : fallback;
}

inline int Int(const Vrml97Node &node, const char *name, int fallback) {
    const Vrml97Value *value = Find(node, name);
    return value && !value->ints.empty() ? value->ints[0] : fallback;
}

inline float Float(const Vrml97Node &node, const char *name, float fallback) {
    const Vrml97Value *value = Find(node, name);
    return value && !value->floats.empty() ? value->floats[0] : fallback;
}

// The first N floats (a colour, a vector, a rotation).
template <size_t N>
std::array<float, N> Floats(const Vrml97Node &node, const char *name,
                            const std::array<float, N> &fallback) {
    const Vrml97Value *value = Find(node, name);
    if (!value || value->floats.size() < N) return fallback;
    std::array<float, N> result;
    for (size_t i = 0; i < N; ++i) result[i] = value->floats[i];
    return result;
}

// A flat list of floats (an MF field), empty when absent.
inline const Vrml97Floats &FloatList(const Vrml97Node &node, const char *name) {
    static const Vrml97Floats none;
    const Vrml97Value *value = Find(node, name);
    return value ? value->floats : none;
}

inline const Vrml97Ints &IntList(const Vrml97Node &node, const char *name) {
    static const Vrml97Ints none;
    const Vrml97Value *value = Find(node, name);
    return value ? value->ints : none;
}

inline const std::vector<std::string> &Strings(const Vrml97Node &node, const char *name) {
    static const std::vector<std::string> none;
    const Vrml97Value *value = Find(node, name);
    return value ? value->strings : none;
}

inline const std::vector<Vrml97NodeRef> &Nodes(const Vrml97Node &node, const char *name) {
    static const std::vector<Vrml97NodeRef> none;
    const Vrml97Value *value = Find(node, name);
    return value ? value->nodes : none;
}

// The node of an SFNode field, or null (NULL, absent).
inline const Vrml97Node *Child(const Vrml97Node &node, const char *name) {
    const std::vector<Vrml97NodeRef> &nodes = Nodes(node, name);
    return nodes.empty() ? nullptr : nodes[0].get();
}

// The child when it is of the type, else null.
inline const Vrml97Node *ChildOfType(const Vrml97Node &node, const char *name, const char *type) {
    const Vrml97Node *child = Child(node, name);
    return child && child->type == type ? child : nullptr;
}

}  // namespace Vrml97Fields

#endif
