// The standard node types: each one's interface as the standard gives it,
// in the syntax of an EXTERNPROTO's interface with the defaults of a PROTO's,
// read once by the reader's own interface reader.
#include "Vrml97StandardNodes.h"

#include <map>
#include <utility>

#include "Vrml97Parser.h"

namespace {

// The header has to follow the opening parenthesis directly, because the parser's table reader
// expects a VRML97 header before the first entry. Field and exposedField lines carry a default,
// eventIn and eventOut lines carry none. An MF default may be a single value without brackets:
// skyColor 0 0 0 is a list of one colour, while spine [ 0 0 0, 0 1 0 ] is a list of two points.
// The ranges after # are comments in VRML syntax, so editing one changes nothing in how files are
// read. Quotes stand unescaped, but a closing parenthesis followed directly by a quote would end
// the literal.
const char standardInterfaces[] = R"(#VRML V2.0 utf8
Anchor [
    eventIn MFNode addChildren
    eventIn MFNode removeChildren
    exposedField MFNode children []
    exposedField SFString description ""
    exposedField MFString parameter []
    exposedField MFString url []
    field SFVec3f bboxCenter 0 0 0 # (-inf, inf)
    field SFVec3f bboxSize -1 -1 -1 # (0, inf) or -1,-1,-1
]
Appearance [
    exposedField SFNode material NULL
    exposedField SFNode texture NULL
    exposedField SFNode textureTransform NULL
]
AudioClip [
    exposedField SFString description ""
    exposedField SFBool loop FALSE
    exposedField SFFloat pitch 1.0 # (0, inf)
    exposedField SFTime startTime 0 # (-inf, inf)
    exposedField SFTime stopTime 0 # (-inf, inf)
    exposedField MFString url []
    eventOut SFTime duration_changed
    eventOut SFBool isActive
]
Background [
    eventIn SFBool set_bind
    exposedField MFFloat groundAngle [] # [0,pi/2]
    exposedField MFColor groundColor [] # [0,1]
    exposedField MFString backUrl []
    exposedField MFString bottomUrl []
    exposedField MFString frontUrl []
    exposedField MFString leftUrl []
    exposedField MFString rightUrl []
    exposedField MFString topUrl []
    exposedField MFFloat skyAngle [] # [0,pi]
    exposedField MFColor skyColor 0 0 0 # [0,1]
    eventOut SFBool isBound
]
Billboard [
    eventIn MFNode addChildren
    eventIn MFNode removeChildren
    exposedField SFVec3f axisOfRotation 0 1 0 # (-inf, inf)
    exposedField MFNode children []
    field SFVec3f bboxCenter 0 0 0 # (-inf, inf)
    field SFVec3f bboxSize -1 -1 -1 # (0, inf) or -1,-1,-1
]
Box [
    field SFVec3f size 2 2 2 # (0, inf)
]
Collision [
    eventIn MFNode addChildren
    eventIn MFNode removeChildren
    exposedField MFNode children []
    exposedField SFBool collide TRUE
    field SFVec3f bboxCenter 0 0 0 # (-,)
    field SFVec3f bboxSize -1 -1 -1 # (0,) or -1,-1,-1
    field SFNode proxy NULL
    eventOut SFTime collideTime
]
Color [
    exposedField MFColor color [] # [0,1]
]
ColorInterpolator [
    eventIn SFFloat set_fraction # (-inf, inf)
    exposedField MFFloat key [] # (-inf, inf)
    exposedField MFColor keyValue [] # [0,1]
    eventOut SFColor value_changed
]
Cone [
    field SFFloat bottomRadius 1 # (0, inf)
    field SFFloat height 2 # (0, inf)
    field SFBool side TRUE
    field SFBool bottom TRUE
]
Coordinate [
    exposedField MFVec3f point [] # (-inf, inf)
]
CoordinateInterpolator [
    eventIn SFFloat set_fraction # (-inf, inf)
    exposedField MFFloat key [] # (-inf, inf)
    exposedField MFVec3f keyValue [] # (-inf, inf)
    eventOut MFVec3f value_changed
]
Cylinder [
    field SFBool bottom TRUE
    field SFFloat height 2 # (0,)
    field SFFloat radius 1 # (0,)
    field SFBool side TRUE
    field SFBool top TRUE
]
CylinderSensor [
    exposedField SFBool autoOffset TRUE
    exposedField SFFloat diskAngle 0.262 # (0,/2)
    exposedField SFBool enabled TRUE
    exposedField SFFloat maxAngle -1 # [-2,2]
    exposedField SFFloat minAngle 0 # [-2,2]
    exposedField SFFloat offset 0 # (-inf, inf)
    eventOut SFBool isActive
    eventOut SFRotation rotation_changed
    eventOut SFVec3f trackPoint_changed
]
DirectionalLight [
    exposedField SFFloat ambientIntensity 0 # [0,1]
    exposedField SFColor color 1 1 1 # [0,1]
    exposedField SFVec3f direction 0 0 -1 # (-inf,inf)
    exposedField SFFloat intensity 1 # [0,1]
    exposedField SFBool on TRUE
]
ElevationGrid [
    eventIn MFFloat set_height
    exposedField SFNode color NULL
    exposedField SFNode normal NULL
    exposedField SFNode texCoord NULL
    field MFFloat height [] # (-inf,inf)
    field SFBool ccw TRUE
    field SFBool colorPerVertex TRUE
    field SFFloat creaseAngle 0 # [0,inf]
    field SFBool normalPerVertex TRUE
    field SFBool solid TRUE
    field SFInt32 xDimension 0 # [0,inf)
    field SFFloat xSpacing 1.0 # (0,inf)
    field SFInt32 zDimension 0 # [0,inf)
    field SFFloat zSpacing 1.0 # (0,inf)
]
Extrusion [
    eventIn MFVec2f set_crossSection
    eventIn MFRotation set_orientation
    eventIn MFVec2f set_scale
    eventIn MFVec3f set_spine
    field SFBool beginCap TRUE
    field SFBool ccw TRUE
    field SFBool convex TRUE
    field SFFloat creaseAngle 0 # [0,inf)
    field MFVec2f crossSection [ 1 1, 1 -1, -1 -1, -1 1, 1 1 ] # (-inf,inf)
    field SFBool endCap TRUE
    field MFRotation orientation 0 0 1 0 # [-1,1],(-inf,inf)
    field MFVec2f scale 1 1 # (0,inf)
    field SFBool solid TRUE
    field MFVec3f spine [ 0 0 0, 0 1 0 ] # (-inf,inf)
]
Fog [
    exposedField SFColor color 1 1 1 # [0,1]
    exposedField SFString fogType "LINEAR"
    exposedField SFFloat visibilityRange 0 # [0,inf)
    eventIn SFBool set_bind
    eventOut SFBool isBound
]
FontStyle [
    field MFString family "SERIF"
    field SFBool horizontal TRUE
    field MFString justify "BEGIN"
    field SFString language ""
    field SFBool leftToRight TRUE
    field SFFloat size 1.0 # (0,)
    field SFFloat spacing 1.0 # [0,)
    field SFString style "PLAIN"
    field SFBool topToBottom TRUE
]
Group [
    eventIn MFNode addChildren
    eventIn MFNode removeChildren
    exposedField MFNode children []
    field SFVec3f bboxCenter 0 0 0 # (-inf,inf)
    field SFVec3f bboxSize -1 -1 -1 # (0,inf) or -1,-1,-1
]
ImageTexture [
    exposedField MFString url []
    field SFBool repeatS TRUE
    field SFBool repeatT TRUE
]
IndexedFaceSet [
    eventIn MFInt32 set_colorIndex
    eventIn MFInt32 set_coordIndex
    eventIn MFInt32 set_normalIndex
    eventIn MFInt32 set_texCoordIndex
    exposedField SFNode color NULL
    exposedField SFNode coord NULL
    exposedField SFNode normal NULL
    exposedField SFNode texCoord NULL
    field SFBool ccw TRUE
    field MFInt32 colorIndex [] # [-1,)
    field SFBool colorPerVertex TRUE
    field SFBool convex TRUE
    field MFInt32 coordIndex [] # [-1,)
    field SFFloat creaseAngle 0 # [0,)
    field MFInt32 normalIndex [] # [-1,)
    field SFBool normalPerVertex TRUE
    field SFBool solid TRUE
    field MFInt32 texCoordIndex [] # [-1,)
]
IndexedLineSet [
    eventIn MFInt32 set_colorIndex
    eventIn MFInt32 set_coordIndex
    exposedField SFNode color NULL
    exposedField SFNode coord NULL
    field MFInt32 colorIndex [] # [-1, inf)
    field SFBool colorPerVertex TRUE
    field MFInt32 coordIndex [] # [-1, inf)
]
Inline [
    exposedField MFString url []
    field SFVec3f bboxCenter 0 0 0 # (-,)
    field SFVec3f bboxSize -1 -1 -1 # (0,) or -1,-1,-1
]
LOD [
    exposedField MFNode level []
    field SFVec3f center 0 0 0 # (-,)
    field MFFloat range [] # (0,)
]
Material [
    exposedField SFFloat ambientIntensity 0.2 # [0,1]
    exposedField SFColor diffuseColor 0.8 0.8 0.8 # [0,1]
    exposedField SFColor emissiveColor 0 0 0 # [0,1]
    exposedField SFFloat shininess 0.2 # [0,1]
    exposedField SFColor specularColor 0 0 0 # [0,1]
    exposedField SFFloat transparency 0 # [0,1]
]
MovieTexture [
    exposedField SFBool loop FALSE
    exposedField SFFloat speed 1.0 # (-inf, inf)
    exposedField SFTime startTime 0 # (-inf, inf)
    exposedField SFTime stopTime 0 # (-inf, inf)
    exposedField MFString url []
    field SFBool repeatS TRUE
    field SFBool repeatT TRUE
    eventOut SFTime duration_changed
    eventOut SFBool isActive
]
NavigationInfo [
    eventIn SFBool set_bind
    exposedField MFFloat avatarSize [0.25, 1.6, 0.75] # [0, inf)
    exposedField SFBool headlight TRUE
    exposedField SFFloat speed 1.0 # [0, inf)
    exposedField MFString type ["WALK", "ANY"]
    exposedField SFFloat visibilityLimit 0.0 # [0, inf)
    eventOut SFBool isBound
]
Normal [
    exposedField MFVec3f vector [] # (-,)
]
NormalInterpolator [
    eventIn SFFloat set_fraction # (-inf, inf)
    exposedField MFFloat key [] # (-inf, inf)
    exposedField MFVec3f keyValue [] # (-inf, inf)
    eventOut MFVec3f value_changed
]
OrientationInterpolator [
    eventIn SFFloat set_fraction # (-,)
    exposedField MFFloat key [] # (-,)
    exposedField MFRotation keyValue [] # [-1,1],(-,)
    eventOut SFRotation value_changed
]
PixelTexture [
    exposedField SFImage image 0 0 0 # see SoSFImage
    field SFBool repeatS TRUE
    field SFBool repeatT TRUE
]
PlaneSensor [
    exposedField SFBool autoOffset TRUE
    exposedField SFBool enabled TRUE
    exposedField SFVec2f maxPosition -1 -1 # (-,)
    exposedField SFVec2f minPosition 0 0 # (-,)
    exposedField SFVec3f offset 0 0 0 # (-,)
    eventOut SFBool isActive
    eventOut SFVec3f trackPoint_changed
    eventOut SFVec3f translation_changed
]
PointLight [
    exposedField SFFloat ambientIntensity 0 # [0,1]
    exposedField SFVec3f attenuation 1 0 0 # [0, inf)
    exposedField SFColor color 1 1 1 # [0,1]
    exposedField SFFloat intensity 1 # [0,1]
    exposedField SFVec3f location 0 0 0 # (-inf, inf)
    exposedField SFBool on TRUE
    exposedField SFFloat radius 100 # [0, inf)
]
PointSet [
    exposedField SFNode color NULL
    exposedField SFNode coord NULL
]
PositionInterpolator [
    eventIn SFFloat set_fraction # (-,)
    exposedField MFFloat key [] # (-,)
    exposedField MFVec3f keyValue [] # (-,)
    eventOut SFVec3f value_changed
]
ProximitySensor [
    exposedField SFVec3f center 0 0 0 # (-,)
    exposedField SFVec3f size 0 0 0 # [0,)
    exposedField SFBool enabled TRUE
    eventOut SFBool isActive
    eventOut SFVec3f position_changed
    eventOut SFRotation orientation_changed
    eventOut SFTime enterTime
    eventOut SFTime exitTime
]
ScalarInterpolator [
    eventIn SFFloat set_fraction # (-inf, inf)
    exposedField MFFloat key [] # (-inf, inf)
    exposedField MFFloat keyValue [] # (-inf, inf)
    eventOut SFFloat value_changed
]
Script [
    exposedField MFString url []
    field SFBool directOutput FALSE
    field SFBool mustEvaluate FALSE
]
Shape [
    exposedField SFNode appearance NULL
    exposedField SFNode geometry NULL
]
Sound [
    exposedField SFVec3f direction 0 0 1 # (-inf, inf)
    exposedField SFFloat intensity 1 # [0,1]
    exposedField SFVec3f location 0 0 0 # (-inf, inf)
    exposedField SFFloat maxBack 10 # [0,inf)
    exposedField SFFloat maxFront 10 # [0,inf)
    exposedField SFFloat minBack 1 # [0,inf)
    exposedField SFFloat minFront 1 # [0,inf)
    exposedField SFFloat priority 0 # [0,1]
    exposedField SFNode source NULL
    field SFBool spatialize TRUE
]
Sphere [
    field SFFloat radius 1 # (0, inf)
]
SphereSensor [
    exposedField SFBool autoOffset TRUE
    exposedField SFBool enabled TRUE
    exposedField SFRotation offset 0 1 0 0 # [-1,1],(-,)
    eventOut SFBool isActive
    eventOut SFRotation rotation_changed
    eventOut SFVec3f trackPoint_changed
]
SpotLight [
    exposedField SFFloat ambientIntensity 0 # [0,1]
    exposedField SFVec3f attenuation 1 0 0 # [0,inf)
    exposedField SFFloat beamWidth 1.570796 # (0,pi/2]
    exposedField SFColor color 1 1 1 # [0,1]
    exposedField SFFloat cutOffAngle 0.785398 # (0,pi/2]
    exposedField SFVec3f direction 0 0 -1 # (-inf, inf)
    exposedField SFFloat intensity 1 # [0,1]
    exposedField SFVec3f location 0 0 0 # (-inf, inf)
    exposedField SFBool on TRUE
    exposedField SFFloat radius 100 # [0, inf)
]
Switch [
    exposedField MFNode choice []
    exposedField SFInt32 whichChoice -1 # [-1, inf)
]
Text [
    exposedField MFString string []
    exposedField SFNode fontStyle NULL
    exposedField MFFloat length [] # [0,)
    exposedField SFFloat maxExtent 0.0 # [0,)
]
TextureCoordinate [
    exposedField MFVec2f point [] # (-inf, inf)
]
TextureTransform [
    exposedField SFVec2f center 0 0 # (-inf, inf)
    exposedField SFFloat rotation 0 # (-inf, inf)
    exposedField SFVec2f scale 1 1 # (-inf, inf)
    exposedField SFVec2f translation 0 0 # (-inf, inf)
]
TimeSensor [
    exposedField SFTime cycleInterval 1 # (0,inf)
    exposedField SFBool enabled TRUE
    exposedField SFBool loop FALSE
    exposedField SFTime startTime 0 # (-inf,inf)
    exposedField SFTime stopTime 0 # (-inf,inf)
    eventOut SFTime cycleTime
    eventOut SFFloat fraction_changed # [0, 1]
    eventOut SFBool isActive
    eventOut SFTime time
]
TouchSensor [
    exposedField SFBool enabled TRUE
    eventOut SFVec3f hitNormal_changed
    eventOut SFVec3f hitPoint_changed
    eventOut SFVec2f hitTexCoord_changed
    eventOut SFBool isActive
    eventOut SFBool isOver
    eventOut SFTime touchTime
]
Transform [
    eventIn MFNode addChildren
    eventIn MFNode removeChildren
    exposedField SFVec3f center 0 0 0 # (-inf,inf)
    exposedField MFNode children []
    exposedField SFRotation rotation 0 0 1 0 # [-1,1],(-inf,inf)
    exposedField SFVec3f scale 1 1 1 # (0,inf)
    exposedField SFRotation scaleOrientation 0 0 1 0 # [-1,1],(-inf,inf)
    exposedField SFVec3f translation 0 0 0 # (-inf,inf)
    field SFVec3f bboxCenter 0 0 0 # (-inf,inf)
    field SFVec3f bboxSize -1 -1 -1 # (0,inf) or -1,-1,-1
]
Viewpoint [
    eventIn SFBool set_bind
    exposedField SFFloat fieldOfView 0.785398 # (0,inf)
    exposedField SFBool jump TRUE
    exposedField SFRotation orientation 0 0 1 0 # [-1,1],(-inf,inf)
    exposedField SFVec3f position 0 0 10 # (-inf,inf)
    field SFString description ""
    eventOut SFTime bindTime
    eventOut SFBool isBound
]
VisibilitySensor [
    exposedField SFVec3f center 0 0 0 # (-,)
    exposedField SFBool enabled TRUE
    exposedField SFVec3f size 0 0 0 # [0,)
    eventOut SFTime enterTime
    eventOut SFTime exitTime
    eventOut SFBool isActive
]
WorldInfo [
    field MFString info []
    field SFString title ""
])";

