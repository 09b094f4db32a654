// Must not compile: the parser's include paths do not reach the platform.
#include "ZylRep.h"
