// zylvrml render: imports a VRML file with ZylImportVrml and writes a picture
// of what the import made (see the usage text in zylvrml.cpp).
#ifndef ZYL_RENDER_COMMAND_H
#define ZYL_RENDER_COMMAND_H

// argv[0] is the first argument after "render". Returns the exit status:
// 0 written, 1 not imported or not written, 2 bad arguments.
int ZylRunRenderCommand(int argc, const char *const *argv);

#endif
