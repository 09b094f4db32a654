// zylvrml info: imports VRML files with ZylImportVrml and describes what each
// import made (see its help in ZylCommandHelp.cpp).
#ifndef ZYL_INFO_COMMAND_H
#define ZYL_INFO_COMMAND_H

// argv[0] is the first argument after "info". Returns the exit status.
int ZylRunInfoCommand(int argc, char **argv);

#endif
