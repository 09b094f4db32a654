#ifndef QV_CHARACTER_CLASS_H
#define QV_CHARACTER_CLASS_H

// Character classes of the "C" locale, by hand: no locale look-up per
// character, and bytes above 0x7F are never letters, digits or space.
namespace QvCharacterClass {

inline bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
inline bool isControl(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}
// The value of a hexadecimal (or decimal) digit; -1 for any other character.
inline int digitValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace QvCharacterClass

#endif
