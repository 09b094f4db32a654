// Stand-in for the host platform's colour map: 256 indexed RGB colours that
// attribute sets refer to by index.
//
// Default palette (this stand-in's choice):
//   0..7      black, white, red, green, blue, yellow, magenta, cyan
//   8..223    a 6 x 6 x 6 colour cube, index 8 + 36 r + 6 g + b, steps of 0.2
//   224..247  a grey ramp from 1/25 to 24/25
//   248       highlight orange (1, 0.5, 0)
//   249       edges and wire elements: dark grey (0.1, 0.1, 0.1)
//   250       selection yellow (1, 1, 0.5)
//   251       pre-selection cyan (0.5, 1, 1)
//   252       dark default (0.4, 0.4, 0.4)
//   253       default rep colour (the index of a new attribute set): light grey (0.7, 0.7, 0.7)
//   254       white (1, 1, 1)
//   255       reserved by attribute sets for "explicit colour"; black here
#ifndef ZYL_COLOR_MAP_H
#define ZYL_COLOR_MAP_H

class ZylColorMap {
public:
    static constexpr int Size = 256;
    static constexpr unsigned int EdgeColorIndex = 249;
    static constexpr unsigned int DefaultColorIndex = 253;

    ZylColorMap();
    virtual ~ZylColorMap();

    // The entry's components, each 0..1. An index outside the map gives black
    // and returns 0; otherwise 1.
    int GetColor(unsigned int index, float &red, float &green, float &blue) const;
    // Replaces one entry; components are clamped to 0..1. Returns 0 for an index outside the map.
    int SetColor(unsigned int index, float red, float green, float blue);
    // Restores the default palette.
    void Reset();

private:
    float _rgb[Size][3];
};

#endif
