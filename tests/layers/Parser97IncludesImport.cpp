// Must not compile: the VRML97 reader's include paths do not reach the import.
#include "QvInlineResolver.h"
