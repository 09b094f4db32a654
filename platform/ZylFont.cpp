/*
 * Turns text into stroke polylines and measures the box the text covers. A character is looked up
 * in a table that spells its shape as segment letters, each letter names a line in a unit cell,
 * and AddStrokes chains those lines and places them in the character's cell. ComputeExtent and
 * GetOutlines walk the text separately but with the same advance and line step, so a change to the
 * layout has to be made in both. The font object itself keeps no state between calls.
 */
#include "ZylFont.h"

#include "ZylUnicodeString.h"

#include <cctype>
#include <cstddef>
#include <deque>
#include <utility>

ZYL_IMPLEMENT_CLASS(ZylFont, ZylBaseUnknown)

namespace {

// Segment letters and their end points in the unit cell (x across, y up).
// a b: top halves; c d: right upper, lower; e f: bottom halves (right to left);
// g h: left lower, upper; i j: middle halves; k l m: upper diagonal, vertical,
// diagonal; n o p: lower diagonal, vertical, diagonal.
struct Segment {
    float x0, y0, x1, y1;
};

const Segment *SegmentOf(char letter) {
    // The order of the rows is the lookup key: row 0 is 'a', row 15 is 'p'. Coordinates are only
    // 0, 0.5 and 1, which floats hold exactly, so shared end points compare equal without a
    // tolerance.
    static const Segment segments[16] = {
        {0, 1, 0.5f, 1},       {0.5f, 1, 1, 1},       {1, 1, 1, 0.5f},       {1, 0.5f, 1, 0},
        {1, 0, 0.5f, 0},       {0.5f, 0, 0, 0},       {0, 0, 0, 0.5f},       {0, 0.5f, 0, 1},
        {0, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 1, 0.5f}, {0, 1, 0.5f, 0.5f},    {0.5f, 1, 0.5f, 0.5f},
        {1, 1, 0.5f, 0.5f},    {0.5f, 0.5f, 1, 0},    {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0, 0}};
    if (letter < 'a' || letter > 'p') return nullptr;
    return &segments[letter - 'a'];
}

struct Glyph {
    char character;
    const char *segments;
};

// The order of letters matters only to the greedy joining in AddStrokes, which starts a polyline
// at the first unused one. The blank has an empty string, not null, so it counts as a known glyph
// that draws nothing.
const Glyph glyphs[] = {
    {'0', "abcdefghmp"}, {'1', "lmo"},       {'2', "abcjigfe"},  {'3', "abcdefj"},
    {'4', "hijcd"},      {'5', "abhijdef"},  {'6', "abhgfedji"}, {'7', "abcd"},
    {'8', "abcdefghij"}, {'9', "abchijdef"}, {'A', "abcdghij"},  {'B', "abcdefloj"},
    {'C', "abhgfe"},     {'D', "abcdeflo"},  {'E', "abhgfei"},   {'F', "abhgi"},
    {'G', "abhgfedj"},   {'H', "hgcdij"},    {'I', "abloef"},    {'J', "cdefg"},
    {'K', "hgimn"},      {'L', "hgfe"},      {'M', "hgcdkm"},    {'N', "hgcdkn"},
    {'O', "abcdefgh"},   {'P', "abcjihg"},   {'Q', "abcdefghn"}, {'R', "abcjihgn"},
    {'S', "abhijdef"},   {'T', "ablo"},      {'U', "hgfedc"},    {'V', "hgpm"},
    {'W', "hgcdpn"},     {'X', "kmnp"},      {'Y', "kmo"},       {'Z', "abmpfe"},
    {'-', "ij"},         {'+', "ijlo"},      {'*', "kmnplo"},    {'/', "mp"},
    {'_', "ef"},         {'=', "ijef"},      {'.', "o"},         {',', "p"},
    {':', "lo"},         {'\'', "l"},        {'"', "lc"},        {'(', "mn"},
    {')', "kp"},         {'<', "mn"},        {'>', "kp"},        {'[', "bloe"},
    {']', "alof"},       {'|', "lo"},        {' ', ""}};

const char *SegmentsOf(char character) {
    // toupper is undefined for negative values other than EOF, so a char above 127 must pass
    // through unsigned char first.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    for (const Glyph &glyph : glyphs)
        if (glyph.character == c) return glyph.segments;
    return nullptr;
}

// The outer ring of the cell, the same letters as 'O'; it joins into one closed polyline of 9
// points.
const char *const missingGlyph = "abcdefgh";

struct Point {
    float x, y;
    bool operator==(const Point &o) const { return x == o.x && y == o.y; }
};

// Joins a glyph's segments into as few polylines as a greedy walk finds: a
// polyline grows at either end by any unused segment that touches it.
void AddStrokes(const char *segmentLetters, float cellX, float baseline, float width, float height,
                float slant, ZylOutlineSet &outlines) {
    std::vector<const Segment *> segments;
    for (const char *s = segmentLetters; *s; ++s)
        if (const Segment *segment = SegmentOf(*s)) segments.push_back(segment);
    std::vector<bool> used(segments.size(), false);
    auto ends = [](const Segment *s) {
        return std::make_pair(Point{s->x0, s->y0}, Point{s->x1, s->y1});
    };
    for (std::size_t first = 0; first < segments.size(); ++first) {
        if (used[first]) continue;
        used[first] = true;
        std::deque<Point> line{ends(segments[first]).first, ends(segments[first]).second};
        for (bool grown = true; grown;) {
            grown = false;
            // The scan restarts from the first segment after each growth, because a new end point
            // may touch a segment passed over before. It ends because each growth uses up one
            // segment.
            for (std::size_t i = 0; i < segments.size() && !grown; ++i) {
                if (used[i]) continue;
                const auto e = ends(segments[i]);
                if (e.first == line.back())
                    line.push_back(e.second);
                else if (e.second == line.back())
                    line.push_back(e.first);
                else if (e.first == line.front())
                    line.push_front(e.second);
                else if (e.second == line.front())
                    line.push_front(e.first);
                else
                    continue;
                used[i] = grown = true;
            }
        }
        outlines.pointCounts.push_back(static_cast<int>(line.size()));
        for (const Point &p : line) {
            // The shear uses the height above the baseline, so points on the baseline stay put:
            // with slant 0.2 and height 2, the top of a glyph moves right by 0.4.
            outlines.xy.push_back(cellX + p.x * width + slant * p.y * height);
            outlines.xy.push_back(baseline + p.y * height);
        }
    }
}

}  // namespace

