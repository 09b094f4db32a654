#ifndef VRML97_PARSER_H
#define VRML97_PARSER_H

// The VRML97 grammar over one input: statements (nodes, DEF/USE, PROTO,
// EXTERNPROTO, ROUTE), node bodies checked against their type's interface,
// and every field type's values. It builds the syntax tree (Vrml97Syntax.h);
// Vrml97Expander turns that into the scene. The first fault ends the read
// with a message naming its line.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Vrml97Lexer.h"
#include "Vrml97Reader.h"
#include "Vrml97Syntax.h"

class QvInput;

using Vrml97ProtoTable = std::map<std::string, std::shared_ptr<const Vrml97ProtoDefinition>>;

// The top-level PROTOs of a file, and the name of its first.
struct Vrml97ProtoFile {
    Vrml97ProtoTable protos;
    std::string first;
};

// What the reads of one file and of the EXTERNPROTO files it names share.
struct Vrml97ReadState {
    const Vrml97ReadOptions *options = nullptr;
    long parsedNodes = 0;
    std::map<std::string, long> skipped;
    // The files being read, outermost first: an EXTERNPROTO naming one of
    // them is not followed again.
    std::vector<std::string> fileChain;
    // The PROTOs of each EXTERNPROTO file read, by its resolved path.
    std::map<std::string, std::shared_ptr<const Vrml97ProtoFile>> externalFiles;
};

class Vrml97Parser {
public:
    // streamBytes: the length of the input's stream, when known (it lets
    // long lists reserve their storage once), else negative.
    Vrml97Parser(QvInput &input, const std::string &file, Vrml97ReadState &state,
                 long long streamBytes = -1);

    // Every statement up to the end of the input: the top-level nodes (a
    // null entry for a node left out) and, when asked, the file's
    // top-level PROTOs.
    bool ReadScene(std::vector<Vrml97SyntaxRef> &roots, Vrml97ProtoFile *protos = nullptr);

    // Reads the node table text: a VRML97 header, then "TypeName [ interface
    // with defaults ]" entries.
    static bool ReadTypeTable(const char *text, std::vector<Vrml97NodeType> &types);

private:
    // DEF names and PROTO names of one name scope: the file, or one PROTO
    // body. PROTO names are also looked up in the enclosing scopes, DEF
    // names not. A PROTO being defined is entered as null.
    struct Scope {
        Scope *parent = nullptr;
        const Vrml97ProtoDefinition *proto = nullptr;  // whose body this is
        std::map<std::string, Vrml97SyntaxRef> defs;
        std::map<std::string, std::shared_ptr<const Vrml97ProtoDefinition>> protos;
        std::string firstProto;  // the name of the first PROTO defined
    };

    bool Fail(const char *format, ...) __attribute__((format(printf, 2, 3)));

    // One statement; a node goes to nodes. False on a fault.
    bool ReadStatement(Scope &scope, std::vector<Vrml97SyntaxRef> &nodes, int depth);
    // word was read: a node statement's first word (DEF, USE, a type).
    bool ReadNodeStatement(Scope &scope, const std::string &word, int depth, Vrml97SyntaxRef &node);
    bool ReadNode(Scope &scope, const std::string &typeName, int line, int depth,
                  Vrml97SyntaxRef &node);
    bool ReadNodeBody(Scope &scope, Vrml97SyntaxNode &node, int depth);
    bool ReadScriptDeclaration(Scope &scope, Vrml97SyntaxNode &node, Vrml97FieldAccess access,
                               int depth);
    // The IS after a field name, or the value of the field.
    bool ReadFieldAssignment(Scope &scope, Vrml97SyntaxNode &node, const Vrml97FieldDecl &decl,
                             int depth);
    bool ReadIs(Scope &scope, const Vrml97SyntaxNode &node, const Vrml97FieldDecl &decl,
                Vrml97SyntaxField &field);

    bool ReadProto(Scope &scope, int depth);
    bool ReadExternProto(Scope &scope, int depth);
    bool ReadInterface(Scope &scope, Vrml97Interface &interface, bool withDefaults, int depth);
    bool ReadRoute(Scope &scope);
    // The definition an EXTERNPROTO's url list names, or null with the
    // reasons in why.
    std::shared_ptr<const Vrml97ProtoDefinition> ResolveExtern(Scope &scope,
                                                               const Vrml97ProtoDefinition &decl,
                                                               const std::vector<std::string> &urls,
                                                               std::string &why);
    // The PROTOs of an EXTERNPROTO file, or null with the reason.
    std::shared_ptr<const Vrml97ProtoFile>
    ReadExternalFile(const std::string &text, const std::string &resolvedFile, std::string &reason);

    // A field value of the type: an SF value, or an MF list (a single value
    // without brackets as well).
    bool ReadValue(Scope &scope, Vrml97FieldType type, const std::string &what,
                   Vrml97SyntaxValue &value, int depth);
    bool ReadSingle(Scope &scope, Vrml97FieldType type, const std::string &what,
                    Vrml97SyntaxValue &value, int depth);
    template <int Size>
    bool ReadFloatList(Vrml97FieldType type, const std::string &what, Vrml97Floats &floats);
    bool ReadIntegerList(const std::string &what, Vrml97Ints &ints);
    bool ReadInt32(const std::string &what, long low, long high, std::int32_t &value);
    bool ReadImage(const std::string &what, Vrml97Ints &ints);
    bool ReadSFNode(Scope &scope, const std::string &what, Vrml97SyntaxValue &value, int depth,
                    bool nullAllowed);

    // Lenient reading: passes over a node body or a field value.
    bool SkipBlock(char open, char close);
    bool SkipUnknownValue(Scope &scope, int depth);

    // The PROTO of that name seen from scope; defining is set when it is
    // one whose body is being read.
    std::shared_ptr<const Vrml97ProtoDefinition> FindProto(Scope &scope, const std::string &name,
                                                           bool &defining);

    // Marks node and everything below it as reached from a default.
    static void MarkInDefault(Vrml97SyntaxNode &node);

    QvInput &in;
    long long streamBytes;
    Vrml97Lexer lexer;
    // Set while a PROTO field's default is read.
    bool readingDefault = false;
    // The file's name, held once for all the file's nodes.
    std::shared_ptr<const std::string> nodeFile;
    Vrml97ReadState &state;
    const Vrml97ReadOptions &options;
};

#endif
