#ifndef VRML97_READ_SUPPORT_H
#define VRML97_READ_SUPPORT_H

// Reading a VRML97 text in a test: the outcome, the scene and every message.

#include <algorithm>
#include <string>
#include <vector>

#include "Vrml97Reader.h"

struct Vrml97Outcome {
    bool accepted = false;
    Vrml97Scene scene;
    std::string messages;
};

// Reads "#VRML V2.0 utf8\n" + body.
Vrml97Outcome ReadVrml97(const std::string &body, const Vrml97ReadOptions &options = {});

// The read error form of a message: "VRML read error: TEXT\n\tOccurred at line   N\n".
std::string ReadError(const std::string &text, int line);

// A text the reader must refuse, with the one message it posts: text and
// line (counted in the body, the header being line 0).
struct Vrml97Refusal {
    std::string body, message;
    int line;
};

// Reads each body and checks the refusal and its message.
void ExpectRefusals(const std::vector<Vrml97Refusal> &refusals);

// The root's field (the test fails when it has none).
const Vrml97Value &FieldOf(const Vrml97Node &node, const std::string &name);

// The nodes of every root and below, depth first, each shared one once.
std::vector<const Vrml97Node *> AllNodes(const Vrml97Scene &scene);

// A list read (its own allocator) against the values a test expects.
template <class T>
bool operator==(const std::vector<T> &expected,
                const std::vector<T, Vrml97ListAllocator<T>> &read) {
    return expected.size() == read.size() && std::equal(read.begin(), read.end(), expected.begin());
}

#endif
