// Must not compile: the export's include paths do not reach the parser.
#include "QvField.h"
