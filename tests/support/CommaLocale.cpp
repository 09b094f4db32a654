/*
 * Tries two spellings of one locale name, since systems list it differently; a failed setlocale
 * changes nothing.
 */
#include "CommaLocale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

const char *UseCommaNumericLocale() {
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8"})
        if (const char *set = std::setlocale(LC_NUMERIC, name)) return set;
    return nullptr;
}

bool CommaLocaleRequired() {
    const char *ci = std::getenv("CI");
    return ci != nullptr && std::strcmp(ci, "true") == 0;
}
