#ifndef VRML97_LOCAL_FILES_H
#define VRML97_LOCAL_FILES_H

// An EXTERNPROTO server over local files, for the reader's users that
// resolve nothing else (the check command, tests): a url is a path relative
// to the folder of the file that names it (or absolute), plain or gzip;
// urls with a scheme ("http:", "urn:") are refused.

#include "Vrml97Reader.h"
#include "ZylVrmlExport.h"

namespace Vrml97LocalFiles {

ZYL_VRML_API bool Serve(const std::string &url, const std::string &fromFile, std::string &text,
                        std::string &resolvedFile, std::string &reason);

// Reads path whole (gzip inflated, to at most maxInflatedBytes); false with
// the reason. opened tells whether the file could be opened at all (else it
// is damaged); overLimit, when given, whether it inflates to more than the
// limit (the reason then says so without the path).
ZYL_VRML_API bool ReadWhole(const std::string &path, std::string &text, std::string &reason,
                            bool &opened, unsigned long long maxInflatedBytes = 4ULL << 30,
                            bool *overLimit = nullptr);

}  // namespace Vrml97LocalFiles

#endif