using TypeTable = std::map<std::string, Vrml97NodeType>;

// Builds the lookup table in two steps: the parser turns the text into a list of types, then each
// type is moved into a map under its name, with its defaults gathered in fieldDefaults on the way.
// This runs while the static in Table() is still being initialised, so nothing called from here,
// the parser's table reader included, may look up a standard type through Find or Names. Such a
// call would enter the same initialisation again, which C++ leaves undefined.
TypeTable ReadTable() {
    TypeTable table;
    std::vector<Vrml97NodeType> types;
    // The text is the code's own: it reads, or the tests fail.
    Vrml97Parser::ReadTypeTable(standardInterfaces, types);
    // The loop takes each type by non-const reference because it empties what it visits. A default
    // is moved out of its member into fieldDefaults under the member's name, so afterwards
    // defaults have to be read from fieldDefaults and not from defaultValue.plain in the
    // interface. The members themselves stay, with their names and access. Events get no entry, so
    // a missing key there does not mean that the type lacks the member. For Viewpoint,
    // fieldOfView, jump, orientation, position and description get entries, while set_bind,
    // bindTime and isBound are found only among the interface's members.
    for (Vrml97NodeType &type : types) {
        // Standard defaults hold no nodes; they are kept once, where the
        // nodes read look them up.
        for (Vrml97FieldDecl &member : type.interface.members)
            if (member.access == Vrml97FieldAccess::Field ||
                member.access == Vrml97FieldAccess::ExposedField)
                type.fieldDefaults[member.name] = std::move(member.defaultValue.plain);
        // The key is a copy of its own, taken before the type is moved away, so it does not depend
        // on whether the map builds the key or the value first.
        const std::string name = type.name;
        // Moving hands over the member list and the defaults without copying them. If two entries
        // of the text had the same name, emplace would keep the first and drop the second without
        // a sign, so a changed interface has to replace the old entry and not be added after it.
        // The type in the list must not be used after this line, whether or not it was inserted.
        table.emplace(name, std::move(type));
    }
    return table;
}

