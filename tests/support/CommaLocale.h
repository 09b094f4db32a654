#ifndef ZYL_TEST_COMMA_LOCALE_H
#define ZYL_TEST_COMMA_LOCALE_H

#include <gtest/gtest.h>

// Switches LC_NUMERIC to a German locale, which writes a decimal comma, and
// returns its name; null (nothing changed) when none is installed.
const char *UseCommaNumericLocale();

// Whether a missing decimal-comma locale fails a test instead of skipping it:
// under CI (CI=true) the locale must be there (scripts/setup.sh makes it).
bool CommaLocaleRequired();

// In a test body: switches to the comma locale, or fails (under CI) or skips
// the test when there is none.
#define ZYL_USE_COMMA_LOCALE_OR_SKIP()                                                             \
    do {                                                                                           \
        if (UseCommaNumericLocale() == nullptr) {                                                  \
            if (CommaLocaleRequired())                                                             \
                FAIL() << "no decimal-comma locale (de_DE.UTF-8) is installed";                    \
            GTEST_SKIP() << "no decimal-comma locale (de_DE.UTF-8) is installed";                  \
        }                                                                                          \
    } while (false)

#endif
