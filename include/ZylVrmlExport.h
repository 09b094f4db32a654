#ifndef ZYL_VRML_EXPORT_H
#define ZYL_VRML_EXPORT_H

// Marks the classes and functions that the shared library exports; everything
// else is compiled with hidden visibility.
#define ZYL_VRML_API __attribute__((visibility("default")))

#endif
