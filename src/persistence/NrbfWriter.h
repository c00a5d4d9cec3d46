// Writes an MS-NRBF stream the way BinaryFormatter lays out classes with custom serialization:
// the root is object 1; libraries, strings and nested objects take the next ids in the order they
// are met; class records carry their member types, and a later object of the same layout is a
// ClassWithId of the first; a nested object is a reference in its parent's values and its record
// follows once the current object is done, first in, first out; a boxed enum is an inline class
// record with a negative id and one member "value__".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/NrbfGraph.h"

namespace Kel::Nrbf {

// An object to write: its class name and its members in the order they are added. Nested
// objects are held by address and must outlive the writing; the same address twice is one
// object, written once and referenced.
class OutObject {
public:
    explicit OutObject(std::string className) : className_(std::move(className)) {}

    void AddInt32(std::string name, std::int32_t value);
    void AddInt64(std::string name, std::int64_t value);
    void AddBoolean(std::string name, bool value);
    void AddSingle(std::string name, float value);
    // Ticks with the kind in the top two bits, as the format keeps them.
    void AddDateTime(std::string name, std::uint64_t value);
    void AddString(std::string name, std::string value);
    void AddObject(std::string name, const OutObject& object);
    // A boxed 32-bit enum of the named type; the name is kept by view and must outlive the
    // writing.
    void AddEnum(std::string name, std::string_view typeName, std::int32_t value);
    // Room for this many members, when known.
    void Reserve(std::size_t members) { members_.reserve(members); }

private:
    friend class StreamWriter;

    struct Member {
        std::string name;
        BinaryType binaryType = BinaryType::Primitive;
        PrimitiveType primitive = PrimitiveType::Int32;
        // Class: the type's name (a nested object's class or an enum's type).
        std::string_view typeName;
        // Primitive: the value's bits; enum: the value.
        std::uint64_t bits = 0;
        // String: the text.
        std::string text;
        const OutObject* object = nullptr;
        bool isEnum = false;

        bool SameDeclaration(const Member& other) const {
            return name == other.name && binaryType == other.binaryType &&
                   primitive == other.primitive && typeName == other.typeName;
        }
    };

    void AddPrimitive(std::string name, PrimitiveType type, std::uint64_t bits);

    std::string className_;
    std::vector<Member> members_;
};

// The whole stream, header to end record, every class of `library`.
std::vector<std::uint8_t> Write(const OutObject& root, std::string_view library);

}  // namespace Kel::Nrbf
