// Typed looks at the values of a stream's objects.
#include "persistence/NrbfGraph.h"

#include <bit>

namespace Kel::Nrbf {

// Looks up a class object's members by name and turns raw values into C++ types, answering none
// rather than converting when the stored type differs. Find pairs names and values by position,
// stops at the shorter list and returns the first match. String and Enum first follow the value to
// the object it names in the graph.
const Value* ObjectReader::Find(std::string_view name) const {
    for (std::size_t i = 0; i < class_.memberNames.size() && i < object_.values.size(); ++i) {
        if (class_.memberNames[i] == name) {
            return &object_.values[i];
        }
    }
    return nullptr;
}

std::optional<std::int32_t> ObjectReader::Int32(const Value& value) {
    if (!value.IsPrimitive(PrimitiveType::Int32)) {
        return std::nullopt;
    }
    // The bits hold four stream bytes without sign extension, so the cast through 32 unsigned bits
    // brings the sign back: 0xFFFFFFFF reads as -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value.bits));
}

std::optional<std::int64_t> ObjectReader::Int64(const Value& value) {
    if (!value.IsPrimitive(PrimitiveType::Int64)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value.bits);
}

std::optional<bool> ObjectReader::Boolean(const Value& value) {
    if (!value.IsPrimitive(PrimitiveType::Boolean)) {
        return std::nullopt;
    }
    return value.bits != 0;
}

std::optional<float> ObjectReader::Single(const Value& value) {
    if (!value.IsPrimitive(PrimitiveType::Single)) {
        return std::nullopt;
    }
    return std::bit_cast<float>(static_cast<std::uint32_t>(value.bits));
}

std::optional<std::uint64_t> ObjectReader::DateTime(const Value& value) {
    if (!value.IsPrimitive(PrimitiveType::DateTime)) {
        return std::nullopt;
    }
    // The bits go out whole, including the top two, which the parser leaves out of its tick range
    // check.
    return value.bits;
}

std::optional<std::string> ObjectReader::String(const Value& value) const {
    const Object* object = graph_.ObjectOf(value);
    if (object == nullptr || object->kind != Object::Kind::String) {
        return std::nullopt;
    }
    return object->text;
}

std::optional<std::int32_t> ObjectReader::Enum(const Value& value) const {
    const Object* object = graph_.ObjectOf(value);
    // Only a class object has a layout to look at; in the other kinds classIndex is just its
    // default 0.
    if (object == nullptr || object->kind != Object::Kind::Class) {
        return std::nullopt;
    }
    const ObjectReader boxed(graph_, *object);
    if (boxed.MemberCount() != 1 || boxed.MemberName(0) != "value__") {
        return std::nullopt;
    }
    return Int32(boxed.MemberValue(0));
}

}  // namespace Kel::Nrbf
