#ifndef FIELD_TEST_SUPPORT_H
#define FIELD_TEST_SUPPORT_H

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "TextInput.h"

class QvField;

// The exact text that QvPostReadError hands to the message sink for each
// (message, line) pair.
std::string postedErrors(const std::vector<std::pair<std::string, int>> &messages);

// The values of a field as text: numbers in "%g" form separated by blanks,
// list values separated by ", ", strings as they are.
std::string fieldText(const QvField &field);

#endif
