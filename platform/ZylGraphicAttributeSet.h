// Stand-in for the host platform's graphic attribute set: the two 32-bit words
// that carry a rep's or a face's display flags and colour.
//
// First word:  bit 3 no-show, bits 4-5 shape type, bit 7 transparency,
//              bits 24-31 colour index (255 = the explicit colour of the second word).
// Second word: red, green, blue, alpha, from the high byte down.
// A new set holds 0xFD040400 and 0x000000FF (colour index 253, opaque black).
#ifndef ZYL_GRAPHIC_ATTRIBUTE_SET_H
#define ZYL_GRAPHIC_ATTRIBUTE_SET_H

#include <cstdint>

class ZylGraphicAttributeSet {
public:
    static constexpr uint32_t DefaultFlags = 0xFD040400u;
    static constexpr uint32_t DefaultColor = 0x000000FFu;
    static constexpr uint32_t NoShowMask = 0x08u;
    static constexpr uint32_t ShapeTypeMask = 0x30u;
    static constexpr uint32_t TransparencyMask = 0x80u;
    static constexpr unsigned int ExplicitColorIndex = 255;

    ZylGraphicAttributeSet() = default;
    ZylGraphicAttributeSet(uint32_t flags, uint32_t color) : _flags(flags), _color(color) {}

    // Raw words.
    uint32_t GetFlags() const { return _flags; }
    uint32_t GetColorWord() const { return _color; }
    void SetFlags(uint32_t flags) { _flags = flags; }
    void SetColorWord(uint32_t color) { _color = color; }
    void SetDefault() {
        _flags = DefaultFlags;
        _color = DefaultColor;
    }

    // Bit 3.
    int IsNoShow() const { return (_flags & NoShowMask) != 0; }
    void SetNoShow(int on) { SetBits(NoShowMask, on); }

    // Bit 7.
    int IsTransparent() const { return (_flags & TransparencyMask) != 0; }
    void SetTransparent(int on) { SetBits(TransparencyMask, on); }

    // Bits 4-5, as a value 0..3 (3 = both bits set, a closed solid).
    unsigned int GetShapeType() const { return (_flags & ShapeTypeMask) >> 4; }
    void SetShapeType(unsigned int type) {
        _flags = (_flags & ~ShapeTypeMask) | ((type & 3u) << 4);
    }

    // Bits 24-31.
    unsigned int GetColorIndex() const { return _flags >> 24; }
    void SetColorIndex(unsigned int index) {
        _flags = (_flags & 0x00FFFFFFu) | ((index & 0xFFu) << 24);
    }

    // Second word, one byte per component.
    unsigned int GetRed() const { return (_color >> 24) & 0xFFu; }
    unsigned int GetGreen() const { return (_color >> 16) & 0xFFu; }
    unsigned int GetBlue() const { return (_color >> 8) & 0xFFu; }
    unsigned int GetAlpha() const { return _color & 0xFFu; }
    void SetRGBA(unsigned int r, unsigned int g, unsigned int b, unsigned int a) {
        _color = ((r & 0xFFu) << 24) | ((g & 0xFFu) << 16) | ((b & 0xFFu) << 8) | (a & 0xFFu);
    }

    bool operator==(const ZylGraphicAttributeSet &other) const {
        return _flags == other._flags && _color == other._color;
    }
    bool operator!=(const ZylGraphicAttributeSet &other) const { return !(*this == other); }

private:
    void SetBits(uint32_t mask, int on) { _flags = on ? (_flags | mask) : (_flags & ~mask); }

    uint32_t _flags = DefaultFlags;
    uint32_t _color = DefaultColor;
};

#endif
