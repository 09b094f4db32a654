/*
 * Turns VRML97 text into syntax nodes by recursive descent, leaving PROTO instances unexpanded.
 * ReadScene reads statement after statement; a node passes through ReadNodeStatement, ReadNode and
 * ReadNodeBody to its field values, and the nodes among those lead back to ReadNodeStatement. A
 * Scope holds the DEF and PROTO names seen so far, and a PROTO body gets a Scope of its own linked
 * to the enclosing one. The read state (node count, skipped counts, external files) is shared with
 * the nested parser that reads an EXTERNPROTO's file. A false return is passed up by the callers
 * and ends that parser's read.
 */
#include "Vrml97Parser.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <type_traits>

#include "QvCharacterClass.h"
#include "QvInput.h"
#include "Vrml97ListReserve.h"
#include "Vrml97Messages.h"
#include "Vrml97StandardNodes.h"
#include "Vrml97TextInput.h"

namespace {

const std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
const std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
// SFImage pixels are 32-bit patterns, often written in hexadecimal.
const long pixelMax = 0xFFFFFFFFL;

// These words are refused as node types and as names after DEF, PROTO, EXTERNPROTO and in
// interface declarations. The name after USE is not tested here: it only has to be found among the
// DEFs.
bool IsKeyword(const std::string &word) {
    static const std::set<std::string> keywords = {
        "DEF", "EXTERNPROTO", "FALSE", "IS",      "NULL",     "PROTO",        "ROUTE",
        "TO",  "TRUE",        "USE",   "eventIn", "eventOut", "exposedField", "field"};
    return keywords.count(word) != 0;
}

// The phrase by which the value readers name a field in their messages, such as: field "point" of
// Coordinate.
std::string Describe(const Vrml97SyntaxNode &node, const Vrml97FieldDecl &decl) {
    return "field \"" + decl.name + "\" of " + node.TypeName();
}

}  // namespace

// readState.options must be set before this runs, since it is dereferenced here. The file name is
// made one shared string, which ReadNode hands to each node instead of a copy.
Vrml97Parser::Vrml97Parser(QvInput &input, const std::string &fileName, Vrml97ReadState &readState,
                           long long bytes)
    : in(input), streamBytes(bytes), lexer(input),
      nodeFile(std::make_shared<const std::string>(fileName)), state(readState),
      options(*readState.options) {}

