// Instancing of the writer: a rep met again is written as a USE of its first
// definition, with one set of definitions per orientation; a bag met again,
// with one per orientation and colour inheritance.

#include "ZylVrmlInstanceNames.h"
#include "ZylVrmlOptions.h"
#include "ZylVrmlSharedBags.h"
#include "ZylVrmlTextBlock.h"

namespace {

// Writes "DEF _<name><suffix> \n" or the same with USE.
void WriteInstanceLine(FILE *file, ZylVrmlInstanceNames &names, bool define, const void *rep,
                       const char *suffix) {
    if (file == nullptr) return;
    char line[16 + ZylVrmlInstanceNames::MaxLength];
    char *cursor = line;
    for (const char *word = define ? "DEF _" : "USE _"; *word != '\0'; ++word) *cursor++ = *word;
    cursor = names.Format(cursor, rep);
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
    WriteInstanceLine(file, Names(), added, rep, mirrored ? "i" : "");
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
    WriteInstanceLine(file, Names(), define, bag,
                      kSuffixes[(mirrored ? 1 : 0) + (inherited ? 2 : 0)]);
    return define ? 1 : 0;
}

ZylVrmlInstanceNames &ZylVrmlOptions::Names() {
    if (instanceNames == nullptr) instanceNames = new ZylVrmlInstanceNames;
    return *instanceNames;
}