// The way to the table for every lookup in this file. It hands out a const reference, so the map
// cannot be altered through it once it is built, and that is what lets Find give out pointers into
// it.
const TypeTable &Table() {
    // A function-local static is built on the first call and not at program start, so a lookup
    // made from another file's static initialiser still finds a complete table. C++ lets one
    // thread build it while others that arrive meanwhile wait. After that the map is only read, so
    // lookups from several threads need no lock. The first lookup therefore bears the cost of
    // parsing the whole text, and later ones pay just for the map search.
    static const TypeTable table = ReadTable();
    return table;
}

}  // namespace

namespace Vrml97StandardNodes {

// Gives the type of exactly that name, or null when the name is not a standard one, so the caller
// has to test the result before using it. Case counts: "Box" gives the type whose fieldDefaults
// holds size as 2 2 2, while "box" gives null. Types that a file defines by PROTO are never
// entered here and have to be looked up elsewhere. The pointer leads into the table, which keeps
// ownership: the caller must not delete it, and it stays valid until the program's static objects
// are destroyed, because the map does not change after it is built.
const Vrml97NodeType *Find(const std::string &name) {
    // Table() returns the same map at each call, so this iterator may be compared with the end()
    // fetched by the next line.
    const auto found = Table().find(name);
    return found == Table().end() ? nullptr : &found->second;
}

// The names come in the map's key order, which compares character codes, so the order does not
// depend on where an entry stands in the text: Collision comes before Color, and Color before
// ColorInterpolator. Each name appears once, as the map's keys are unique. The list is a fresh
// copy at each call, so the caller may sort or change it without touching the table. Like Find,
// this builds the table if no lookup has been made before.
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto &entry : Table()) names.push_back(entry.first);
    return names;
}

}  // namespace Vrml97StandardNodes
