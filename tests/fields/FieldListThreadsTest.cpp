// Long number lists read on several threads, where the tokenizer splits a
// window of the list into pieces: on every thread count the outcome must be
// that of one thread, with a fault or another form of element placed at
// many places of the list (so that it falls in every piece, at a piece's
// start and end, in the window's first or later fill): the result, the
// values bit for bit, the count and the capacity, the messages with their
// lines, the line where the reading stands and the text left after it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "GzipBytes.h"
#include "MessageCapture.h"
#include "QvChildArray.h"
#include "QvCoordinate3.h"
#include "QvIndexedFaceSet.h"
#include "QvMFLong.h"
#include "QvMFVec3f.h"
#include "QvNode.h"
#include "QvRead.h"
#include "TextInput.h"

namespace {

const unsigned threadCounts[] = {2, 3, 8};

struct ListOutcome {
    int ok;
    std::string messages;
    int line;
    int num;
    int capacity;
    std::string values;
    std::string rest;
};

template <class Field>
ListOutcome readOn(unsigned threads, const std::string &text) {
    TextInput input(text);
    input->setThreads(threads);
    MessageCapture messages;
    Field field;
    const int ok = field.readValue(input.get());
    ListOutcome outcome{ok,
                        messages.take(),
                        input->getLineNumber(),
                        field.num,
                        field.capacity,
                        std::string(reinterpret_cast<const char *>(field.values),
                                    sizeof field.values[0] * static_cast<size_t>(field.num)),
                        std::string()};
    outcome.rest = input.rest();
    return outcome;
}

template <class Field>
void expectSameOnEveryCount(const std::string &text) {
    const ListOutcome one = readOn<Field>(1, text);
    for (const unsigned threads : threadCounts) {
        SCOPED_TRACE(threads);
        const ListOutcome many = readOn<Field>(threads, text);
        EXPECT_EQ(many.ok, one.ok);
        EXPECT_EQ(many.messages, one.messages);
        EXPECT_EQ(many.line, one.line);
        EXPECT_EQ(many.num, one.num);
        EXPECT_EQ(many.capacity, one.capacity);
        EXPECT_TRUE(many.values == one.values) << "the values differ";
        EXPECT_TRUE(many.rest == one.rest) << "the text left differs";
    }
}

// A list of count elements made by element(i), with `insert` placed before
// the element at each of the given fractions of the list.
template <class Element>
std::string makeList(int count, const Element &element, const std::string &insert,
                     const std::vector<double> &at, const char *lineEnd = "\n") {
    std::vector<int> places;
    for (const double fraction : at) places.push_back(static_cast<int>(fraction * count));
    std::string text = "[";
    text += lineEnd;
    size_t next = 0;
    char buffer[96];
    for (int i = 0; i < count; ++i) {
        while (next < places.size() && places[next] == i) {
            text += insert;
            ++next;
        }
        element(i, buffer, sizeof buffer);
        text += buffer;
        text += lineEnd;
    }
    return text + "]\nnext";
}

void vectorElement(int i, char *buffer, size_t size) {
    std::snprintf(buffer, size, "  %d.%03d %d -0.%d,", i % 997, i % 1000, i / 1000, i % 7);
}

void integerElement(int i, char *buffer, size_t size) {
    std::snprintf(buffer, size, "  %d, %d, -1,", i, i + 1);
}

// Where a fault goes: spread over the part of the list read in rounds, and
// near its start and end.
const std::vector<double> places = {0.2, 0.37, 0.5, 0.61, 0.74, 0.88, 0.999};

// Each insert at each of the places, in a list of count elements.
template <class Field, class Element, size_t Inserts>
void expectFaultsEverywhereAsOnOneThread(int count, const Element &element,
                                         const char *const (&inserts)[Inserts]) {
    for (const char *insert : inserts) {
        SCOPED_TRACE(insert);
        for (const double at : places) {
            SCOPED_TRACE(at);
            expectSameOnEveryCount<Field>(makeList(count, element, insert, {at}));
        }
    }
}

TEST(FieldListThreads, VectorListsWithFaultsReadAsOnOneThread) {
    const char *const inserts[] = {
        "  # a comment, with commas, inside the list\n",
        "  1 2 3 ]\n",                                 // the list ends early; what follows is left
        "  1 2 x,\n",                                  // a bad value
        "  1 2 3 4,\n",                                // a value too many
        "  0x10 1 2,\n",                               // a number the token reads take
        "  1.0000000000000000000000000000001 2 3,\n",  // longer than a number text
        "  1 2 3\xFF,\n",                              // the byte that ends the characters
        "  1e999 -1e999 1e-999,\n",
    };
    expectFaultsEverywhereAsOnOneThread<QvMFVec3f>(90000, vectorElement, inserts);
}

TEST(FieldListThreads, IntegerListsWithFaultsReadAsOnOneThread) {
    const char *const inserts[] = {
        "  # 1, 2, 3,\n", "  7 ]\n",  "  4294967296,\n", "  -2147483649,\n",
        "  12a,\n",       "  1.5,\n", "  017, 0x7f,\n",  "  5 6,\n",
    };
    expectFaultsEverywhereAsOnOneThread<QvMFLong>(70000, integerElement, inserts);
}

// Line feeds as CRLF, comments at many places at once, a comment on every
// line (rounds then wait for the sequential scan), a list longer than the
// window, refilled while its pieces go on, and one followed by more text
// than the window holds (read ahead while the list was read, then taken by
// the character reads).
TEST(FieldListThreads, LineEndingsCommentsAndLongListsReadAsOnOneThread) {
    const std::vector<double> many = {0.1, 0.3, 0.31, 0.5, 0.52, 0.7, 0.9};
    expectSameOnEveryCount<QvMFVec3f>(makeList(90000, vectorElement, "", {}, "\r\n"));
    expectSameOnEveryCount<QvMFVec3f>(makeList(90000, vectorElement, " # x, y\r\n", many, "\r\n"));
    expectSameOnEveryCount<QvMFLong>(makeList(70000, integerElement, "#,\n", many));
    expectSameOnEveryCount<QvMFLong>(
        makeList(40000, integerElement, "", {}, " # a note, per line\n"));
    const std::size_t window = QvInput::windowSize;
    const int longCount = static_cast<int>(2 * window / 20);
    expectSameOnEveryCount<QvMFVec3f>(makeList(longCount, vectorElement, "  1 2 x,\n", {0.99}));
    expectSameOnEveryCount<QvMFLong>(makeList(120000, integerElement, "", {}) +
                                     std::string(window + window / 2, 'x') + "\n# end");
}

// A whole file as QvReadBuffer reads it, plain and gzip-compressed (which
// is read on one thread whatever the count), strict and lenient, with
// QvReadOptions::threads: the same tree, messages and skip log on every
// count.
struct FileOutcome {
    bool complete;
    std::string messages;
    std::vector<std::string> skipped;
    std::string points;
    std::string indices;
};

FileOutcome readFile(const std::string &bytes, bool lenient, unsigned threads) {
    MessageCapture messages;
    QvReadOptions options;
    options.lenient = lenient;
    options.threads = threads;
    const QvReadResult read = QvReadBuffer(bytes.data(), bytes.size(), options);
    FileOutcome outcome{read.complete, messages.take(), {}, {}, {}};
    for (const QvSkippedContent &skipped : read.skipped)
        outcome.skipped.push_back(skipped.key + "|" + skipped.text + "|" +
                                  std::to_string(skipped.count) + "|" +
                                  std::to_string(skipped.firstLine));
    const QvNode *separator = read.root ? (*read.root->children)[0] : nullptr;
    if (!separator || !separator->children || separator->children->count() != 2) return outcome;
    const auto *coordinates = dynamic_cast<const QvCoordinate3 *>((*separator->children)[0]);
    const auto *faces = dynamic_cast<const QvIndexedFaceSet *>((*separator->children)[1]);
    if (coordinates)
        outcome.points.assign(reinterpret_cast<const char *>(coordinates->point.values),
                              sizeof(float[3]) * static_cast<size_t>(coordinates->point.num));
    if (faces)
        outcome.indices.assign(reinterpret_cast<const char *>(faces->coordIndex.values),
                               sizeof(int) * static_cast<size_t>(faces->coordIndex.num));
    return outcome;
}

TEST(FieldListThreads, FilesReadAsOnOneThreadPlainAndCompressedStrictAndLenient) {
    const std::string points = makeList(90000, vectorElement, "", {});
    struct Fault {
        const char *text;
        bool strictComplete, lenientComplete;
    };
    const Fault faults[] = {
        {"", true, true}, {"  4294967296,\n", false, true}, {"  1 x,\n", false, false}};
    for (const Fault &fault : faults) {
        SCOPED_TRACE(fault.text);
        std::string indices = makeList(70000, integerElement, fault.text, {0.6});
        indices.resize(indices.size() - 5);  // the "next" after the list
        const std::string text = "#VRML V1.0 ascii\nSeparator {\n Coordinate3 { point " +
                                 points.substr(0, points.size() - 5) +
                                 " }\n IndexedFaceSet { coordIndex " + indices + " }\n}\n";
        for (const bool gzip : {false, true}) {
            const std::string bytes = gzip ? GzipBytes(text, 1) : text;
            for (const bool lenient : {false, true}) {
                SCOPED_TRACE(std::string(gzip ? "gzip " : "plain ") +
                             (lenient ? "lenient" : "strict"));
                const FileOutcome one = readFile(bytes, lenient, 1);
                const bool complete = lenient ? fault.lenientComplete : fault.strictComplete;
                ASSERT_EQ(one.complete, complete);
                if (complete) {
                    EXPECT_EQ(one.points.size(), 90000 * sizeof(float[3]));
                }
                for (const unsigned threads : {0u, 4u}) {
                    const FileOutcome many = readFile(bytes, lenient, threads);
                    EXPECT_EQ(many.complete, one.complete);
                    EXPECT_EQ(many.messages, one.messages);
                    EXPECT_EQ(many.skipped, one.skipped);
                    EXPECT_TRUE(many.points == one.points);
                    EXPECT_TRUE(many.indices == one.indices);
                }
            }
        }
    }
}

}  // namespace
