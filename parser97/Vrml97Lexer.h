#ifndef VRML97_LEXER_H
#define VRML97_LEXER_H

// The VRML97 tokens over the VRML 1.0 parser's input: the same blanks,
// comments and numbers, with commas as blanks, VRML97's identifier
// characters and its quoted strings.

#include <string>

class QvInput;

class Vrml97Lexer {
public:
    explicit Vrml97Lexer(QvInput &input) : in(input) {}

    QvInput &Input() { return in; }
    int Line() const;

    // The next significant character (blanks, comments and commas skipped):
    // Peek leaves it in the input, Next takes it. False at the end.
    bool Peek(char &c);
    bool Next(char &c);
    // Takes the next character when it is `expected`.
    bool Accept(char expected);

    // An identifier (DEF names, node types, field names, keywords); false,
    // taking nothing, when the next character cannot start one.
    bool ReadName(std::string &name);
    // A quoted string with its \" and \\ escapes; false on anything else or
    // at an end of file inside it (unterminated set).
    bool ReadString(std::string &text, bool &unterminated);
    bool ReadFloat(float &value);
    bool ReadDouble(double &value);
    // A decimal or hexadecimal ("0x", "0X") integer with its sign; text is
    // the number as written. Values beyond any 32-bit one are kept at a
    // bound past it (whose text then says what the number was).
    bool ReadInteger(long &value, std::string &text);

    // The text of the next token for a message (taken from the input).
    std::string TakeTokenText();

    // Skips blanks, comments and commas.
    void SkipCommas();

private:
    QvInput &in;
};

#endif
