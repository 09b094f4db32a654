#ifndef NODE_TEST_SUPPORT_H
#define NODE_TEST_SUPPORT_H

#include <memory>
#include <string>

#include "QvNode.h"

// The outcome of reading one in-memory VRML file with QvDB::read.
struct ReadOutcome {
    int result = 0;
    std::unique_ptr<QvNode> root;  // deleted directly, as the import does
    std::string errors;            // every message the parser posted
};

// Reads text (the header line is prepended unless withHeader is false).
ReadOutcome readVrml(const std::string &text, bool withHeader = true);

// The node at position index of the root (the top-level nodes in file order).
QvNode *topLevel(const ReadOutcome &outcome, int index);

#endif
