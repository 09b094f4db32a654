/*
 * Packs the text in a single deflate call, which reaches the stream's end only if the buffer holds
 * everything.
 */
#include "GzipBytes.h"

#include <gtest/gtest.h>
#include <zlib.h>

std::string GzipBytes(const std::string &text, int level) {
    z_stream z = {};
    // Adding 16 to the window bits selects a gzip header and trailer instead of the zlib ones.
    EXPECT_EQ(Z_OK, deflateInit2(&z, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY));
    std::string out(deflateBound(&z, static_cast<uLong>(text.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(Z_STREAM_END, deflate(&z, Z_FINISH));
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}
