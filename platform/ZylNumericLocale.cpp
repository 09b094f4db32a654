#include "ZylNumericLocale.h"

#include <clocale>

ZylNumericLocaleScope::ZylNumericLocaleScope() {
    // Copied: the text setlocale returns may change with the next call.
    if (const char *current = std::setlocale(LC_NUMERIC, nullptr)) {
        saved_ = current;
        hasSaved_ = true;
    }
    std::setlocale(LC_NUMERIC, "C");
}

ZylNumericLocaleScope::~ZylNumericLocaleScope() {
    if (hasSaved_) std::setlocale(LC_NUMERIC, saved_.c_str());
}
