#include "Vrml97Expander.h"

#include "Vrml97Messages.h"

bool Vrml97Expander::Expand(std::vector<Vrml97SyntaxRef> &roots, Vrml97Scene &scene) {
    Instance file;
    file.mayMove = true;
    for (const Vrml97SyntaxRef &root : roots) {
        if (!root) continue;
        Vrml97NodeRef node;
        if (!Make(*root, file, 0, node)) return false;
        if (node) scene.roots.push_back(std::move(node));
    }
    return true;
}

bool Vrml97Expander::CountNode(const Vrml97SyntaxNode &syntax) {
    if (++createdNodes <= options.nodeLimit) return true;
    Vrml97PostError(syntax.line, "More than %ld nodes (PROTO instances expanded)",
                    options.nodeLimit);
    return false;
}

namespace {

// Values (numbers, strings, node references) that IS may copy in all: a
// quarter of a gigabyte of floats.
const long long copiedValueLimit = 1LL << 26;

}  // namespace

bool Vrml97Expander::CopyIsValue(const Vrml97SyntaxNode &syntax, const Vrml97Value &value,
                                 Vrml97Value &target) {
    copiedValues +=
        static_cast<long long>(value.floats.size() + value.ints.size() + value.times.size() +
                               value.strings.size() + value.nodes.size());
    if (copiedValues > copiedValueLimit) {
        Vrml97PostError(syntax.line, "PROTO expansion copies more than %lld field values",
                        copiedValueLimit);
        return false;
    }
    target = value;
    return true;
}

void Vrml97Expander::ReleaseMadeFields(Vrml97SyntaxNode &syntax, const Instance &instance) {
    if (instance.mayMove && !syntax.inDefault) std::vector<Vrml97SyntaxField>().swap(syntax.fields);
}

bool Vrml97Expander::Make(Vrml97SyntaxNode &syntax, Instance &instance, int depth,
                          Vrml97NodeRef &made) {
    const auto found = instance.made.find(&syntax);
    if (found != instance.made.end()) {
        made = found->second;
        return true;
    }
    if (depth >= options.depthLimit) {
        Vrml97PostError(syntax.line, "Nodes and PROTO instances nested deeper than %d levels",
                        options.depthLimit);
        return false;
    }
    if (syntax.proto) {
        if (!MakeInstance(syntax, instance, depth, made)) return false;
    } else {
        std::shared_ptr<Vrml97Node> node;
        if (!MakeStandard(syntax, instance, depth, node)) return false;
        made = std::move(node);
    }
    instance.made[&syntax] = made;
    return true;
}

bool Vrml97Expander::MakeStandard(Vrml97SyntaxNode &syntax, Instance &instance, int depth,
                                  std::shared_ptr<Vrml97Node> &made) {
    if (!CountNode(syntax)) return false;
    auto node = std::make_shared<Vrml97Node>();
    node->type = syntax.standard->name;
    node->defName = syntax.defName;
    node->file = syntax.file;
    node->line = syntax.line;
    node->defaults = &syntax.standard->fieldDefaults;
    // A Script's own declarations are its alone (and hold no nodes).
    if (syntax.scriptInterface)
        for (const Vrml97FieldDecl &member : syntax.scriptInterface->members)
            if (member.access == Vrml97FieldAccess::Field ||
                member.access == Vrml97FieldAccess::ExposedField)
                node->fields[member.name] = member.defaultValue.plain;
    for (Vrml97SyntaxField &field : syntax.fields) {
        Vrml97Value &target = node->FieldToSet(field.decl->name);
        if (!field.isName.empty()) {
            // Events and members with no value for this instance keep the default.
            if (!instance.values) continue;
            const auto value = instance.values->find(field.isName);
            if (value != instance.values->end() && !CopyIsValue(syntax, value->second, target))
                return false;
            continue;
        }
        if (field.decl->access != Vrml97FieldAccess::Field &&
            field.decl->access != Vrml97FieldAccess::ExposedField)
            continue;
        Vrml97Value value;
        if (!MakeValue(field.value, instance.mayMove && !syntax.inDefault, instance, depth + 1,
                       value))
            return false;
        target = std::move(value);
    }
    ReleaseMadeFields(syntax, instance);
    made = std::move(node);
    return true;
}

bool Vrml97Expander::MakeInstance(Vrml97SyntaxNode &syntax, Instance &instance, int depth,
                                  Vrml97NodeRef &made) {
    const Vrml97ProtoDefinition *definition = syntax.proto.get();
    if (definition->external) definition = definition->resolved.get();
    if (!definition) {
        made = nullptr;  // an EXTERNPROTO that was not found: nothing
        return true;
    }
    // The instance's field values: the ones given, made in the enclosing
    // instance, else the definition's defaults, made afresh for this one.
    std::map<std::string, Vrml97Value> values;
    for (Vrml97SyntaxField &field : syntax.fields) {
        // Given fields name the interface the instance was checked against
        // (the EXTERNPROTO's); the definition's member has the same name.
        if (!field.isName.empty()) {
            if (!instance.values) continue;
            const auto value = instance.values->find(field.isName);
            if (value != instance.values->end() &&
                !CopyIsValue(syntax, value->second, values[field.decl->name]))
                return false;
            continue;
        }
        if (field.decl->access != Vrml97FieldAccess::Field &&
            field.decl->access != Vrml97FieldAccess::ExposedField)
            continue;
        Vrml97Value value;
        if (!MakeValue(field.value, instance.mayMove && !syntax.inDefault, instance, depth + 1,
                       value))
            return false;
        values[field.decl->name] = std::move(value);
    }
    for (const Vrml97FieldDecl &member : definition->interface.members) {
        if (values.count(member.name) || (member.access != Vrml97FieldAccess::Field &&
                                          member.access != Vrml97FieldAccess::ExposedField))
            continue;
        // Made afresh for each instance, and only read (not movable).
        Instance defaults;
        Vrml97Value value;
        if (!MakeValue(const_cast<Vrml97SyntaxValue &>(member.defaultValue), false, defaults,
                       depth + 1, value))
            return false;
        values[member.name] = std::move(value);
    }
    ReleaseMadeFields(syntax, instance);
    Instance body;
    body.values = &values;
    Vrml97NodeRef first;
    if (!Make(*definition->body.front(), body, depth + 1, first)) return false;
    if (!first) {
        made = nullptr;
        return true;
    }
    // The instance is its body's first node, named and placed as the
    // instance. Used elsewhere in the body too, it is copied; otherwise it is
    // this instance's alone (held here and by the body's table), made by
    // MakeStandard as a node that may be changed.
    std::shared_ptr<Vrml97Node> node;
    if (first.use_count() == 2)
        node = std::const_pointer_cast<Vrml97Node>(first);
    else
        node = std::make_shared<Vrml97Node>(*first);
    node->line = syntax.line;
    node->file = syntax.file;
    if (!syntax.defName.empty()) node->defName = syntax.defName;
    made = std::move(node);
    return true;
}

bool Vrml97Expander::MakeValue(Vrml97SyntaxValue &syntax, bool movable, Instance &instance,
                               int depth, Vrml97Value &value) {
    if (movable)
        value = std::move(syntax.plain);
    else
        value = syntax.plain;
    value.nodes.clear();
    value.nodes.reserve(syntax.nodes.size());
    for (const Vrml97SyntaxRef &child : syntax.nodes) {
        Vrml97NodeRef node;
        if (!Make(*child, instance, depth, node)) return false;
        if (node) value.nodes.push_back(std::move(node));
    }
    return true;
}
