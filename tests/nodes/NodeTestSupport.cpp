/*
 * Reads VRML text held in memory and gathers the completeness flag, the root and the posted
 * messages into one outcome, from which topLevel then picks nodes.
 */
#include "NodeTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

#include "MessageCapture.h"
#include "QvChildArray.h"
#include "QvRead.h"

ReadOutcome readVrml(const std::string &text, bool withHeader) {
    const std::string file = withHeader ? "#VRML V1.0 ascii\n" + text : text;
    ReadOutcome outcome;
    MessageCapture messages;
    QvReadResult read = QvReadBuffer(file.data(), file.size());
    EXPECT_TRUE(read.opened);
    outcome.result = read.complete;
    outcome.root = std::move(read.root);
    outcome.errors = messages.take();
    return outcome;
}

QvNode *topLevel(const ReadOutcome &outcome, int index) {
    // A read that recognized no node leaves no root.
    if (!outcome.root || !outcome.root->children) return nullptr;
    return (*outcome.root->children)[index];
}
