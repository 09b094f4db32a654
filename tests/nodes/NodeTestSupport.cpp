#include "NodeTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "QvChildArray.h"
#include "QvDB.h"
#include "QvInput.h"

ReadOutcome readVrml(const std::string &text, bool withHeader) {
    std::string file = withHeader ? "#VRML V1.0 ascii\n" + text : text;
    ReadOutcome outcome;
    QvDB::init();
    // fmemopen refuses an empty buffer; an empty file is a stream at its end.
    FILE *stream = file.empty() ? tmpfile() : fmemopen(&file[0], file.size(), "r");
    EXPECT_NE(stream, nullptr);
    if (!stream) return outcome;
    auto input = std::make_unique<QvInput>();
    input->setFilePointer(stream);
    QvNode *root = nullptr;
    testing::internal::CaptureStderr();
    outcome.result = QvDB::read(input.get(), root);
    outcome.errors = testing::internal::GetCapturedStderr();
    outcome.root.reset(root);
    fclose(stream);
    return outcome;
}

QvNode *topLevel(const ReadOutcome &outcome, int index) {
    if (!outcome.root || !outcome.root->children) return nullptr;
    return (*outcome.root->children)[index];
}
