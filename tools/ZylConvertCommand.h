// zylvrml convert: imports a VRML 1.0 file with ZylImportVrml and writes the
// imported scene to another file (ZylFileConversion), or many files into a
// folder (ZylBatchConversion); see its help in ZylCommandHelp.cpp.
#ifndef ZYL_CONVERT_COMMAND_H
#define ZYL_CONVERT_COMMAND_H

// argv[0] is the first argument after "convert". Returns the exit status:
// 0 when every import and write worked, 1 when one failed, 2 for wrong
// arguments.
int ZylRunConvertCommand(int argc, char **argv);

#endif
