// Skipping what a lenient read does not know, without understanding it: the
// value of an unknown field and the body of an unknown node. Brackets,
// braces and parentheses must balance, quoted strings and comments are
// passed over whole (a brace inside them counts for nothing), and line feeds
// are counted. Input that ends first, or a closing mark that matches no
// opening one, is a syntax error: the skip fails with a read error.
#ifndef QV_SKIPPER_H
#define QV_SKIPPER_H

class QvInput;
class QvName;

class QvSkipper {
public:
    // Skips one field value: a bracketed list, a parenthesised bit mask, a
    // quoted string, a run of numbers (a vector, a rotation, a matrix, an
    // image), a node with its DEF name, a USE, or one word. `fieldName`
    // names the field in the read error.
    static int skipValue(QvInput *in, const QvName &fieldName);

    // Skips the rest of a node body whose opening brace was read, through
    // its closing brace. `typeName` names the node in the read error.
    static int skipBody(QvInput *in, const QvName &typeName);

private:
    // Skips through the mark that closes `open`, already read.
    static int skipBalanced(QvInput *in, char open);
    // Skips one bare token (a number, a name): up to white space or a mark.
    static void skipToken(QvInput *in);
};

#endif
