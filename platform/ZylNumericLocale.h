#ifndef ZYL_NUMERIC_LOCALE_H
#define ZYL_NUMERIC_LOCALE_H

#include <string>

// Switches the numeric locale (LC_NUMERIC) to "C" for the lifetime of the
// object, so that numbers are read and written with a decimal point whatever
// the host has set, and puts the caller's locale back on every way out.
class ZylNumericLocaleScope {
public:
    ZylNumericLocaleScope();
    ~ZylNumericLocaleScope();
    ZylNumericLocaleScope(const ZylNumericLocaleScope &) = delete;
    ZylNumericLocaleScope &operator=(const ZylNumericLocaleScope &) = delete;

private:
    std::string saved_;
    bool hasSaved_ = false;
};

#endif
