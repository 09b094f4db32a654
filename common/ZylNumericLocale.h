#ifndef ZYL_NUMERIC_LOCALE_H
#define ZYL_NUMERIC_LOCALE_H

#include <locale.h>

// Switches the calling thread's numeric locale (LC_NUMERIC) to "C" for the
// lifetime of the object, so that numbers are read and written with a
// decimal point whatever the host has set, and gives the thread its own
// locale back on every way out. Only the calling thread changes (uselocale):
// the process-wide locale, and so other threads and their calls, are left
// alone. The thread's other categories stay as they were.
//
// The module's own conversions do not depend on the locale (std::from_chars
// and std::to_chars); the scope covers the printf and strtod family, which
// follow the thread's locale.
class ZylNumericLocaleScope {
public:
    ZylNumericLocaleScope() : previous_(uselocale(static_cast<locale_t>(0))) {
        // A copy of what the thread uses now (the global locale unless it has
        // its own), with the numeric category replaced.
        locale_t base = duplocale(previous_);
        if (base == static_cast<locale_t>(0)) return;
        numeric_ = newlocale(LC_NUMERIC_MASK, "C", base);
        if (numeric_ == static_cast<locale_t>(0)) {
            freelocale(base);  // newlocale leaves the base to the caller on failure
            return;
        }
        uselocale(numeric_);
    }
    ~ZylNumericLocaleScope() {
        if (numeric_ == static_cast<locale_t>(0)) return;
        uselocale(previous_);
        freelocale(numeric_);
    }
    ZylNumericLocaleScope(const ZylNumericLocaleScope &) = delete;
    ZylNumericLocaleScope &operator=(const ZylNumericLocaleScope &) = delete;

private:
    locale_t previous_;                            // the thread's locale before
    locale_t numeric_ = static_cast<locale_t>(0);  // in use while the scope lives
};

#endif
