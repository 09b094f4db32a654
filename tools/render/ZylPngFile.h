// Writes a ZylRenderImage as an 8-bit RGB PNG file through libpng. The
// picture goes to a new file beside the target first and is renamed over the
// target only when it is complete, so that no partial file is ever left at
// the target's name.
#ifndef ZYL_PNG_FILE_H
#define ZYL_PNG_FILE_H

#include "ZylRenderImage.h"

#include <string>

class ZylPngFile {
public:
    // False with a message (naming the file and the cause) when it cannot be written.
    static bool Write(const std::string &path, const ZylRenderImage &image, std::string &error);
    // Reads an 8-bit RGB picture back (for checking what was written).
    static bool Read(const std::string &path, ZylRenderImage &image, std::string &error);
};

#endif
