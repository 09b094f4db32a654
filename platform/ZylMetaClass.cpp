/*
 * Provides run-time class information: identifiers, class descriptions linked to up to two bases,
 * and a process-wide dictionary that leads from an interface identifier or a class name to a
 * description. Registration goes through Record, which keeps one entry per identifier and updates
 * it on repeated calls. The dictionary stores plain pointers and deletes no description, so a
 * registered one must outlive its entry or be removed first.
 */
#include "ZylMetaClass.h"

#include <cstring>
#include <vector>

const ZylIID IID_ZylMetaClass = {
    0x5a796c4d, 0x6574, 0x6143, {0x6c, 0x61, 0x73, 0x73, 0x00, 0x00, 0x00, 0x01}};

bool ZylIID::operator==(const ZylIID &other) const {
    return data1 == other.data1 && data2 == other.data2 && data3 == other.data3 &&
           std::memcmp(data4, other.data4, sizeof data4) == 0;
}

// The same name gives the same identifier in each run and on each machine, so any change to the
// constants or the byte layout changes the identifiers. Null gives the same result as an empty
// name.
ZylIID ZylIID::FromName(const char *name) {
    // Two independent 64-bit FNV-1a hashes of the name fill the 128 bits.
    uint64_t h1 = 0xcbf29ce484222325ull, h2 = 0x84222325cbf29ce4ull;
    for (const char *p = name ? name : ""; *p; ++p) {
        // The cast keeps the result independent of whether plain char is signed.
        h1 = (h1 ^ static_cast<unsigned char>(*p)) * 0x100000001b3ull;
        h2 = (h2 ^ static_cast<unsigned char>(*p)) * 0x100000001b3ull + 1;
    }
    ZylIID id;
    id.data1 = static_cast<uint32_t>(h1 >> 32);
    id.data2 = static_cast<uint16_t>(h1 >> 16);
    id.data3 = static_cast<uint16_t>(h1);
    // Shifting writes the low byte first whatever the machine's byte order.
    for (int i = 0; i < 8; ++i) id.data4[i] = static_cast<uint8_t>(h2 >> (8 * i));
    return id;
}

ZylMetaClass::ZylMetaClass(const ZylIID &id, const char *name, const ZylMetaClass *base,
                           const ZylMetaClass *secondBase, int classType)
    : _id(id), _name(name ? name : ""), _base(base), _secondBase(secondBase),
      _classType(classType) {}

ZylMetaClass::~ZylMetaClass() = default;

// Searches depth first through both bases and compares addresses, so two descriptions of the same
// name are different classes here; the overload below compares names instead.
int ZylMetaClass::IsAKindOf(const ZylMetaClass *other) const {
    if (!other) return 0;
    if (other == this) return 1;
    return (_base && _base->IsAKindOf(other)) || (_secondBase && _secondBase->IsAKindOf(other));
}

int ZylMetaClass::IsAKindOf(const char *className) const {
    if (!className) return 0;
    if (_name == className) return 1;
    return (_base && _base->IsAKindOf(className)) ||
           (_secondBase && _secondBase->IsAKindOf(className));
}

namespace {

struct DictionaryEntry {
    ZylIID iid;
    ZylIID classId;
    std::string className;
    std::string functionName;
    ZylMetaClass *meta;
};

// Function-local static: usable from other translation units' static initialisation.
std::vector<DictionaryEntry> &Dictionary() {
    static std::vector<DictionaryEntry> entries;
    return entries;
}

// The returned pointer goes into the vector, so it is valid only until an entry is added or
// removed.
DictionaryEntry *Find(const ZylIID &iid) {
    for (DictionaryEntry &entry : Dictionary())
        if (entry.iid == iid) return &entry;
    return nullptr;
}

void Record(const ZylIID &iid, const ZylIID &classId, const char *className,
            const char *functionName, ZylMetaClass *meta) {
    DictionaryEntry *entry = Find(iid);
    if (!entry) {
        Dictionary().push_back(
            DictionaryEntry{iid, classId, std::string(), std::string(), nullptr});
        // Taken after push_back, which may have moved the entries.
        entry = &Dictionary().back();
    }
    entry->classId = classId;
    // Class and description are replaced on each call, even by null, whereas names survive a call
    // that gives none: AddDictionary followed by ZylFillDictionary for the same identifier keeps
    // both names.
    entry->meta = meta;
    if (className)
        entry->className = className;
    else if (meta && entry->className.empty())
        entry->className = meta->GetName();
    if (functionName) entry->functionName = functionName;
}

}  // namespace

void ZylFillDictionary(const ZylIID &iid, const ZylIID &classId, ZylMetaClass *meta) {
    Record(iid, classId, nullptr, nullptr, meta);
}

void AddDictionary(const ZylIID &iid, const ZylIID &classId, const char *className,
                   const char *functionName, ZylMetaClass *meta) {
    Record(iid, classId, className, functionName, meta);
}

void ZylRemoveDictionary(const ZylIID &iid) {
    std::vector<DictionaryEntry> &entries = Dictionary();
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->iid == iid) {
            entries.erase(it);
            // Erasing invalidates the iterator, and Record allows no second entry with this
            // identifier.
            return;
        }
}

ZylMetaClass *ZylLookupDictionary(const ZylIID &iid) {
    DictionaryEntry *entry = Find(iid);
    return entry ? entry->meta : nullptr;
}

ZylMetaClass *ZylLookupDictionaryByName(const char *className) {
    if (!className) return nullptr;
    // Several identifiers may share a class name; the earliest remaining entry wins, even if its
    // description is null.
    for (DictionaryEntry &entry : Dictionary())
        if (entry.className == className) return entry.meta;
    return nullptr;
}
