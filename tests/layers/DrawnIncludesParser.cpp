// Must not compile: the drawn layer's include paths do not reach the parser.
#include "QvField.h"
