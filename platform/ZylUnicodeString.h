// Stand-in for the host platform's string class. The text is kept as 8-bit
// bytes (UTF-8 when it came from such text); ConvertToChar gives them back
// zero-terminated.
#ifndef ZYL_UNICODE_STRING_H
#define ZYL_UNICODE_STRING_H

#include <cstddef>
#include <string>

class ZylUnicodeString {
public:
    ZylUnicodeString() = default;
    // A null text gives the empty string.
    ZylUnicodeString(const char *text) : _text(text ? text : "") {}
    ZylUnicodeString(const char *text, size_t length)
        : _text(text ? std::string(text, length) : std::string()) {}
    ZylUnicodeString(const std::string &text) : _text(text) {}
    virtual ~ZylUnicodeString() = default;

    ZylUnicodeString(const ZylUnicodeString &) = default;
    ZylUnicodeString &operator=(const ZylUnicodeString &) = default;

    // Valid until the string changes or is destroyed.
    const char *ConvertToChar() const { return _text.c_str(); }
    size_t GetLengthInByte() const { return _text.size(); }
    int IsEmpty() const { return _text.empty(); }

    bool operator==(const ZylUnicodeString &other) const { return _text == other._text; }
    bool operator!=(const ZylUnicodeString &other) const { return _text != other._text; }
    bool operator==(const char *other) const { return other && _text == other; }

private:
    std::string _text;
};

#endif
