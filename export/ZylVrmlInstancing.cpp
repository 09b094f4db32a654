// Instancing of the writer: a rep met again is written as a USE of its first
// definition, with one set of definitions per orientation; a bag met again,
// with one per orientation and colour inheritance.

#include <cstdint>

#include "ZylVrmlOptions.h"
#include "ZylVrmlSharedBags.h"
#include "ZylVrmlTextBlock.h"

namespace {

// The rep's address as glibc's "%p" prints a non-null pointer: "0x" and
// lower-case hexadecimal digits. Every character is allowed in a VRML name.
char *FormatAddress(char *out, const void *address) {
    std::uintptr_t value = reinterpret_cast<std::uintptr_t>(address);
    char digits[2 * sizeof value];
    int count = 0;
    do {
        digits[count++] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    *out++ = '0';
    *out++ = 'x';
    while (count > 0) *out++ = digits[--count];
    return out;
}

}  // namespace

namespace {

// Writes "DEF _<address><suffix> \n" or the same with USE.
void WriteInstanceLine(FILE *file, bool define, const void *rep, const char *suffix) {
    if (file == nullptr) return;
    char line[64];
    char *cursor = line;
    for (const char *word = define ? "DEF _" : "USE _"; *word != '\0'; ++word) *cursor++ = *word;
    cursor = FormatAddress(cursor, rep);
    for (; *suffix != '\0'; ++suffix) *cursor++ = *suffix;
    *cursor++ = ' ';
    *cursor++ = '\n';
    std::fwrite(line, 1, static_cast<std::size_t>(cursor - line), file);
}

}  // namespace

int ZylVrmlOptions::IsDitoDefined(ZylRep *rep) {
    const bool mirrored = orientation < 0;
    ZylDitoTable &table = mirrored ? definedMirroredReps : definedReps;
    const bool added = table.Insert(rep) != 0;
    WriteInstanceLine(file, added, rep, mirrored ? "i" : "");
    return added ? 1 : 0;
}

void ZylVrmlOptions::FindSharedBags(ZylRep *const *reps, int count) {
    if (sharedBags == nullptr) sharedBags = new ZylVrmlSharedBags;
    sharedBags->Find(reps, count);
}

int ZylVrmlOptions::IsBagDefined(ZylRep *bag) {
    if (sharedBags == nullptr || !sharedBags->IsShared(bag)) return 1;
    const bool mirrored = orientation < 0, inherited = inheritanceMode != 0;
    static const char *const kSuffixes[4] = {"", "i", "c", "ic"};
    const bool define = sharedBags->Define(bag, mirrored, inherited);
    WriteInstanceLine(file, define, bag, kSuffixes[(mirrored ? 1 : 0) + (inherited ? 2 : 0)]);
    return define ? 1 : 0;
}
