// Long VRML97 number lists read on several threads: the scene (values and
// the lists' capacities), the outcome and the messages with their lines are
// those of one thread, with a fault or another form of element at many
// places of the list.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "QvThreadPool.h"
#include "Vrml97ReadSupport.h"

namespace {

struct ListsRead {
    bool accepted;
    std::string messages;
    Vrml97Floats points;
    Vrml97Ints indices;
    std::size_t pointCapacity = 0, indexCapacity = 0;
};

ListsRead readOn(unsigned threads, const std::string &body) {
    QvThreadPool pool(threads);
    Vrml97ReadOptions options;
    if (threads != 1) options.threadPool = &pool;
    Vrml97Outcome read = ReadVrml97(body, options);
    ListsRead lists{read.accepted, read.messages, {}, {}};
    for (const Vrml97Node *node : AllNodes(read.scene)) {
        if (node->type == "Coordinate") {
            lists.points = FieldOf(*node, "point").floats;
            lists.pointCapacity = FieldOf(*node, "point").floats.capacity();
        }
        if (node->type == "IndexedFaceSet") {
            lists.indices = FieldOf(*node, "coordIndex").ints;
            lists.indexCapacity = FieldOf(*node, "coordIndex").ints.capacity();
        }
    }
    return lists;
}

// A face set of count points and count faces, with `pointFault` before the
// point at pointAt and `indexFault` before the face at indexAt (as fractions
// of the lists).
std::string faceSet(int count, const char *pointFault, double pointAt, const char *indexFault,
                    double indexAt) {
    std::string body = "Shape { geometry IndexedFaceSet {\n coord Coordinate { point [\n";
    char line[96];
    for (int i = 0; i < count; ++i) {
        if (i == static_cast<int>(pointAt * count)) body += pointFault;
        std::snprintf(line, sizeof line, "  %d.%03d %d -0.%d,\n", i % 997, i % 1000, i / 1000,
                      i % 7);
        body += line;
    }
    body += " ] }\n coordIndex [\n";
    for (int i = 0; i < count; ++i) {
        if (i == static_cast<int>(indexAt * count)) body += indexFault;
        std::snprintf(line, sizeof line, "  %d, %d, %d, -1,\n", i, i + 1, i + 2);
        body += line;
    }
    return body + " ]\n} }\n";
}

TEST(Vrml97ListThreads, ListsWithFaultsReadAsOnOneThread) {
    struct Fault {
        const char *points, *indices;
    };
    const Fault faults[] = {
        {"", ""},
        {"  # a comment, with commas\n", "  # 1, 2,\n"},
        {"  1 2 3 4 5 6\n", "  7 8 9\n"},  // elements without commas
        {"  1 2 x,\n", ""},
        {"", "  4294967296,\n"},
        {"", "  +3000000000,\n"},
        {"", "  1.5,\n"},
        {"  0x10 1 2,\r\n", "  0x10,\r\n"},
    };
    for (const Fault &fault : faults) {
        SCOPED_TRACE(std::string(fault.points) + "|" + fault.indices);
        for (const double at : {0.3, 0.55, 0.8, 0.999}) {
            SCOPED_TRACE(at);
            const std::string body = faceSet(90000, fault.points, at, fault.indices, at);
            const ListsRead one = readOn(1, body);
            if (!*fault.points && !*fault.indices) {
                EXPECT_TRUE(one.accepted);
                EXPECT_EQ(one.points.size(), 3u * 90000);
            }
            for (const unsigned threads : {3u, 8u}) {
                SCOPED_TRACE(threads);
                const ListsRead many = readOn(threads, body);
                EXPECT_EQ(many.accepted, one.accepted);
                EXPECT_EQ(many.messages, one.messages);
                EXPECT_TRUE(many.points == one.points);
                EXPECT_TRUE(many.indices == one.indices);
                EXPECT_EQ(many.pointCapacity, one.pointCapacity);
                EXPECT_EQ(many.indexCapacity, one.indexCapacity);
            }
        }
    }
}

// An integer beyond 32 bits in a long list is refused with its own text and
// its own line.
TEST(Vrml97ListThreads, AnIntegerBeyondThirtyTwoBitsIsRefusedAtItsLine) {
    const std::string body = faceSet(90000, "", 0, "  4294967296,\n", 0.5);
    // The header line, two lines, the points, two lines, the first 45000
    // faces, then the fault's line.
    const int line = 1 + 2 + 90000 + 2 + 45000 + 1;
    for (const unsigned threads : {1u, 4u}) {
        const ListsRead read = readOn(threads, body);
        EXPECT_FALSE(read.accepted);
        EXPECT_EQ(read.messages,
                  ReadError("Integer 4294967296 of field \"coordIndex\" of IndexedFaceSet does not "
                            "fit 32 bits",
                            line));
    }
}

}  // namespace
