// Stand-in for the host platform's vector font, with the one font this
// stand-in offers: a stroke font in the manner of a sixteen-segment display.
// Every glyph is a few polylines in a cell of width 0.6 and height 1 (times
// the text height): digits, letters (lower case drawn as upper case) and
// - + * / _ = . , : ' " ( ) < > [ ] |. A blank draws nothing; any other
// character draws its cell's outline (the "missing glyph" box).
//
// Layout: the first line starts at the box's left side, on the baseline
// yMax - height (for one line that is the lower-left corner); each character
// advances by (width + spacing) * height; a line feed starts a new line
// 1.5 * height lower.
#ifndef ZYL_FONT_H
#define ZYL_FONT_H

#include "ZylBaseUnknown.h"

#include <vector>

class ZylUnicodeString;

struct ZylTextAttributes {
    float height = 1.0f;       // cap height, in scene units
    float widthFactor = 0.6f;  // glyph cell width / height
    float spacing = 0.2f;      // gap between cells / height
};

struct Zyl2DBox {
    float xMin = 0.0f, yMin = 0.0f, xMax = 0.0f, yMax = 0.0f;
};

// Polylines in the plane: the number of points of each, and every x, y pair
// one polyline after the other.
struct ZylOutlineSet {
    std::vector<int> pointCounts;
    std::vector<float> xy;

    int GetPolylineCount() const { return static_cast<int>(pointCounts.size()); }
    void Clear() {
        pointCounts.clear();
        xy.clear();
    }
};

class ZylFont : public ZylBaseUnknown {
    ZYL_DECLARE_CLASS(ZylFont)
public:
    static constexpr int OutlineMode = 2;

    ZylFont() = default;
    ZylFont(const ZylFont &) = delete;
    ZylFont &operator=(const ZylFont &) = delete;

    // Mode 2 (the only mode offered) turns the text into stroke polylines,
    // laid out in the box as described above. `slant` shears the glyphs:
    // each point moves right by slant times its height above the baseline
    // (0 upright). `outlines` is replaced; returns its number of polylines
    // (0 for another mode).
    int GetOutlines(int mode, float slant, const ZylUnicodeString &text,
                    const ZylTextAttributes &attributes, const Zyl2DBox &box,
                    ZylOutlineSet &outlines) const;
    // The box that the text covers when its first line starts at (x, y).
    Zyl2DBox ComputeExtent(const ZylUnicodeString &text, const ZylTextAttributes &attributes,
                           float x, float y) const;
    // 1 when the character has a glyph of its own (a blank counts).
    int HasGlyph(char character) const;

protected:
    ~ZylFont() override = default;
};

#endif
