/*
 * Derives file and folder names from the running GoogleTest test, and reads back what tests leave
 * there. Different suffixes keep several files of one test apart.
 */
#include "ScratchPath.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

std::string ScratchDirectory() {
    const char *dir = std::getenv("ZYL_TEST_TMP");
    return dir != nullptr && dir[0] != '\0' ? dir : "/tmp";
}

std::string ScratchPath(const std::string &suffix) {
    // Null outside a running test, for example in a global environment; the name is then "none".
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "none";
    // A slash in the name would otherwise point into a subfolder that does not exist.
    for (char &c : name)
        if (c == '/') c = '_';
    return ScratchDirectory() + "/" + name + suffix;
}

std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string EmptyScratchFolder(const std::string &suffix) {
    const std::string dir = ScratchPath(suffix);
    // The error_code overloads report failure without throwing.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

std::vector<std::string> FolderEntries(const std::string &dir) {
    std::vector<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(d);
    }
    return names;
}
