/*
 * Lets tests feed a QvInput exact bytes, 0xFF and carriage returns included. The constructor fills
 * and rewinds the file before the reader gets it; the arrow operator then reaches the reader, and
 * rest drains what a read has left.
 */
#ifndef PARSER_CORE_INPUT_TEST_SUPPORT_H
#define PARSER_CORE_INPUT_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "QvInput.h"

// A QvInput over a temporary file holding the given bytes.
class TextInput {
public:
    explicit TextInput(const std::string &bytes) : file(std::tmpfile()), in(new QvInput) {
        if (!file) ADD_FAILURE() << "tmpfile failed";
        if (file && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
        // Writing left the position at the end, and a stream must be repositioned between writing
        // and reading.
        if (file) std::rewind(file);
        in->setFilePointer(file);
    }
    ~TextInput() {
        // The reader holds the file pointer, so it goes before the file is closed.
        in.reset();
        if (file) std::fclose(file);
    }
    TextInput(const TextInput &) = delete;
    TextInput &operator=(const TextInput &) = delete;

    QvInput *operator->() { return in.get(); }
    QvInput *get() { return in.get(); }

    // Every character left, taken with get (no skipping).
    std::string rest() {
        std::string left;
        char c;
        while (in->get(c)) left += c;
        return left;
    }

private:
    FILE *file;
    std::unique_ptr<QvInput> in;
};

#endif
