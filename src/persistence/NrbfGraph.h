// The object graph of an MS-NRBF stream (the binary format of .NET's BinaryFormatter), as the
// reader hands it over: every object record of the stream once, its member values in stream
// order, references already resolved to the objects they name. Nothing here is created from a
// type name: a class is its name and member list, and the readers of our records pick the names
// they know (see GameSave).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kel::Nrbf {

// The declared type of a member or of an array's elements.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// The largest DateTime the format can hold (9999-12-31 23:59:59.9999999), in 100 ns ticks.
inline constexpr std::uint64_t MAX_DATE_TICKS = 3155378975999999999ull;

// One member value or array element.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Object };

    Kind kind = Kind::Null;
    // Primitive: its type.
    PrimitiveType type = PrimitiveType::Int32;
    // Null: how many nulls in a row (an array's null run is kept as one value). Primitive: the
    // value's little-endian bits (a Char's code point; a Decimal's index in Graph::decimals).
    // Object: the object's index in Graph::objects.
    std::uint64_t bits = 1;

    static Value Null(std::uint64_t count = 1) { return {Kind::Null, PrimitiveType::Int32, count}; }
    static Value Of(PrimitiveType type, std::uint64_t bits) {
        return {Kind::Primitive, type, bits};
    }
    static Value ObjectAt(std::size_t index) { return {Kind::Object, PrimitiveType::Int32, index}; }

    bool IsPrimitive(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
};

// How a member is declared: its binary type and, for some, more.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    // Primitive and PrimitiveArray: the primitive.
    PrimitiveType primitive = PrimitiveType::Int32;
    // SystemClass and Class: the type's name; Class: its library.
    std::string typeName;
    std::int32_t libraryId = 0;
};

// A class record's layout, shared by every object written with it.
struct ClassInfo {
    std::string name;
    std::vector<std::string> memberNames;
    // One per member; empty for a record written without member types, whose values are then
    // all records.
    std::vector<MemberType> memberTypes;
    // The library the class comes from; 0 for a system class.
    std::int32_t libraryId = 0;
};

struct Object {
    enum class Kind : std::uint8_t { Class, String, Array };

    Kind kind = Kind::Class;
    // The id the stream gave it: positive for objects that references may name, negative for
    // values written inline (boxed enums and structs).
    std::int32_t id = 0;
    // Class: its layout in Graph::classes.
    std::size_t classIndex = 0;
    // Class: member values in member order. Array: the elements in order, a run of nulls as one
    // Null value counting them.
    std::vector<Value> values;
    // String: the text.
    std::string text;
    // Array: the element type and the length of each dimension.
    MemberType elementType;
    std::vector<std::int32_t> lengths;
};

struct Library {
    std::int32_t id = 0;
    std::string name;
};

struct Graph {
    std::vector<ClassInfo> classes;
    std::vector<Object> objects;
    std::vector<Library> libraries;
    std::vector<std::string> decimals;
    // The root object's index in `objects`.
    std::size_t root = 0;

    const Object& Root() const { return objects[root]; }
    const ClassInfo& ClassOf(const Object& object) const { return classes[object.classIndex]; }
    // The object a value names, or null for any other value.
    const Object* ObjectOf(const Value& value) const {
        return value.kind == Value::Kind::Object ? &objects[value.bits] : nullptr;
    }
};

// A class object's members by name, as the reading constructor of a record walks them.
class ObjectReader {
public:
    ObjectReader(const Graph& graph, const Object& object)
        : graph_(graph), object_(object), class_(graph.ClassOf(object)) {}

    const std::string& ClassName() const { return class_.name; }
    std::size_t MemberCount() const { return class_.memberNames.size(); }
    const std::string& MemberName(std::size_t i) const { return class_.memberNames[i]; }
    const Value& MemberValue(std::size_t i) const { return object_.values[i]; }
    // The value of the member of that name, or null when the class has none.
    const Value* Find(std::string_view name) const;

    // Typed values, none when the value has another type.
    static std::optional<std::int32_t> Int32(const Value& value);
    static std::optional<std::int64_t> Int64(const Value& value);
    static std::optional<bool> Boolean(const Value& value);
    static std::optional<float> Single(const Value& value);
    static std::optional<std::uint64_t> DateTime(const Value& value);
    // A string object's text; a boxed enum's (an inline class with one Int32 member "value__").
    std::optional<std::string> String(const Value& value) const;
    std::optional<std::int32_t> Enum(const Value& value) const;

    const Graph& GetGraph() const { return graph_; }

private:
    const Graph& graph_;
    const Object& object_;
    const ClassInfo& class_;
};

}  // namespace Kel::Nrbf
