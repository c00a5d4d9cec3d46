// Laying out a graph of objects as BinaryFormatter does.
#include "save/NrbfWriter.h"

#include <bit>
#include <deque>
#include <map>
#include <utility>

namespace Kel::Nrbf {

// Collects the members of objects as typed records, then lays out the graph reachable from a root
// as a stream of bytes. The Add methods append to members_, and the order of those calls is the
// order of the values in the stream. Write hands the root to a StreamWriter, which writes a header
// and the library, then takes objects from a queue; writing one object may queue those it refers
// to. The ids, the known layouts and the output buffer are shared by all these steps.
void OutObject::AddPrimitive(std::string name, PrimitiveType type, std::uint64_t bits) {
    Member member;
    member.name = std::move(name);
    member.type = {BinaryType::Primitive, type, {}, 0};
    member.bits = bits;
    members_.push_back(std::move(member));
}

void OutObject::AddInt32(std::string name, std::int32_t value) {
    // Going through uint32_t keeps the sign out of the upper half: -1 is held as
    // 0x00000000FFFFFFFF.
    AddPrimitive(std::move(name), PrimitiveType::Int32, static_cast<std::uint32_t>(value));
}

void OutObject::AddInt64(std::string name, std::int64_t value) {
    AddPrimitive(std::move(name), PrimitiveType::Int64, static_cast<std::uint64_t>(value));
}

void OutObject::AddBoolean(std::string name, bool value) {
    AddPrimitive(std::move(name), PrimitiveType::Boolean, value ? 1 : 0);
}

void OutObject::AddSingle(std::string name, float value) {
    // Keeps the float's bit pattern instead of converting its value: 1.0f is held as 0x3F800000.
    AddPrimitive(std::move(name), PrimitiveType::Single, std::bit_cast<std::uint32_t>(value));
}

void OutObject::AddDateTime(std::string name, std::uint64_t value) {
    AddPrimitive(std::move(name), PrimitiveType::DateTime, value);
}

void OutObject::AddString(std::string name, std::string value) {
    Member member;
    member.name = std::move(name);
    member.type.binaryType = BinaryType::String;
    member.text = std::move(value);
    members_.push_back(std::move(member));
}

void OutObject::AddObject(std::string name, const OutObject& object) {
    Member member;
    member.name = std::move(name);
    member.type = {BinaryType::Class, PrimitiveType::Int32, object.className_, 0};
    // Only the address is kept, so the object must stay alive and in place until Write returns.
    // Members added to it before then are still written.
    member.object = &object;
    members_.push_back(std::move(member));
}

void OutObject::AddEnum(std::string name, std::string typeName, std::int32_t value) {
    Member member;
    member.name = std::move(name);
    member.type = {BinaryType::Class, PrimitiveType::Int32, std::move(typeName), 0};
    member.bits = static_cast<std::uint32_t>(value);
    // An enum has the same declared type as an object member, so this flag is what makes
    // WriteObject put the value in place instead of a reference.
    member.isEnum = true;
    members_.push_back(std::move(member));
}

// Serves a single run: Run moves the buffer out, and the ids and layouts are not reset afterwards.
class StreamWriter {
public:
    explicit StreamWriter(std::string_view library) : library_(library) {}

    std::vector<std::uint8_t> Run(const OutObject& root) {
        // The stream header: record type 0, root id 1, header id -1, then format version 1.0.
        Byte(0x00);
        Int32(1);
        Int32(-1);
        Int32(1);
        Int32(0);
        // The counter starts at 1, so the root gets the id the header has just announced. Taking
        // another id before this line would break that match; the library then gets 2.
        ids_.emplace(&root, NextId());
        // Every class is in the one library, written before the first record that names it.
        libraryId_ = NextId();
        Byte(0x0C);
        Int32(libraryId_);
        String(library_);
        queue_.push_back(&root);
        while (!queue_.empty()) {
            const OutObject* object = queue_.front();
            // Objects are taken in the order they were first referred to, so each record is
            // complete before the next begins and deep graphs need no recursion.
            queue_.pop_front();
            WriteObject(*object, ids_.at(object));
        }
        // The record that marks the end of the message.
        Byte(0x0B);
        // out_ is a member, so returning it without the move would copy the whole buffer.
        return std::move(out_);
    }

private:
    // A class record's layout as the format compares them: the name and every member's name
    // and declared type.
    using Layout = std::vector<std::string>;

    std::int32_t NextId() { return next_++; }

