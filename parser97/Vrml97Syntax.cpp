/*
 * Looks up interface members by name, as plain members or as events, on an interface or on a node.
 * A node with scriptInterface asks that first and falls back to its standard type or its PROTO, so
 * a Script's own declaration wins over a built-in one of the same name. The result points into the
 * interface that answered and lives no longer than it.
 */
#include "Vrml97Syntax.h"

const Vrml97FieldDecl *Vrml97Interface::Find(const std::string &name) const {
    for (const Vrml97FieldDecl &member : members)
        if (member.name == name) return &member;
    return nullptr;
}

const Vrml97FieldDecl *Vrml97Interface::FindEvent(const std::string &name, bool eventIn) const {
    const Vrml97FieldAccess wanted =
        eventIn ? Vrml97FieldAccess::EventIn : Vrml97FieldAccess::EventOut;
    // A member of this name with another access does not end the search; the exposedField spelling
    // is still tried.
    if (const Vrml97FieldDecl *member = Find(name))
        if (member->access == wanted || member->access == Vrml97FieldAccess::ExposedField)
            return member;
    // The event names of an exposedField.
    static const std::string setPrefix = "set_", changedSuffix = "_changed";
    std::string base;
    if (eventIn && name.compare(0, setPrefix.size(), setPrefix) == 0)
        base = name.substr(setPrefix.size());
    else if (!eventIn && name.size() > changedSuffix.size() &&
             name.compare(name.size() - changedSuffix.size(), changedSuffix.size(),
                          changedSuffix) == 0)
        base = name.substr(0, name.size() - changedSuffix.size());
    // For an eventIn, "set_scale" gives "scale"; a bare "set_" or "_changed" leaves nothing to
    // look up.
    if (base.empty()) return nullptr;
    const Vrml97FieldDecl *member = Find(base);
    return member && member->access == Vrml97FieldAccess::ExposedField ? member : nullptr;
}

const Vrml97FieldDecl *Vrml97SyntaxNode::Find(const std::string &name) const {
    if (scriptInterface)
        if (const Vrml97FieldDecl *member = scriptInterface->Find(name)) return member;
    // Needs proto to be set whenever standard is null.
    return standard ? standard->interface.Find(name) : proto->interface.Find(name);
}

const Vrml97FieldDecl *Vrml97SyntaxNode::FindEvent(const std::string &name, bool eventIn) const {
    if (scriptInterface)
        if (const Vrml97FieldDecl *member = scriptInterface->FindEvent(name, eventIn))
            return member;
    return standard ? standard->interface.FindEvent(name, eventIn)
                    : proto->interface.FindEvent(name, eventIn);
}
