// Laying out a graph of objects as BinaryFormatter does.
#include "persistence/NrbfWriter.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace Kel::Nrbf {

// Collects named members on OutObjects, then walks them breadth first into a little-endian byte
// stream. The Add methods only record values; nothing is encoded until Write hands the root to a
// StreamWriter, which numbers objects as it meets them, queues nested ones and reuses class
// layouts it has already written. One counter numbers objects, the library, strings and enums, so
// the order of NextId calls decides the ids in the output. The writer keeps pointers into the
// OutObjects, so they must not change while it runs.
void OutObject::AddPrimitive(std::string name, PrimitiveType type, std::uint64_t bits) {
    Member& member = members_.emplace_back();
    member.name = std::move(name);
    member.primitive = type;
    member.bits = bits;
}

void OutObject::AddInt32(std::string name, std::int32_t value) {
    // Going through uint32 stops sign extension: -1 is held as 0x00000000FFFFFFFF, and Raw writes
    // its low four bytes.
    AddPrimitive(std::move(name), PrimitiveType::Int32, static_cast<std::uint32_t>(value));
}

void OutObject::AddInt64(std::string name, std::int64_t value) {
    AddPrimitive(std::move(name), PrimitiveType::Int64, static_cast<std::uint64_t>(value));
}

void OutObject::AddBoolean(std::string name, bool value) {
    AddPrimitive(std::move(name), PrimitiveType::Boolean, value ? 1 : 0);
}

void OutObject::AddSingle(std::string name, float value) {
    // Keeps the float's bit pattern, not its rounded value: 1.0f is held as 0x3F800000.
    AddPrimitive(std::move(name), PrimitiveType::Single, std::bit_cast<std::uint32_t>(value));
}

void OutObject::AddDateTime(std::string name, std::uint64_t value) {
    AddPrimitive(std::move(name), PrimitiveType::DateTime, value);
}

void OutObject::AddString(std::string name, std::string value) {
    Member& member = members_.emplace_back();
    member.name = std::move(name);
    member.binaryType = BinaryType::String;
    member.text = std::move(value);
}

void OutObject::AddObject(std::string name, const OutObject& object) {
    Member& member = members_.emplace_back();
    member.name = std::move(name);
    member.binaryType = BinaryType::Class;
    // A view of the nested object's own name, so that object must also stay where it is.
    member.typeName = object.className_;
    member.object = &object;
}

void OutObject::AddEnum(std::string name, std::string_view typeName, std::int32_t value) {
    Member& member = members_.emplace_back();
    member.name = std::move(name);
    member.binaryType = BinaryType::Class;
    member.typeName = typeName;
    member.bits = static_cast<std::uint32_t>(value);
    // Enums and nested objects share BinaryType::Class; this flag tells them apart, as an enum
    // leaves `object` null.
    member.isEnum = true;
}

class StreamWriter {
public:
    explicit StreamWriter(std::string_view library) : library_(library) {}

    std::vector<std::uint8_t> Run(const OutObject& root) {
        // A save's stream is a few kilobytes.
        out_.reserve(4096);
        // The header names the root as 1 before any id is handed out, so the root must make the
        // first NextId call. The library then gets 2.
        Byte(0x00);
        Int32(1);
        Int32(-1);
        Int32(1);
        Int32(0);
        ids_.emplace(&root, NextId());
        // Every class is in the one library, written before the first record that names it.
        libraryId_ = NextId();
        Byte(0x0C);
        Int32(libraryId_);
        String(library_);
        queue_.push_back(&root);
        while (!queue_.empty()) {
            const OutObject* object = queue_.front();
            // Removed before writing, because WriteObject appends the nested objects it meets.
            // Whatever is queued already has its id in ids_.
            queue_.pop_front();
            WriteObject(*object, ids_.at(object));
        }
        Byte(0x0B);
        return std::move(out_);
    }

private:
    // A class record written with its member types, which later objects of the same class
    // name and the same member declarations refer to.
    struct Layout {
        std::string_view className;
        const std::vector<OutObject::Member>* members;
        std::int32_t id;
    };

    std::int32_t NextId() { return next_++; }

