#ifndef VRML97_EXPANDER_H
#define VRML97_EXPANDER_H

// Turns the syntax tree into the scene: every standard node with all its
// fields (the type's defaults where the file gives none), each PROTO
// instance replaced by the first node of its body with the instance's
// values in place of the IS references. A syntax node is made once per
// instance of the PROTO body holding it (once for the file's own nodes),
// so that DEF/USE stays shared and stays scoped to its instance.

#include <map>
#include <string>

#include "Vrml97Parser.h"

class Vrml97Expander {
public:
    Vrml97Expander(const Vrml97ReadOptions &options) : options(options) {}

    bool Expand(std::vector<Vrml97SyntaxRef> &roots, Vrml97Scene &scene);

private:
    // One instance of a PROTO body, or the file itself.
    struct Instance {
        std::map<const Vrml97SyntaxNode *, Vrml97NodeRef> made;
        // The values of the PROTO's fields for this instance; null for the file.
        const std::map<std::string, Vrml97Value> *values = nullptr;
        // The file's own syntax is made once: its values may be moved out.
        bool mayMove = false;
    };

    // The node, or null for one that makes nothing (an unresolved
    // EXTERNPROTO's instance).
    bool Make(Vrml97SyntaxNode &syntax, Instance &instance, int depth, Vrml97NodeRef &made);
    bool MakeStandard(Vrml97SyntaxNode &syntax, Instance &instance, int depth,
                      std::shared_ptr<Vrml97Node> &made);
    bool MakeInstance(Vrml97SyntaxNode &syntax, Instance &instance, int depth, Vrml97NodeRef &made);
    // movable: the value belongs to syntax made only this once.
    bool MakeValue(Vrml97SyntaxValue &syntax, bool movable, Instance &instance, int depth,
                   Vrml97Value &value);
    bool CountNode(const Vrml97SyntaxNode &syntax);
    // The file's own syntax is made once, its values moved out: what is left
    // of its fields goes once its node is made, so that the syntax tree
    // shrinks as the scene grows.
    void ReleaseMadeFields(Vrml97SyntaxNode &syntax, const Instance &instance);
    // Copies an instance's value where IS stands for it, within the bound
    // on what expansion copies: a large list IS'd in many places of a body
    // would otherwise multiply the file's size.
    bool CopyIsValue(const Vrml97SyntaxNode &syntax, const Vrml97Value &value, Vrml97Value &target);

    const Vrml97ReadOptions &options;
    long createdNodes = 0;
    long long copiedValues = 0;
};

#endif
