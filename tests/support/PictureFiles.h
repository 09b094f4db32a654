// Picture files made in memory for the texture tests: JPEG (baseline or
// progressive), PNG and GIF, from pixels given top row first as the files
// store them, and a progressive JPEG whose first AC scan is repeated.
#ifndef ZYL_TEST_PICTURE_FILES_H
#define ZYL_TEST_PICTURE_FILES_H

#include <string>
#include <vector>

// `components`: 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA.
std::string PngBytes(int width, int height, int components,
                     const std::vector<unsigned char> &pixels);

// `components`: 1 grey or 3 RGB.
std::string JpegBytes(int width, int height, int components,
                      const std::vector<unsigned char> &pixels, bool progressive = false);

// One index per pixel into `palette` (RGB triples); `transparent` is the
// index shown transparent, -1 for none.
// An interlaced GIF stores its rows in four passes (every 8th row from row
// 0, every 8th from row 4, every 4th from row 2, every 2nd from row 1).
std::string GifBytes(int width, int height, const std::vector<unsigned char> &palette,
                     const std::vector<unsigned char> &indices, int transparent = -1,
                     bool interlaced = false);

// A blank grey progressive JPEG of size x size pixels whose first AC scan
// follows itself `repeats` more times: a few hundred kilobytes that a
// decoder heeding no warning spends minutes on.
std::string RepeatedScanJpeg(int size, int repeats);

// The same pixel repeated over a width x height picture.
std::vector<unsigned char> Filled(int width, int height, const std::vector<unsigned char> &pixel);

void WriteBytes(const std::string &path, const std::string &bytes);

#endif
