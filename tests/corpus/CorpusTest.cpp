// Reads every file of the shared corpus of real VRML 1.0 files and compares
// the outcome with what the independent reader made of it (expectations.tsv).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "MessageCapture.h"
#include "QvRead.h"
#include "ZylNumericLocale.h"

namespace {

namespace fs = std::filesystem;

const fs::path corpusDir = ZYL_CORPUS_DIR;

// file (relative to the corpus) -> true when the reference reader accepts it
std::map<std::string, bool> loadExpectations() {
    std::map<std::string, bool> expectations;
    std::ifstream table(corpusDir / "expectations.tsv");
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string file, verdict;
        std::getline(fields, file, '\t');
        std::getline(fields, verdict, '\t');
        expectations[file] = verdict == "accepts";
    }
    return expectations;
}

struct FileRead {
    bool complete = false;
    std::string errors;
};

FileRead readFile(const fs::path &path) {
    FileRead outcome;
    MessageCapture messages;
    QvReadResult read = QvReadFile(path.c_str());
    EXPECT_TRUE(read.opened) << path;
    outcome.complete = read.complete;
    outcome.errors = messages.take();
    return outcome;
}

TEST(Corpus, EveryFileIsListed) {
    ASSERT_TRUE(fs::is_directory(corpusDir)) << corpusDir;
    std::map<std::string, bool> expectations = loadExpectations();
    ASSERT_FALSE(expectations.empty());
    std::set<std::string> onDisk;
    for (const auto &entry : fs::recursive_directory_iterator(corpusDir))
        if (entry.is_regular_file() && entry.path().extension() == ".wrl")
            onDisk.insert(fs::relative(entry.path(), corpusDir).generic_string());
    for (const std::string &file : onDisk) EXPECT_EQ(expectations.count(file), 1u) << file;
    for (const auto &expected : expectations)
        EXPECT_EQ(onDisk.count(expected.first), 1u) << expected.first;
}

// Accepted files are read completely, with no message but the warning about
// several top-level nodes; a refused file's first message names the node type
// or field that VRML 1.0 lacks.
TEST(Corpus, SameVerdictsAsTheReferenceReader) {
    ZylNumericLocaleScope locale;
    const std::regex namesTheCause(
        "^VRML read error: Unknown (class|field) \"[A-Za-z_][A-Za-z0-9_]*\"\n");
    const std::regex onlyTheSeveralNodesWarning("VRML read error: WARNING : This file contains "
                                                "more than one node\n\tOccurred at line +[0-9]+\n");
    int accepted = 0, refused = 0;
    for (const auto &expected : loadExpectations()) {
        SCOPED_TRACE(expected.first);
        FileRead outcome = readFile(corpusDir / expected.first);
        EXPECT_EQ(outcome.complete, expected.second) << outcome.errors;
        if (expected.second) {
            if (!outcome.errors.empty()) {
                EXPECT_TRUE(std::regex_match(outcome.errors, onlyTheSeveralNodesWarning))
                    << outcome.errors;
            }
            accepted++;
        } else {
            EXPECT_TRUE(std::regex_search(outcome.errors, namesTheCause)) << outcome.errors;
            refused++;
        }
    }
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
