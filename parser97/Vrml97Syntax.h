#ifndef VRML97_SYNTAX_H
#define VRML97_SYNTAX_H

// The file as read, before PROTO instances are expanded: node statements
// with the fields the file gives (values, or IS references inside a PROTO
// body), the node types' interfaces and the PROTO definitions. A USE is the
// very node its DEF made, so that expansion can keep it shared.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Vrml97FieldTypes.h"
#include "Vrml97Node.h"

struct Vrml97SyntaxNode;
using Vrml97SyntaxRef = std::shared_ptr<Vrml97SyntaxNode>;

// A value as written: everything but the nodes in plain, the nodes (of an
// SFNode or MFNode value; null entries are left-out nodes) as syntax.
struct Vrml97SyntaxValue {
    Vrml97Value plain;
    std::vector<Vrml97SyntaxRef> nodes;
};

// One member of an interface: a standard node type's, a PROTO's, a Script's.
struct Vrml97FieldDecl {
    std::string name;
    Vrml97FieldType type = Vrml97FieldType::SFBool;
    Vrml97FieldAccess access = Vrml97FieldAccess::Field;
    // Fields and exposedFields only; a standard type's are moved to its
    // fieldDefaults.
    Vrml97SyntaxValue defaultValue;
};

struct Vrml97Interface {
    // A deque: the fields read point at their members, also while a
    // Script's declarations are still being added.
    std::deque<Vrml97FieldDecl> members;

    // The member of that name, or null. An exposedField "x" is also found
    // as "set_x" and "x_changed" when events are asked for.
    const Vrml97FieldDecl *Find(const std::string &name) const;
    const Vrml97FieldDecl *FindEvent(const std::string &name, bool eventIn) const;
};

struct Vrml97NodeType {
    std::string name;
    Vrml97Interface interface;
    // The defaults of its fields and exposedFields, which its nodes answer
    // for the fields the file leaves out.
    Vrml97FieldValues fieldDefaults;
};

struct Vrml97ProtoDefinition {
    std::string name;
    std::string file;
    int line = 0;
    Vrml97Interface interface;
    // The body's nodes; the first is what an instance is.
    std::vector<Vrml97SyntaxRef> body;
    // An EXTERNPROTO: the definition it resolved to (null when none could
    // be found; its instances are then left out).
    bool external = false;
    std::shared_ptr<const Vrml97ProtoDefinition> resolved;
};

// A field given in a node.
struct Vrml97SyntaxField {
    const Vrml97FieldDecl *decl = nullptr;  // in the node's interface
    int line = 0;
    // IS: the name of the enclosing PROTO's member it stands for.
    std::string isName;
    Vrml97SyntaxValue value;
};

struct Vrml97SyntaxNode {
    std::shared_ptr<const std::string> file;  // the reader's one string for the file
    int line = 0;
    std::string defName;
    // Exactly one of the two: a standard type (Script included) or a PROTO.
    const Vrml97NodeType *standard = nullptr;
    std::shared_ptr<const Vrml97ProtoDefinition> proto;
    std::vector<Vrml97SyntaxField> fields;
    // A Script's own declarations, which its fields' decl point into.
    std::unique_ptr<Vrml97Interface> scriptInterface;
    // Reached from a PROTO field's default, which is made again for each
    // instance: its values are copied, never moved out.
    bool inDefault = false;

    const std::string &TypeName() const { return standard ? standard->name : proto->name; }
    // The interface the node's fields and ROUTEs are checked against.
    const Vrml97FieldDecl *Find(const std::string &name) const;
    const Vrml97FieldDecl *FindEvent(const std::string &name, bool eventIn) const;
};

#endif