int ZylFont::HasGlyph(char character) const { return SegmentsOf(character) != nullptr; }

Zyl2DBox ZylFont::ComputeExtent(const ZylUnicodeString &text, const ZylTextAttributes &attributes,
                                float x, float y) const {
    const float h = attributes.height;
    const float advance = (attributes.widthFactor + attributes.spacing) * h;
    Zyl2DBox box;
    box.xMin = box.xMax = x;
    box.yMin = y;
    box.yMax = y + h;
    int column = 0, line = 0;
    for (const char *p = text.ConvertToChar(); *p; ++p) {
        if (*p == '\n') {
            column = 0;
            ++line;
            continue;
        }
        // The right edge of this cell without the gap after it. With the default attributes and x
        // = 0, "AB" ends at 0.8 + 0.6 = 1.4. Blanks widen the box too, and the widest line
        // decides.
        const float right = x + column * advance + attributes.widthFactor * h;
        if (right > box.xMax) box.xMax = right;
        ++column;
    }
    // Only yMin moves with further lines; yMax stays at the top of the first. Two lines of height
    // 1 from y = 0 give -1.5 to 1.
    box.yMin = y - line * 1.5f * h;
    return box;
}

int ZylFont::GetOutlines(int mode, float slant, const ZylUnicodeString &text,
                         const ZylTextAttributes &attributes, const Zyl2DBox &box,
                         ZylOutlineSet &outlines) const {
    outlines.Clear();
    if (mode != OutlineMode) return 0;
    const float h = attributes.height;
    const float w = attributes.widthFactor * h;
    const float advance = (attributes.widthFactor + attributes.spacing) * h;
    // Undoes the y + h of ComputeExtent, so its box leads back to the same baseline. xMax and yMin
    // are not read: text is neither wrapped nor clipped to the box.
    float originX = box.xMin, originY = box.yMax - h;
    int column = 0;
    for (const char *p = text.ConvertToChar(); *p; ++p) {
        if (*p == '\n') {
            column = 0;
            originY -= 1.5f * h;
            continue;
        }
        const char *segments = SegmentsOf(*p);
        // Null means an unknown character; the blank's empty string passes through and just
        // advances the column.
        if (!segments) segments = missingGlyph;
        const float cellX = originX + column * advance;
        ++column;
        AddStrokes(segments, cellX, originY, w, h, slant, outlines);
    }
    return outlines.GetPolylineCount();
}
