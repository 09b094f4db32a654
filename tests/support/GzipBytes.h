#ifndef ZYL_TEST_GZIP_BYTES_H
#define ZYL_TEST_GZIP_BYTES_H

#include <string>

// The gzip stream (one member) of `text`, deflated at `level` (1 for the
// large blank texts of the limit tests, which it packs as well as 9).
std::string GzipBytes(const std::string &text, int level = 9);

#endif
