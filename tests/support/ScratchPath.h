#ifndef ZYL_TEST_SCRATCH_PATH_H
#define ZYL_TEST_SCRATCH_PATH_H

#include <string>
#include <vector>

// The folder for the files the tests write: ZYL_TEST_TMP (set by CTest to the
// test program's build folder), else /tmp.
std::string ScratchDirectory();

// A path in ScratchDirectory() unique to the running test (CTest runs tests
// in parallel processes): "<suite>_<test><suffix>", '/' of parameterised
// names turned into '_'.
std::string ScratchPath(const std::string &suffix = ".wrl");

// A folder ScratchPath(suffix), emptied or created.
std::string EmptyScratchFolder(const std::string &suffix);

// The names in a folder but "." and "..", in the order listed; empty when it
// cannot be read.
std::vector<std::string> FolderEntries(const std::string &dir);

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::string &path);

#endif
