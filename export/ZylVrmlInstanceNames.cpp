/*
 * Numbers each object on first sight and writes that number in hexadecimal.
 */
#include "ZylVrmlInstanceNames.h"

char *ZylVrmlInstanceNames::Format(char *out, const void *object) {
    unsigned long long value = numbers_.emplace(object, numbers_.size() + 1).first->second;
    char digits[2 * sizeof value];
    int count = 0;
    // Digits come out lowest first, so 26 is stored as "a1" and copied backwards as "1a".
    do {
        digits[count++] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    *out++ = '0';
    *out++ = 'x';
    while (count > 0) *out++ = digits[--count];
    return out;
}