    void Byte(std::uint8_t b) { out_.push_back(b); }
    // Writes the lowest byte first whatever the machine's own order: 0x0102 in 2 bytes gives 02
    // 01.
    void Raw(std::uint64_t bits, std::size_t bytes) {
        for (std::size_t i = 0; i < bytes; ++i) {
            out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }
    void Int32(std::int32_t value) { Raw(static_cast<std::uint32_t>(value), 4); }
    // The length in bytes comes first, seven bits at a time from the lowest, with the top bit set
    // while more follow: 300 gives AC 02. Because the loop runs at least once, an empty string
    // still writes a single 0.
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
            // Four bytes fits Int32 and Single; a primitive of another size needs its own case, or
            // the values after it would be read from the wrong place.
            default:
                return 4;
        }
    }

    static Layout LayoutOf(std::string_view className,
                           const std::vector<OutObject::Member>& members) {
        Layout layout{std::string(className)};
        for (const OutObject::Member& m : members) {
            // The zero characters keep neighbouring parts apart, so a name ending in a digit
            // cannot blend with the type number after it.
            layout.push_back(m.name + '\0' + std::to_string(static_cast<int>(m.type.binaryType)) +
                             '\0' + std::to_string(static_cast<int>(m.type.primitive)) + '\0' +
                             m.type.typeName);
        }
        return layout;
    }

    // The class record (05) of a new layout, or a ClassWithId (01) of the first of its kind.
    void ClassRecord(std::int32_t id, std::string_view className,
                     const std::vector<OutObject::Member>& members) {
        Layout layout = LayoutOf(className, members);
        // A repeated layout costs only the new id and the id of the object that first had it; the
        // reader takes names and types from that earlier record.
        if (const auto first = layouts_.find(layout); first != layouts_.end()) {
            Byte(0x01);
            Int32(id);
            Int32(first->second);
            return;
        }
        layouts_.emplace(std::move(layout), id);
        Byte(0x05);
        Int32(id);
        String(className);
        Int32(static_cast<std::int32_t>(members.size()));
        // The format wants all the names, then all the type codes, then the extra type details,
        // hence three passes. String members have no extra details.
        for (const OutObject::Member& m : members) {
            String(m.name);
        }
        for (const OutObject::Member& m : members) {
            Byte(static_cast<std::uint8_t>(m.type.binaryType));
        }
        for (const OutObject::Member& m : members) {
            if (m.type.binaryType == BinaryType::Primitive) {
                Byte(static_cast<std::uint8_t>(m.type.primitive));
            } else if (m.type.binaryType == BinaryType::Class) {
                String(m.type.typeName);
                Int32(libraryId_);
            }
        }
        Int32(libraryId_);
    }

    void WriteObject(const OutObject& object, std::int32_t id) {
        ClassRecord(id, object.className_, object.members_);
        for (const OutObject::Member& m : object.members_) {
            if (m.isEnum) {
                WriteEnum(m);
            } else if (m.type.binaryType == BinaryType::Primitive) {
                Raw(m.bits, PrimitiveSize(m.type.primitive));
            } else if (m.type.binaryType == BinaryType::String) {
                Byte(0x06);
                // Each string member takes a new id, so equal texts are written out again, not
                // shared.
                Int32(NextId());
                String(m.text);
            } else {
                // One insertion both looks up the object and reserves its place. Only a new object
                // takes an id and is queued, so a shared object or a cycle leads to the same id
                // and a single record.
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

    // Writes the enum as a class with one Int32 member, sharing the layout table, so a second
    // value of the same enum gets the short record.
    void WriteEnum(const OutObject::Member& m) {
        OutObject::Member value;
        value.name = "value__";
        value.type = {BinaryType::Primitive, PrimitiveType::Int32, {}, 0};
        // Value types written in place carry negative ids. The counter still moves on: if 5 is
        // next, this enum gets -5 and the following record 6.
        ClassRecord(-NextId(), m.type.typeName, {value});
        Raw(m.bits, 4);
    }

    // A view, so the caller's text must last until Run returns.
    std::string_view library_;
    std::int32_t libraryId_ = 0;
    std::int32_t next_ = 1;
    std::vector<std::uint8_t> out_;
    // An object is entered here when it is queued, not when it is written, which keeps it from
    // being queued twice.
    std::map<const OutObject*, std::int32_t> ids_;
    std::map<Layout, std::int32_t> layouts_;
    std::deque<const OutObject*> queue_;
};

std::vector<std::uint8_t> Write(const OutObject& root, std::string_view library) {
    return StreamWriter(library).Run(root);
}

}  // namespace Kel::Nrbf