// Returns false whatever happens, so that a caller can post and give up in one return statement.
// The line is where the lexer stands now, which can be past the start of the faulty token. A
// message longer than the buffer is cut.
bool Vrml97Parser::Fail(const char *format, ...) {
    char message[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    // The text is passed as an argument, not as the format: it may quote a token of the file that
    // holds a percent sign.
    Vrml97PostError(lexer.Line(), "%s", message);
    return false;
}

// Reads to the end of the input. On failure roots keeps the nodes read before it and protos is
// left untouched. With protos given, the top scope's definitions are handed over, but not those
// nested in PROTO bodies, which live in scopes of their own.
bool Vrml97Parser::ReadScene(std::vector<Vrml97SyntaxRef> &roots, Vrml97ProtoFile *protos) {
    Scope top;
    char c;
    while (lexer.Peek(c))
        if (!ReadStatement(top, roots, 0)) return false;
    if (protos) {
        for (const auto &entry : top.protos)
            if (entry.second) protos->protos[entry.first] = entry.second;
        // Empty when the file defines no PROTO itself: an EXTERNPROTO does not set it.
        protos->first = top.firstProto;
    }
    return true;
}

// Reads one statement, which its first word decides. Only a node adds to nodes; PROTO and
// EXTERNPROTO change the scope, and a ROUTE is checked and dropped.
bool Vrml97Parser::ReadStatement(Scope &scope, std::vector<Vrml97SyntaxRef> &nodes, int depth) {
    std::string word;
    if (!lexer.ReadName(word))
        return Fail("Expected a node, PROTO or ROUTE, got \"%s\"", lexer.TakeTokenText().c_str());
    if (word == "PROTO") return ReadProto(scope, depth);
    if (word == "EXTERNPROTO") return ReadExternProto(scope, depth);
    if (word == "ROUTE") return ReadRoute(scope);
    Vrml97SyntaxRef node;
    if (!ReadNodeStatement(scope, word, depth, node)) return false;
    // The entry is null for a node that lenient reading left out, so users of the list must test
    // for it, as ReadProto does with the first one.
    nodes.push_back(std::move(node));
    return true;
}

// Reads a node whose first word (USE, DEF or the type name) the caller has already taken. True
// with a null node means that lenient reading left the node out.
bool Vrml97Parser::ReadNodeStatement(Scope &scope, const std::string &word, int depth,
                                     Vrml97SyntaxRef &node) {
    if (word == "USE") {
        std::string name;
        if (!lexer.ReadName(name)) return Fail("Expected a name after USE");
        // Only this scope is searched, not its parents: a PROTO body cannot USE a node named
        // outside it, although it can instantiate the PROTOs defined there.
        const auto found = scope.defs.find(name);
        if (found == scope.defs.end()) return Fail("USE of undefined name \"%s\"", name.c_str());
        node = found->second;
        // The node was read elsewhere, perhaps outside any default, so it and the nodes below it
        // have to be marked now that a default reaches them.
        if (readingDefault && node) MarkInDefault(*node);
        return true;
    }
    std::string defName, typeName = word;
    if (word == "DEF") {
        if (!lexer.ReadName(defName) || IsKeyword(defName))
            return Fail("Expected a name after DEF");
        if (!lexer.ReadName(typeName))
            return Fail("Expected a node type after DEF %s, got \"%s\"", defName.c_str(),
                        lexer.TakeTokenText().c_str());
    }
    // This also refuses "DEF A USE B", where USE stands in the place of the type.
    if (IsKeyword(typeName)) return Fail("Expected a node type, got \"%s\"", typeName.c_str());
    if (!ReadNode(scope, typeName, lexer.Line(), depth, node)) return false;
    // A null node is entered too, so that a later USE or ROUTE of a left-out node finds the name
    // instead of failing as undefined. A name given again replaces the earlier entry: each USE
    // gets the last node DEFed before it.
    if (!defName.empty()) {
        if (node) node->defName = defName;
        // Entered after the body: a node cannot USE itself.
        scope.defs[defName] = node;
    }
    return true;
}

// Searches from the innermost scope outwards and stops at the first entry of that name. A null
// result has two meanings, told apart by defining: true when the entry is a PROTO whose body is
// still being read, false when there is no entry at all.
std::shared_ptr<const Vrml97ProtoDefinition>
Vrml97Parser::FindProto(Scope &scope, const std::string &name, bool &defining) {
    defining = false;
    for (Scope *s = &scope; s; s = s->parent) {
        const auto found = s->protos.find(name);
        if (found == s->protos.end()) continue;
        defining = !found->second;
        return found->second;
    }
    return nullptr;
}

// Reads a node from its "{" on, its type name being taken. The limits are tested before anything
// is looked up or allocated, and a PROTO is looked for before the standard types, so a file's own
// PROTO hides a standard node of the same name.
bool Vrml97Parser::ReadNode(Scope &scope, const std::string &typeName, int line, int depth,
                            Vrml97SyntaxRef &node) {
    // Nodes stand at depths 0 to depthLimit - 1: with a limit of 2, a root and its child are read
    // and a grandchild is refused. Each level costs several nested calls, so this bounds the stack
    // as well.
    if (depth >= options.depthLimit)
        return Fail("Nodes nested deeper than %d levels", options.depthLimit);
    // The count is in the shared state, so nodes of external files add to the same total. With a
    // limit of 100, the 101st node fails.
    if (++state.parsedNodes > options.nodeLimit)
        return Fail("More than %ld nodes", options.nodeLimit);
    bool defining = false;
    std::shared_ptr<const Vrml97ProtoDefinition> proto = FindProto(scope, typeName, defining);
    // Without this a PROTO whose body holds an instance of itself would be taken for an unknown
    // type, and lenient reading would drop it silently.
    if (defining) return Fail("PROTO \"%s\" instantiates itself", typeName.c_str());
    const Vrml97NodeType *standard = proto ? nullptr : Vrml97StandardNodes::Find(typeName);
    if (!proto && !standard) {
        if (!options.lenient) return Fail("Unknown node type \"%s\"", typeName.c_str());
        // The block is skipped as characters, not parsed: a node DEFed inside it is never entered,
        // and a later USE of that name fails.
        state.skipped[typeName]++;
        if (!lexer.Accept('{'))
            return Fail("Expected \"{\" after %s, got \"%s\"", typeName.c_str(),
                        lexer.TakeTokenText().c_str());
        node = nullptr;
        return SkipBlock('{', '}');
    }
    node = std::make_shared<Vrml97SyntaxNode>();
    node->file = nodeFile;
    node->line = line;
    // readingDefault is raised by ReadInterface while it reads a member's default value.
    node->inDefault = readingDefault;
    node->standard = standard;
    node->proto = std::move(proto);
    if (!lexer.Accept('{'))
        return Fail("Expected \"{\" after %s, got \"%s\"", typeName.c_str(),
                    lexer.TakeTokenText().c_str());
    // Only a Script has this; its presence is what lets ReadNodeBody take declarations among the
    // fields.
    if (standard && standard->name == "Script")
        node->scriptInterface = std::make_unique<Vrml97Interface>();
    return ReadNodeBody(scope, *node, depth);
}

// Reads up to and including the closing "}", the opening one being taken by ReadNode. Statements
// may stand between the fields; a PROTO defined there goes into the scope around the node and so
// stays known after it.
bool Vrml97Parser::ReadNodeBody(Scope &scope, Vrml97SyntaxNode &node, int depth) {
    for (;;) {
        char c;
        if (!lexer.Peek(c)) return Fail("End of file inside %s", node.TypeName().c_str());
        // Peek leaves the character in the input, so it is taken here once it is known to be the
        // end.
        if (c == '}') {
            in.get(c);
            return true;
        }
        std::string name;
        if (!lexer.ReadName(name))
            return Fail("Expected a field name or \"}\" in %s, got \"%s\"", node.TypeName().c_str(),
                        lexer.TakeTokenText().c_str());
        if (name == "PROTO") {
            if (!ReadProto(scope, depth)) return false;
            continue;
        }
        if (name == "EXTERNPROTO") {
            if (!ReadExternProto(scope, depth)) return false;
            continue;
        }
        if (name == "ROUTE") {
            if (!ReadRoute(scope)) return false;
            continue;
        }
        Vrml97FieldAccess access;
        // In any other node these words are looked up as ordinary field names. In a Script, a word
        // that is no access kind falls through to the standard fields such as url.
        if (node.scriptInterface && Vrml97FieldTypes::AccessFromName(name, access)) {
            if (!ReadScriptDeclaration(scope, node, access, depth)) return false;
            continue;
        }
        const Vrml97FieldDecl *decl = node.Find(name);
        if (!decl) {
            if (!options.lenient)
                return Fail("Unknown field \"%s\" in %s", name.c_str(), node.TypeName().c_str());
            // Counted under type and field together, as in "Transform.foo", apart from the unknown
            // node types.
            state.skipped[node.TypeName() + "." + name]++;
            if (!SkipUnknownValue(scope, depth)) return false;
            continue;
        }
        if (!ReadFieldAssignment(scope, node, *decl, depth)) return false;
    }
}

// Reads what follows a field's name: IS with a member's name, or a value. The entry is added only
// once it is read whole. A field given twice gets two entries, in file order.
bool Vrml97Parser::ReadFieldAssignment(Scope &scope, Vrml97SyntaxNode &node,
                                       const Vrml97FieldDecl &decl, int depth) {
    Vrml97SyntaxField field;
    field.decl = &decl;
    field.line = lexer.Line();
    std::string word;
    char c;
    // IS, or a value (which never starts with the word IS).
    if (lexer.Peek(c) && c == 'I') {
        if (!lexer.ReadName(word)) return false;
        if (word != "IS") {
            // A value can start with this letter too, as the node type in "geometry IndexedFaceSet
            // { }". The word goes back for ReadValue to read again.
            in.putBack(word.c_str());
        } else {
            if (!ReadIs(scope, node, decl, field)) return false;
            node.fields.push_back(std::move(field));
            return true;
        }
    }
    // Tested only after IS, because an event may be tied to a PROTO's member though it cannot hold
    // a value.
    if (decl.access == Vrml97FieldAccess::EventIn || decl.access == Vrml97FieldAccess::EventOut)
        return Fail("%s \"%s\" of %s cannot be given a value",
                    Vrml97FieldTypes::AccessName(decl.access), decl.name.c_str(),
                    node.TypeName().c_str());
    // The depth rises here, once per field, so a node in this value counts one level below its
    // parent. ReadValue and ReadSFNode pass it on as it is.
    if (!ReadValue(scope, decl.type, Describe(node, decl), field.value, depth + 1)) return false;
    node.fields.push_back(std::move(field));
    return true;
}

// Reads the name after IS and checks it against the PROTO whose body is being read. Only the name
// is recorded: field.value stays empty, since the value depends on the instance.
bool Vrml97Parser::ReadIs(Scope &scope, const Vrml97SyntaxNode &node, const Vrml97FieldDecl &decl,
                          Vrml97SyntaxField &field) {
    // Set only for the scope of a PROTO body. Defaults are read in the scope around the PROTO, so
    // an IS there refers to the enclosing PROTO, or is refused at the top level.
    if (!scope.proto) return Fail("IS outside a PROTO body");
    if (!lexer.ReadName(field.isName)) return Fail("Expected a name after IS");
    const Vrml97FieldDecl *member = scope.proto->interface.Find(field.isName);
    if (!member)
        return Fail("IS names \"%s\", which PROTO %s does not declare", field.isName.c_str(),
                    scope.proto->name.c_str());
    // The types must be equal, with no conversion between a single and a multiple one: an SFFloat
    // member cannot stand for an MFFloat field.
    if (member->type != decl.type)
        return Fail("IS %s: %s \"%s\" is %s, %s is %s", field.isName.c_str(),
                    scope.proto->name.c_str(), member->name.c_str(),
                    Vrml97FieldTypes::Name(member->type), Describe(node, decl).c_str(),
                    Vrml97FieldTypes::Name(decl.type));
    // The kinds are not matched: files pair a field with an eventIn and the
    // like, which matters only once events run. A member with no value
    // (an event) leaves the field at its default.
    return true;
}

// Reads a declaration such as "field SFInt32 count 5" or "eventIn SFBool go", its first word being
// taken. The member joins the Script's own interface, and its value or IS becomes an ordinary
// field entry of the node.
bool Vrml97Parser::ReadScriptDeclaration(Scope &scope, Vrml97SyntaxNode &node,
                                         Vrml97FieldAccess access, int depth) {
    if (access == Vrml97FieldAccess::ExposedField)
        return Fail("A Script cannot declare an exposedField");
    std::string typeName, name;
    Vrml97FieldDecl decl;
    decl.access = access;
    if (!lexer.ReadName(typeName) || !Vrml97FieldTypes::FromName(typeName, decl.type))
        return Fail("Expected a field type in a Script declaration, got \"%s\"",
                    typeName.empty() ? lexer.TakeTokenText().c_str() : typeName.c_str());
    // The name is read straight into decl, so it must be tested before decl is moved into the
    // interface.
    if (!lexer.ReadName(decl.name) || IsKeyword(decl.name))
        return Fail("Expected a name after %s %s", Vrml97FieldTypes::AccessName(access),
                    typeName.c_str());
    if (node.Find(decl.name)) return Fail("Script declares \"%s\" twice", decl.name.c_str());
    Vrml97Interface &own = *node.scriptInterface;
    own.members.push_back(std::move(decl));
    // From here on decl has been moved from, and added takes its place. The field entries keep a
    // pointer to it, so members must not relocate its elements when further declarations are
    // added.
    const Vrml97FieldDecl &added = own.members.back();
    std::string word;
    char c;
    if (lexer.Peek(c) && c == 'I') {
        if (!lexer.ReadName(word)) return false;
        if (word == "IS") {
            Vrml97SyntaxField field;
            field.decl = &added;
            field.line = lexer.Line();
            if (!ReadIs(scope, node, added, field)) return false;
            node.fields.push_back(std::move(field));
            return true;
        }
        in.putBack(word.c_str());
    }
    // An event's declaration ends with its name, or with the IS handled above. Only a field must
    // have a value.
    if (access != Vrml97FieldAccess::Field) return true;
    Vrml97SyntaxField field;
    field.decl = &added;
    field.line = lexer.Line();
    if (!ReadValue(scope, added.type, Describe(node, added), field.value, depth + 1)) return false;
    node.fields.push_back(std::move(field));
    return true;
}

// Reads a value of any type into the member of value that fits it. A single type is one call of
// ReadSingle; a multiple one is a bracketed list, or one bare element.
bool Vrml97Parser::ReadValue(Scope &scope, Vrml97FieldType type, const std::string &what,
                             Vrml97SyntaxValue &value, int depth) {
    // Set before reading, so that NULL and an empty list, which add no elements, still carry their
    // type.
    value.plain.type = type;
    if (!Vrml97FieldTypes::IsMultiple(type)) return ReadSingle(scope, type, what, value, depth);
    const Vrml97FieldType single = Vrml97FieldTypes::Single(type);
    // One element may be written without brackets: "point 1 2 3" gives an MFVec3f of one vector,
    // the same as "point [ 1 2 3 ]".
    if (!lexer.Accept('[')) {
        if (single == Vrml97FieldType::SFNode) return ReadSFNode(scope, what, value, depth, false);
        return ReadSingle(scope, single, what, value, depth);
    }
    // The number lists that tend to be long have bulk readers. The other types, among them
    // MFRotation, MFString and MFNode, are read element by element below.
    switch (type) {
    case Vrml97FieldType::MFVec3f:
    case Vrml97FieldType::MFColor:
        return ReadFloatList<3>(type, what, value.plain.floats);
    case Vrml97FieldType::MFVec2f:
        return ReadFloatList<2>(type, what, value.plain.floats);
    case Vrml97FieldType::MFFloat:
        return ReadFloatList<1>(type, what, value.plain.floats);
    case Vrml97FieldType::MFInt32:
        return ReadIntegerList(what, value.plain.ints);
    default:
        break;
    }
    for (;;) {
        char c;
        if (!lexer.Peek(c)) return Fail("End of file in the list of %s", what.c_str());
        if (c == ']') {
            in.get(c);
            return true;
        }
        // Both calls append to value, so the elements keep their file order. NULL is no element of
        // a node list, which is why nodes do not go through ReadSingle here.
        const bool read = single == Vrml97FieldType::SFNode
                              ? ReadSFNode(scope, what, value, depth, false)
                              : ReadSingle(scope, single, what, value, depth);
        if (!read) return false;
    }
}

// Reads a list of elements of Size floats, its "[" being taken, up to and including the "]". Each
// round tries the bulk read first, and falls back to reading one element by tokens when that takes
// nothing. While the loop runs, used is the count of floats filled in; the vector itself can be
// longer.
template <int Size>
bool Vrml97Parser::ReadFloatList(Vrml97FieldType type, const std::string &what,
                                 Vrml97Floats &floats) {
    using Element = std::conditional_t<Size == 1, float, float[Size]>;
    // The vector's storage is handed to the input as an array of elements, which holds only if an
    // element has no padding.
    static_assert(sizeof(Element) == Size * sizeof(float), "elements are runs of floats");
    Vrml97ListReserve reserve(in, streamBytes);
    std::size_t used = floats.size();
    const Vrml97ListReserve::Finish<Vrml97Floats> finish(floats, used);
    for (;;) {
        // The plain elements straight from the input's buffer into the
        // vector's storage (long runs on the input's threads), the rest
        // (the last before "]", elements without commas, comments) token by
        // token.
        reserve.MakeRoom(floats, used, Size);
        const int got = in.readListElements(reinterpret_cast<Element *>(floats.data() + used),
                                            Vrml97ListReserve::Room(floats, used, Size));
        // got counts elements, used counts floats: 100 vectors of 3 move used on by 300.
        used += static_cast<std::size_t>(got) * Size;
        // Having read some, it asks again rather than guess why the bulk read stopped. Only an
        // answer of zero leads to the token path.
        if (got > 0) continue;
        char c;
        if (!lexer.Peek(c)) return Fail("End of file in the list of %s", what.c_str());
        if (c == ']') {
            in.get(c);
            return true;
        }
        // MakeRoom left room for one element, which the bulk read did not
        // take.
        for (int i = 0; i < Size; ++i) {
            // The "]" is looked for only between elements, so a list cut inside one fails here: in
            // "[ 0 0 0, 1 1 ]" the third float of the second vector meets the "]".
            float f;
            if (!lexer.ReadFloat(f))
                return Fail("Bad %s value for %s: \"%s\"", Vrml97FieldTypes::Name(type),
                            what.c_str(), lexer.TakeTokenText().c_str());
            floats[used++] = f;
        }
        // The bulk read starts at a value, not at the comma after one.
        lexer.SkipCommas();
    }
}

// The same scheme as ReadFloatList, with one int to an element, so used and got count the same
// thing.
bool Vrml97Parser::ReadIntegerList(const std::string &what, Vrml97Ints &ints) {
    static_assert(std::is_same_v<std::int32_t, int>, "the bulk read stores ints");
    Vrml97ListReserve reserve(in, streamBytes);
    std::size_t used = ints.size();
    const Vrml97ListReserve::Finish<Vrml97Ints> finish(ints, used);
    for (;;) {
        // An integer beyond 32 bits stops the bulk read; ReadInt32 refuses
        // it with its text and line.
        reserve.MakeRoom(ints, used, 1);
        const int got =
            in.readListElements(ints.data() + used, Vrml97ListReserve::Room(ints, used, 1));
        used += static_cast<std::size_t>(got);
        if (got > 0) continue;
        char c;
        if (!lexer.Peek(c)) return Fail("End of file in the list of %s", what.c_str());
        if (c == ']') {
            in.get(c);
            return true;
        }
        std::int32_t value;
        // The full signed range is given: unlike image pixels, a list's integer above 2147483647
        // is refused and not wrapped.
        if (!ReadInt32(what, int32Min, int32Max, value)) return false;
        ints[used++] = value;
        lexer.SkipCommas();
    }
}

// Reads one integer and accepts it between low and high, both included. The bounds are longs
// because a pixel's upper bound is beyond the signed 32-bit range.
bool Vrml97Parser::ReadInt32(const std::string &what, long low, long high, std::int32_t &value) {
    long number;
    std::string text;
    // text holds the part of the number already taken; joined with the rest of the token, it lets
    // the message quote what the file has.
    if (!lexer.ReadInteger(number, text))
        return Fail("Bad integer for %s: \"%s%s\"", what.c_str(), text.c_str(),
                    lexer.TakeTokenText().c_str());
    // A number glued to the integer ("1.5", "2e3") is no integer.
    char c;
    // Only looks at the next character and puts it back. Without this, "1.5" would give 1 and
    // leave ".5" to be taken for the next value. At the end of the input there is nothing to look
    // at and the number stands.
    if (in.get(c)) {
        in.putBack(c);
        if (c == '.' || c == 'e' || c == 'E' || QvCharacterClass::isHexDigit(c))
            return Fail("Bad integer for %s: \"%s%s\"", what.c_str(), text.c_str(),
                        lexer.TakeTokenText().c_str());
    }
    // With pixelMax as the upper bound, the pixel 0xFF0000FF (4278190335) passes and is stored as
    // -16776961, the same 32 bits.
    if (number < low || number > high)
        return Fail("Integer %s of %s does not fit 32 bits", text.c_str(), what.c_str());
    // Pixels above the signed range keep their bit pattern.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
    return true;
}

// Appends the three header numbers and then one int per pixel, whatever the number of components:
// "2 1 3 0xFF0000 0x00FF00" becomes 2, 1, 3, 16711680, 65280.
bool Vrml97Parser::ReadImage(const std::string &what, Vrml97Ints &ints) {
    std::int32_t width, height, components;
    // The calls run from left to right and stop at the first failure, so they take the numbers in
    // the file's order. The lower bound of 0 refuses negative sizes.
    if (!ReadInt32(what, 0, int32Max, width) || !ReadInt32(what, 0, int32Max, height) ||
        !ReadInt32(what, 0, int32Max, components))
        return false;
    if (components > 4)
        return Fail("An image of %d components for %s (at most 4)", components, what.c_str());
    ints.push_back(width);
    ints.push_back(height);
    ints.push_back(components);
    // Not reserved from the declared size: a file could claim any size.
    const long long pixels = static_cast<long long>(width) * height;
    // The product is formed in 64 bits: 65536 by 65536 gives 4294967296 pixels, where 32 bits
    // would give 0. An image without pixels, "0 0 0", skips the loop and keeps its three header
    // numbers. A file with too few pixels fails at the first one that is not there.
    for (long long i = 0; i < pixels; ++i) {
        std::int32_t pixel;
        if (!ReadInt32(what, 0, pixelMax, pixel)) return false;
        ints.push_back(pixel);
    }
    return true;
}

// Appends one value to the member that holds its type and leaves earlier ones in place, which is
// what lets ReadValue call it again for each element of a list.
bool Vrml97Parser::ReadSingle(Scope &scope, Vrml97FieldType type, const std::string &what,
                              Vrml97SyntaxValue &value, int depth) {
    Vrml97Value &plain = value.plain;
    switch (type) {
    case Vrml97FieldType::SFBool: {
        std::string word;
        // A word that is neither is already taken and is quoted from word; when no word could be
        // read, the lexer's token is quoted instead.
        if (!lexer.ReadName(word) || (word != "TRUE" && word != "FALSE"))
            return Fail("Expected TRUE or FALSE for %s, got \"%s\"", what.c_str(),
                        word.empty() ? lexer.TakeTokenText().c_str() : word.c_str());
        plain.ints.push_back(word == "TRUE");
        return true;
    }
    case Vrml97FieldType::SFInt32: {
        std::int32_t number;
        if (!ReadInt32(what, int32Min, int32Max, number)) return false;
        plain.ints.push_back(number);
        return true;
    }
    case Vrml97FieldType::SFImage:
        return ReadImage(what, plain.ints);
    case Vrml97FieldType::SFString: {
        std::string text;
        bool unterminated;
        // unterminated is looked at only after a failure: it tells a string with no closing quote
        // from a value that is no string at all.
        if (!lexer.ReadString(text, unterminated))
            return unterminated ? Fail("End of file in a string of %s", what.c_str())
                                : Fail("Expected a quoted string for %s, got \"%s\"", what.c_str(),
                                       lexer.TakeTokenText().c_str());
        plain.strings.push_back(std::move(text));
        return true;
    }
    case Vrml97FieldType::SFTime: {
        double time;
        if (!lexer.ReadDouble(time))
            return Fail("Bad SFTime value for %s: \"%s\"", what.c_str(),
                        lexer.TakeTokenText().c_str());
        plain.times.push_back(time);
        return true;
    }
    case Vrml97FieldType::SFNode:
        return ReadSFNode(scope, what, value, depth, true);
    // The types left are made of floats. ReadValue passes the single type for a list's element, so
    // the count is that of one value: 3 for an SFVec3f, 4 for an SFRotation.
    default: {
        const int count = Vrml97FieldTypes::FloatsPerValue(type);
        for (int i = 0; i < count; ++i) {
            float f;
            if (!lexer.ReadFloat(f))
                return Fail("Bad %s value for %s: \"%s\"", Vrml97FieldTypes::Name(type),
                            what.c_str(), lexer.TakeTokenText().c_str());
            plain.floats.push_back(f);
        }
        return true;
    }
    }
}

// Appends at most one node. NULL, where allowed, succeeds without adding any, so an SFNode of NULL
// is a value whose nodes are empty.
bool Vrml97Parser::ReadSFNode(Scope &scope, const std::string &what, Vrml97SyntaxValue &value,
                              int depth, bool nullAllowed) {
    std::string word;
    if (!lexer.ReadName(word))
        return Fail("Expected a node for %s, got \"%s\"", what.c_str(),
                    lexer.TakeTokenText().c_str());
    if (word == "NULL") {
        if (nullAllowed) return true;
        return Fail("NULL in the node list of %s", what.c_str());
    }
    Vrml97SyntaxRef node;
    if (!ReadNodeStatement(scope, word, depth, node)) return false;
    // A node left out (lenient reading) holds no place.
    if (node) value.nodes.push_back(std::move(node));
    return true;
}

// Reads the members of a PROTO or EXTERNPROTO, or of a type in ReadTypeTable, from "[" to "]".
// With withDefaults, a field or exposedField must be followed by its default; an EXTERNPROTO
// passes false, as its declaration gives none.
bool Vrml97Parser::ReadInterface(Scope &scope, Vrml97Interface &interface, bool withDefaults,
                                 int depth) {
    if (!lexer.Accept('['))
        return Fail("Expected \"[\" to open an interface, got \"%s\"",
                    lexer.TakeTokenText().c_str());
    for (;;) {
        if (lexer.Accept(']')) return true;
        std::string word, typeName;
        Vrml97FieldDecl decl;
        if (!lexer.ReadName(word) || !Vrml97FieldTypes::AccessFromName(word, decl.access))
            return Fail("Expected field, exposedField, eventIn, eventOut or \"]\", got \"%s\"",
                        word.empty() ? lexer.TakeTokenText().c_str() : word.c_str());
        if (!lexer.ReadName(typeName) || !Vrml97FieldTypes::FromName(typeName, decl.type))
            return Fail("Unknown field type \"%s\"",
                        typeName.empty() ? lexer.TakeTokenText().c_str() : typeName.c_str());
        if (!lexer.ReadName(decl.name) || IsKeyword(decl.name))
            return Fail("Expected a name after %s %s", word.c_str(), typeName.c_str());
        // Names must be unique across all kinds of access, since IS and the field lookup go by the
        // name alone.
        if (interface.Find(decl.name)) return Fail("\"%s\" declared twice", decl.name.c_str());
        const bool hasValue = decl.access == Vrml97FieldAccess::Field ||
                              decl.access == Vrml97FieldAccess::ExposedField;
        if (withDefaults && hasValue) {
            // A default's nodes may USE the enclosing scope's nodes.
            readingDefault = true;
            const bool read =
                ReadValue(scope, decl.type, "\"" + decl.name + "\"", decl.defaultValue, depth + 1);
            readingDefault = false;
            if (!read) return false;
        } else {
            // Otherwise the type would stay at SFBool, the one a new Vrml97Value starts with.
            decl.defaultValue.plain.type = decl.type;
        }
        interface.members.push_back(std::move(decl));
    }
}

// Reads a definition in a fixed order: the name, the interface, then the body, during which the
// name is entered as null. The finished definition then replaces the null entry, and also any
// earlier PROTO of that name in this scope.
bool Vrml97Parser::ReadProto(Scope &scope, int depth) {
    auto definition = std::make_shared<Vrml97ProtoDefinition>();
    definition->file = *nodeFile;
    definition->line = lexer.Line();
    if (!lexer.ReadName(definition->name) || IsKeyword(definition->name))
        return Fail("Expected a name after PROTO");
    // Read in the outer scope and before the name is entered, so a default cannot hold an instance
    // of the PROTO being defined; the name still means what it meant before.
    if (!ReadInterface(scope, definition->interface, true, depth)) return false;
    if (!lexer.Accept('{'))
        return Fail("Expected \"{\" to open the body of PROTO %s, got \"%s\"",
                    definition->name.c_str(), lexer.TakeTokenText().c_str());
    // Entered as being defined while its body is read.
    scope.protos[definition->name] = nullptr;
    // The body starts with no DEF names of its own. PROTOs defined in it are found only from
    // inside it, while those outside are reached through parent.
    Scope body;
    body.parent = &scope;
    body.proto = definition.get();
    for (;;) {
        char c;
        if (!lexer.Peek(c))
            return Fail("End of file in the body of PROTO %s", definition->name.c_str());
        if (c == '}') {
            in.get(c);
            break;
        }
        if (!ReadStatement(body, definition->body, depth + 1)) return false;
    }
    // The first node is what counts: a null one, left out by lenient reading, fails here even when
    // others follow it.
    if (definition->body.empty() || !definition->body.front())
        return Fail("PROTO %s has no node in its body", definition->name.c_str());
    // Copied out first, because definition is empty once it has been moved into the scope.
    const std::string name = definition->name;
    scope.protos[name] = std::move(definition);
    // Kept for a url without a "#name", which means the file's first PROTO.
    if (scope.firstProto.empty()) scope.firstProto = name;
    return true;
}

// Reads the declared interface and the url list and resolves it at once. A PROTO that cannot be
// found does not end the read: the definition is entered with a null resolved, after a warning, so
// that its instances are still recognised and parsed.
bool Vrml97Parser::ReadExternProto(Scope &scope, int depth) {
    auto definition = std::make_shared<Vrml97ProtoDefinition>();
    definition->file = *nodeFile;
    definition->line = lexer.Line();
    definition->external = true;
    if (!lexer.ReadName(definition->name) || IsKeyword(definition->name))
        return Fail("Expected a name after EXTERNPROTO");
    if (!ReadInterface(scope, definition->interface, false, depth)) return false;
    Vrml97SyntaxValue urls;
    // Read as an ordinary MFString, so one url may stand without brackets.
    if (!ReadValue(scope, Vrml97FieldType::MFString,
                   "the url list of EXTERNPROTO " + definition->name, urls, depth + 1))
        return false;
    std::string why;
    // The name is not entered yet, so a url of "#Name" naming the declaration itself cannot find
    // it, only an earlier or outer PROTO.
    definition->resolved = ResolveExtern(scope, *definition, urls.plain.strings, why);
    if (!definition->resolved)
        Vrml97PostError(definition->line,
                        "WARNING : EXTERNPROTO %s not resolved (%s); its instances are left out",
                        definition->name.c_str(), why.c_str());
    const std::string name = definition->name;
    scope.protos[name] = std::move(definition);
    return true;
}

// Tries the urls in order and returns the first definition that fits the declared interface. When
// none does, the result is null and why holds the reasons of all of them, joined by "; ".
std::shared_ptr<const Vrml97ProtoDefinition>
Vrml97Parser::ResolveExtern(Scope &scope, const Vrml97ProtoDefinition &decl,
                            const std::vector<std::string> &urls, std::string &why) {
    if (urls.empty()) why = "no url";
    for (const std::string &url : urls) {
        // "lib.wrl#Box" splits into "lib.wrl" and "Box"; without a "#" the whole url is the path
        // and the fragment is empty.
        const std::size_t hash = url.find('#');
        const std::string path = url.substr(0, hash);
        const std::string fragment = hash == std::string::npos ? "" : url.substr(hash + 1);
        std::shared_ptr<const Vrml97ProtoDefinition> found;
        std::string reason;
        if (path.empty()) {
            bool defining = false;
            // A PROTO still being defined comes back as null and is reported like one that does
            // not exist, so defining is not looked at.
            found = FindProto(scope, fragment, defining);
            if (!found) reason = "no PROTO " + fragment + " in this file";
        } else if (!options.externProto) {
            reason = "no resolver for " + url;
        } else {
            std::string text, resolvedFile;
            if (!options.externProto(path, *nodeFile, text, resolvedFile, reason)) {
                reason = url + ": " + reason;
            } else {
                std::shared_ptr<const Vrml97ProtoFile> protos =
                    ReadExternalFile(text, resolvedFile, reason);
                if (!protos) {
                    reason = url + ": " + reason;
                } else if (protos->first.empty()) {
                    reason = url + ": holds no PROTO";
                } else {
                    // The named PROTO, or the file's first when none is named.
                    const auto named =
                        protos->protos.find(fragment.empty() ? protos->first : fragment);
                    if (named == protos->protos.end())
                        reason = url + ": no PROTO " + fragment;
                    else
                        found = named->second;
                }
            }
        }
        if (found) {
            // The declared interface must be the definition's.
            for (const Vrml97FieldDecl &member : decl.interface.members) {
                // Only the declared members are compared. The definition may have others that the
                // declaration leaves out, but a declared one must match in both type and access.
                const Vrml97FieldDecl *own = found->interface.Find(member.name);
                if (!own || own->type != member.type || own->access != member.access) {
                    reason = url + ": its PROTO has no " +
                             Vrml97FieldTypes::AccessName(member.access) + " " +
                             Vrml97FieldTypes::Name(member.type) + " " + member.name;
                    found = nullptr;
                    break;
                }
            }
        }
        // A mismatch has reset found to null, so the next url gets its turn.
        if (found) return found;
        why += (why.empty() ? "" : "; ") + reason;
    }
    return nullptr;
}
// Reads a file's PROTOs with a nested parser, once per resolved name, and keeps the outcome in the
// shared state. The file's own top-level nodes are read but not handed on.
std::shared_ptr<const Vrml97ProtoFile> Vrml97Parser::ReadExternalFile(const std::string &text,
                                                                      const std::string &resolved,
                                                                      std::string &reason) {
    // Refuses a cycle, such as a.wrl naming b.wrl that names a.wrl. This comes before the cache,
    // where a file being read stands as null and would be reported as unreadable.
    for (const std::string &reading : state.fileChain)
        if (reading == resolved) {
            reason = "is a file being read";
            return nullptr;
        }
    const auto cached = state.externalFiles.find(resolved);
    if (cached != state.externalFiles.end()) {
        if (!cached->second) reason = "could not be read";
        return cached->second;
    }
    // A file that cannot be read (its messages posted once) is entered as
    // null: it is not read again.
    state.externalFiles[resolved] = nullptr;
    Vrml97TextInput input(text);
    // The order matters: the version is asked for only after the header has been read. A failure
    // here leaves the null entry in place, so the next request is answered from the cache.
    if (!input.Ready() || !input.Input().checkHeader() || input.Input().getVersion() != 2.0f) {
        reason = "not a VRML97 file";
        return nullptr;
    }
    // Nothing returns between this and pop_back, so the chain holds just the files being read at
    // this moment, on failure too.
    state.fileChain.push_back(resolved);
    // Sharing state makes the node limit, the cache and the chain hold across files; the scopes
    // are not shared, so the file sees none of the names of the one that refers to it.
    Vrml97Parser parser(input.Input(), resolved, state, static_cast<long long>(text.size()));
    std::vector<Vrml97SyntaxRef> roots;
    auto protos = std::make_shared<Vrml97ProtoFile>();
    const bool read = parser.ReadScene(roots, protos.get());
    state.fileChain.pop_back();
    if (!read) {
        reason = "could not be read";
        return nullptr;
    }
    // Replaces the null entered above, now that the file is known to be readable.
    state.externalFiles[resolved] = protos;
    return protos;
}

// Checks a ROUTE and keeps nothing of it. Both nodes must have been DEFed before it in the same
// scope.
bool Vrml97Parser::ReadRoute(Scope &scope) {
    std::string names[4];
    const auto readEnd = [&](std::string &node, std::string &event) {
        return lexer.ReadName(node) && lexer.Accept('.') && lexer.ReadName(event);
    };
    std::string to;
    // "ROUTE T.fraction_changed TO P.set_fraction" fills names with T, fraction_changed, P and
    // set_fraction, so end i has its node at 2 * i and its event at 2 * i + 1.
    if (!readEnd(names[0], names[1]) || !lexer.ReadName(to) || to != "TO" ||
        !readEnd(names[2], names[3]))
        return Fail("Expected ROUTE node.eventOut TO node.eventIn");
    const Vrml97SyntaxNode *ends[2] = {nullptr, nullptr};
    const Vrml97FieldDecl *events[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        const auto found = scope.defs.find(names[2 * i]);
        if (found == scope.defs.end())
            return Fail("ROUTE names undefined node \"%s\"", names[2 * i].c_str());
        // A node left out by lenient reading has no interface to check.
        if (!found->second) return true;
        ends[i] = found->second.get();
        // The flag asks for an eventIn at the second end and an eventOut at the first.
        events[i] = ends[i]->FindEvent(names[2 * i + 1], i == 1);
        if (!events[i])
            return Fail("ROUTE: %s %s has no %s \"%s\"", ends[i]->TypeName().c_str(),
                        names[2 * i].c_str(), i == 0 ? "eventOut" : "eventIn",
                        names[2 * i + 1].c_str());
    }
    if (events[0]->type != events[1]->type)
        return Fail("ROUTE from %s.%s (%s) to %s.%s (%s): the types differ", names[0].c_str(),
                    names[1].c_str(), Vrml97FieldTypes::Name(events[0]->type), names[2].c_str(),
                    names[3].c_str(), Vrml97FieldTypes::Name(events[1]->type));
    return true;
}

// Skips to the close that matches an open already taken. Only this one pair is counted: for "{ a [
// { } ] }" the level goes 1, 2, 1, 0 and the brackets are passed over.
bool Vrml97Parser::SkipBlock(char open, char close) {
    // The opening character was taken; strings may hold either character.
    int level = 1;
    while (level > 0) {
        char c;
        if (!lexer.Peek(c)) return Fail("End of file in a skipped node");
        // Strings are read whole, so that a brace inside quotes does not change the level.
        if (c == '"') {
            std::string text;
            bool unterminated;
            if (!lexer.ReadString(text, unterminated)) return Fail("End of file in a string");
            continue;
        }
        in.get(c);
        if (c == open) level++;
        if (c == close) level--;
        if (level > options.depthLimit)
            return Fail("Nodes nested deeper than %d levels", options.depthLimit);
    }
    return true;
}

// Skips a value whose type is unknown, so its end has to be judged from the text. In "foo 1 2 3
// bar TRUE" the numbers are passed over, and bar goes back as the next field's name.
bool Vrml97Parser::SkipUnknownValue(Scope &scope, int depth) {
    // A value of an unknown field: a list, a node, IS, or numbers, strings
    // and words up to the next field name.
    char c;
    if (!lexer.Peek(c)) return Fail("End of file in a skipped field");
    if (c == '[') {
        in.get(c);
        return SkipBlock('[', ']');
    }
    for (;;) {
        // The "}" is left for ReadNodeBody, which ends the node with it and also reports the end
        // of the file.
        if (!lexer.Peek(c) || c == '}') return true;
        if (c == '"') {
            std::string text;
            bool unterminated;
            if (!lexer.ReadString(text, unterminated)) return Fail("End of file in a string");
            continue;
        }
        std::string word;
        if (lexer.ReadName(word)) {
            // Each of these words is a whole value by itself, so whatever comes after it belongs
            // to the next field.
            if (word == "TRUE" || word == "FALSE" || word == "NULL") return true;
            if (word == "IS") return lexer.ReadName(word) || Fail("Expected a name after IS");
            // Parsed properly rather than skipped, so that a name given by DEF is entered and a
            // later USE of it works. The node itself is dropped.
            if (word == "USE" || word == "DEF") {
                Vrml97SyntaxRef ignored;
                return ReadNodeStatement(scope, word, depth, ignored);
            }
            char next;
            // A word before a "{" is a node's type, not a field's name, so the block after it
            // belongs to the value.
            if (lexer.Peek(next) && next == '{') {
                in.get(next);
                return SkipBlock('{', '}');
            }
            // The next field's name, with a blank for the one Peek took.
            in.putBack((word + " ").c_str());
            return true;
        }
        float number;
        if (!lexer.ReadFloat(number))
            return Fail("Unexpected \"%s\" in a skipped field", lexer.TakeTokenText().c_str());
    }
}

// Marks a node and all that its fields hold. The recursion ends because a node's name is entered
// only after its body, so no node can be below itself.
void Vrml97Parser::MarkInDefault(Vrml97SyntaxNode &node) {
    // Marked nodes were marked with everything below them.
    if (node.inDefault) return;
    node.inDefault = true;
    for (Vrml97SyntaxField &field : node.fields)
        for (const Vrml97SyntaxRef &child : field.value.nodes)
            if (child) MarkInDefault(*child);
}

// Reads a table of entries, each a type name followed by its interface in brackets, with the
// reader that PROTO interfaces use, so defaults are written as in a file. Types are appended as
// they are read; on failure those before the bad entry stay in the list.
bool Vrml97Parser::ReadTypeTable(const char *text, std::vector<Vrml97NodeType> &types) {
    const std::string copy = text;
    Vrml97TextInput input(copy);
    if (!input.Ready() || !input.Input().checkHeader()) return false;
    Vrml97ReadOptions options;
    Vrml97ReadState state;
    // Must come before the parser is made, whose constructor dereferences it. Options and state
    // are local, so a table adds nothing to the counts or the cache of a scene being read.
    state.options = &options;
    Vrml97Parser parser(input.Input(), "", state);
    Scope scope;
    char c;
    while (parser.lexer.Peek(c)) {
        Vrml97NodeType type;
        if (!parser.lexer.ReadName(type.name) ||
            !parser.ReadInterface(scope, type.interface, true, 0))
            return false;
        types.push_back(std::move(type));
    }
    return true;
}