    void Byte(std::uint8_t b) { out_.push_back(b); }
    // Low byte first: 0x01020304 in four bytes goes out as 04 03 02 01.
    void Raw(std::uint64_t bits, std::size_t bytes) {
        for (std::size_t i = 0; i < bytes; ++i) {
            out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }
    void Int32(std::int32_t value) { Raw(static_cast<std::uint32_t>(value), 4); }
    // The length in bytes goes first, seven bits at a time from the low end, with the top bit set
    // while more follow: 300 becomes AC 02. The loop runs at least once, so an empty text still
    // writes a single 0.
    void String(std::string_view text) {
        std::size_t length = text.size();
        do {
            const auto low = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            Byte(length > 0 ? (low | 0x80) : low);
        } while (length > 0);
        out_.insert(out_.end(), text.begin(), text.end());
    }

    static std::size_t PrimitiveSize(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Boolean:
                return 1;
            case PrimitiveType::Int64:
            case PrimitiveType::DateTime:
                return 8;
            // Int32 and Single end here; a type of another width needs its own case, or the values
            // after it shift.
            default:
                return 4;
        }
    }

    // Compares declarations, not values. Two objects of one class whose nested members differ in
    // class name get separate layouts. The pointer returned holds only until the next push into
    // layouts_.
    const Layout* FindLayout(std::string_view className,
                             const std::vector<OutObject::Member>& members) const {
        for (const Layout& layout : layouts_) {
            if (layout.className == className &&
                std::ranges::equal(*layout.members, members, [](const auto& a, const auto& b) {
                    return a.SameDeclaration(b);
                })) {
                return &layout;
            }
        }
        return nullptr;
    }

    // The class record (05) of a new layout, or a ClassWithId (01) of the first of its kind.
    void ClassRecord(std::int32_t id, std::string_view className,
                     const std::vector<OutObject::Member>& members) {
        if (const Layout* first = FindLayout(className, members)) {
            Byte(0x01);
            Int32(id);
            // A layout is named by the id of the object that first carried it, which is negative
            // when that was an enum.
            Int32(first->id);
            return;
        }
        layouts_.push_back({className, &members, id});
        Byte(0x05);
        Int32(id);
        String(className);
        Int32(static_cast<std::int32_t>(members.size()));
        for (const OutObject::Member& m : members) {
            String(m.name);
        }
        for (const OutObject::Member& m : members) {
            Byte(static_cast<std::uint8_t>(m.binaryType));
        }
        // Names, type bytes and extra type details are three separate runs, each in member order.
        // Strings add nothing to the third.
        for (const OutObject::Member& m : members) {
            if (m.binaryType == BinaryType::Primitive) {
                Byte(static_cast<std::uint8_t>(m.primitive));
            } else if (m.binaryType == BinaryType::Class) {
                String(m.typeName);
                Int32(libraryId_);
            }
        }
        Int32(libraryId_);
    }

    void WriteObject(const OutObject& object, std::int32_t id) {
        ClassRecord(id, object.className_, object.members_);
        for (const OutObject::Member& m : object.members_) {
            // Tested first, since an enum would otherwise fall through to the reference branch
            // with a null object.
            if (m.isEnum) {
                WriteEnum(m);
            } else if (m.binaryType == BinaryType::Primitive) {
                Raw(m.bits, PrimitiveSize(m.primitive));
            } else if (m.binaryType == BinaryType::String) {
                Byte(0x06);
                // Each string takes a fresh id, even when its text was written before.
                Int32(NextId());
                String(m.text);
            } else {
                // The id is drawn only for a new address, so repeats leave no gaps in the
                // numbering. A reference back to the root or to the object itself finds its entry
                // and is not queued again, which ends cycles.
                auto [it, added] = ids_.emplace(m.object, 0);
                if (added) {
                    it->second = NextId();
                    queue_.push_back(m.object);
                }
                Byte(0x09);
                Int32(it->second);
            }
        }
    }

    void WriteEnum(const OutObject::Member& m) {
        // Static because layouts_ keeps its address after this call. The single member keeps the
        // defaults, a primitive Int32, which matches the four bytes written below.
        static const std::vector<OutObject::Member> value = [] {
            std::vector<OutObject::Member> members(1);
            members[0].name = "value__";
            return members;
        }();
        ClassRecord(-NextId(), m.typeName, value);
        Raw(m.bits, 4);
    }

    std::string_view library_;
    std::int32_t libraryId_ = 0;
    std::int32_t next_ = 1;
    std::vector<std::uint8_t> out_;
    std::map<const OutObject*, std::int32_t> ids_;
    std::vector<Layout> layouts_;
    std::deque<const OutObject*> queue_;
};

std::vector<std::uint8_t> Write(const OutObject& root, std::string_view library) {
    return StreamWriter(library).Run(root);
}

}  // namespace Kel::Nrbf
