/*
 * Turns a VRML97 body into an outcome that tests can compare: whether it was accepted, the scene,
 * and the exact text of the messages. ReadVrml97 puts a header before the body, so positions in
 * the file are one line further than in the body. ReadError builds the expected text,
 * ExpectRefusals joins the two, and FieldOf and AllNodes look into the scene.
 */
#include "Vrml97ReadSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "MessageCapture.h"

Vrml97Outcome ReadVrml97(const std::string &body, const Vrml97ReadOptions &options) {
    Vrml97Outcome outcome;
    // Has to exist before the read starts, or messages posted during it would be missed.
    MessageCapture capture;
    outcome.accepted =
        Vrml97ReadText("#VRML V2.0 utf8\n" + body, "/scenes/test.wrl", options, outcome.scene);
    outcome.messages = capture.take();
    return outcome;
}

std::string ReadError(const std::string &text, int line) {
    char location[32];
    std::snprintf(location, sizeof location, "%3d", line);
    return "VRML read error: " + text + "\n\tOccurred at line " + location + "\n";
}

void ExpectRefusals(const std::vector<Vrml97Refusal> &refusals) {
    for (const Vrml97Refusal &refusal : refusals) {
        const Vrml97Outcome read = ReadVrml97(refusal.body);
        EXPECT_FALSE(read.accepted) << refusal.body;
        EXPECT_EQ(ReadError(refusal.message, refusal.line + 1), read.messages) << refusal.body;
    }
}

const Vrml97Value &FieldOf(const Vrml97Node &node, const std::string &name) {
    // Stands in for a missing field, so the failed check is reported without dereferencing null.
    static const Vrml97Value none;
    const Vrml97Value *value = node.Field(name);
    EXPECT_NE(value, nullptr) << node.type << " has no field " << name;
    return value ? *value : none;
}

std::vector<const Vrml97Node *> AllNodes(const Vrml97Scene &scene) {
    std::vector<const Vrml97Node *> order, pending;
    std::set<const Vrml97Node *> seen;
    // Pushed in reverse because the stack hands back the last one first.
    for (auto root = scene.roots.rbegin(); root != scene.roots.rend(); ++root)
        pending.push_back(root->get());
    while (!pending.empty()) {
        const Vrml97Node *node = pending.back();
        pending.pop_back();
        if (!seen.insert(node).second) continue;
        order.push_back(node);
        for (const auto &field : node->fields)
            for (auto child = field.second.nodes.rbegin(); child != field.second.nodes.rend();
                 ++child)
                pending.push_back(child->get());
    }
    return order;
}
