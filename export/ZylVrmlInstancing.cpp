// Instancing of the writer: a rep met again is written as a USE of its first
// definition, with one set of definitions per orientation.

#include <cstdint>

#include "ZylVrmlOptions.h"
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

int ZylVrmlOptions::IsDitoDefined(ZylRep *rep) {
    const bool mirrored = orientation < 0;
    ZylDitoTable &table = mirrored ? definedMirroredReps : definedReps;
    const bool added = table.Insert(rep) != 0;
    if (file != nullptr) {
        char line[64];
        char *cursor = line;
        for (const char *word = added ? "DEF _" : "USE _"; *word != '\0'; ++word) *cursor++ = *word;
        cursor = FormatAddress(cursor, rep);
        if (mirrored) *cursor++ = 'i';
        *cursor++ = ' ';
        *cursor++ = '\n';
        std::fwrite(line, 1, static_cast<std::size_t>(cursor - line), file);
    }
    return added ? 1 : 0;
}
