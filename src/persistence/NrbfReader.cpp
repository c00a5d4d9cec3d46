// The stream parser: records in a loop over an explicit stack of the objects being filled.
#include "persistence/NrbfReader.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "support/Text.h"

namespace Kel::Nrbf {

// Parses an MS-NRBF byte stream into a Graph. Read runs a Parser, which checks the header and then
// loops: with an empty stack it takes the next record between objects, otherwise it fills one slot
// of the object on top. Nested objects thus cost stack_ entries and not call depth. References are
// noted as they are read and resolved after the end record, since they may name later objects. Bad
// input throws a Damage with its byte offset, which Read turns into the result's error.
std::string ReadError::ToString() const {
    return "byte " + std::to_string(offset) + ": " + message;
}

namespace {

// The values are the type bytes of the stream. Their order matters: the class and array tests
// below compare ranges, RecordName uses the byte as an index, and the parser takes a byte above
// ARRAY_SINGLE_STRING as unknown.
enum Record : std::uint8_t {
    HEADER = 0x00,
    CLASS_WITH_ID = 0x01,
    SYSTEM_CLASS_WITH_MEMBERS = 0x02,
    CLASS_WITH_MEMBERS = 0x03,
    SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES = 0x04,
    CLASS_WITH_MEMBERS_AND_TYPES = 0x05,
    OBJECT_STRING = 0x06,
    BINARY_ARRAY = 0x07,
    MEMBER_PRIMITIVE_TYPED = 0x08,
    MEMBER_REFERENCE = 0x09,
    OBJECT_NULL = 0x0A,
    MESSAGE_END = 0x0B,
    LIBRARY = 0x0C,
    NULL_MULTIPLE_256 = 0x0D,
    NULL_MULTIPLE = 0x0E,
    ARRAY_SINGLE_PRIMITIVE = 0x0F,
    ARRAY_SINGLE_OBJECT = 0x10,
    ARRAY_SINGLE_STRING = 0x11,
};

// The table follows the record bytes from 0x00 to 0x11 in order; a new record type needs its name
// at the same position.
std::string_view RecordName(std::uint8_t type) {
    constexpr std::string_view names[] = {"a header",
                                          "a ClassWithId",
                                          "a SystemClassWithMembers",
                                          "a ClassWithMembers",
                                          "a SystemClassWithMembersAndTypes",
                                          "a ClassWithMembersAndTypes",
                                          "a string",
                                          "a BinaryArray",
                                          "a MemberPrimitiveTyped",
                                          "a reference",
                                          "a null",
                                          "the end record",
                                          "a library",
                                          "a null run",
                                          "a null run",
                                          "an ArraySinglePrimitive",
                                          "an ArraySingleObject",
                                          "an ArraySingleString"};
    return type < std::size(names) ? names[type] : "an unknown record";
}

bool IsClassRecord(std::uint8_t t) {
    return t >= CLASS_WITH_ID && t <= CLASS_WITH_MEMBERS_AND_TYPES;
}
// BINARY_ARRAY stands apart from the other three array records, hence one test and one range.
bool IsArrayRecord(std::uint8_t t) {
    return t == BINARY_ARRAY || (t >= ARRAY_SINGLE_PRIMITIVE && t <= ARRAY_SINGLE_STRING);
}

// Whether a record may stand where a value of this declared type is read.
bool Fits(BinaryType declared, std::uint8_t t, bool inArray) {
    // A reference is let through whatever the declared type, since its target may not be read yet.
    // Resolve checks only that the target exists, so users of the graph must still check its kind.
    if (t == MEMBER_REFERENCE || t == OBJECT_NULL) {
        return true;
    }
    // A run fills several slots with one value. In a class that would break the pairing of values
    // with member names by index.
    if (t == NULL_MULTIPLE_256 || t == NULL_MULTIPLE) {
        return inArray;
    }
    switch (declared) {
        case BinaryType::String:
            return t == OBJECT_STRING;
        case BinaryType::Object:
            return t == OBJECT_STRING || t == MEMBER_PRIMITIVE_TYPED || IsClassRecord(t) ||
                   IsArrayRecord(t);
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return IsClassRecord(t);
        case BinaryType::ObjectArray:
            return t == BINARY_ARRAY || t == ARRAY_SINGLE_OBJECT;
        case BinaryType::StringArray:
            return t == BINARY_ARRAY || t == ARRAY_SINGLE_STRING;
        case BinaryType::PrimitiveArray:
            return t == BINARY_ARRAY || t == ARRAY_SINGLE_PRIMITIVE;
        // FillTop reads declared primitives before it looks for a record byte, so they do not get
        // here.
        case BinaryType::Primitive:
            return false;
    }
    return false;
}

// The valid codes are those of PrimitiveType, which has no 4; Primitive casts to the enum only
// after this test.
bool IsPrimitiveType(std::uint8_t t) {
    return t >= 1 && t <= 16 && t != 4;
}

// The fixed size of a primitive; 0 for the variable ones (Char, Decimal).
std::size_t FixedSize(PrimitiveType type) {
    // PrimitiveValue reads this many bytes in its default case, and ReadArray uses the size to
    // check a length before reading.
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
            return 0;
    }
    return 0;
}

// The parser's exception, caught in Read. The offset is where the faulty record or field begins,
// or the exact byte for text that is not UTF-8.
struct Damage {
    std::size_t offset;
    std::string message;
};

// Good for one Run, which moves the graph out. It keeps only a view of the input, so the bytes
// must outlive it.
class Parser {
public:
    // Objects take 9 bytes at least; a save has a few dozen.
    explicit Parser(std::span<const std::uint8_t> in) : in_(in) {
        // Only a first guess, capped so that a large input does not reserve a large table: 900
        // bytes reserve 100 ids, a megabyte 256.
        ids_.reserve(std::min<std::size_t>(in.size() / 9, 256));
    }

    Graph Run() {
        ReadHeader();
        for (;;) {
            // An empty stack means that the last object and all it contains are complete, so the
            // next byte starts a record of its own.
            if (stack_.empty()) {
                if (!ReadTopLevel()) {
                    break;
                }
            } else {
                FillTop();
            }
        }
        // Looked up only now because the header names the root before any object has been read.
        const auto root = ids_.find(rootId_);
        if (rootId_ <= 0 || root == ids_.end()) {
            throw Damage{ROOT_ID_OFFSET,
                         "the root object (id " + std::to_string(rootId_) + ") is missing"};
        }
        graph_.root = root->second;
        // Must wait for the end record: only then are all ids known, and until then each reference
        // value points at object 0.
        Resolve();
        return std::move(graph_);
    }

private:
    // The root id follows the header's one type byte, so a missing root is reported there.
    static constexpr std::size_t ROOT_ID_OFFSET = 1;

    // An object whose members or elements are still being read.
    struct Frame {
        // An index and not a pointer, because graph_.objects moves its elements as it grows.
        std::size_t object;
        // Counts slots and not stored values: a run of 5 nulls adds 5 here but a single Value to
        // the object.
        std::uint64_t filled;
        std::uint64_t slots;
    };
    // A reference read before the object it names may exist.
    struct Fixup {
        std::size_t object;
        // Position in the object's values, which in an array falls behind the slot number once a
        // null run has been stored.
        std::size_t value;
        std::int32_t id;
        std::size_t offset;
    };

    // Cannot wrap, as pos_ moves forward only after a check against the bytes left.
    std::size_t Left() const { return in_.size() - pos_; }

    void Need(std::size_t bytes, std::string_view what) const {
        // Compares with the bytes left rather than adding to pos_, so a huge request cannot
        // overflow the sum.
        if (bytes > Left()) {
            throw Damage{pos_, "the stream ends inside " + std::string(what)};
        }
    }

    // Reads little-endian, the first byte lowest: 05 01 gives 5 + 1 * 256 = 261. Callers ask for
    // at most 8 bytes, the width of the result. Shorter values are not sign-extended.
    std::uint64_t Raw(std::size_t bytes, std::string_view what) {
        Need(bytes, what);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            value |= static_cast<std::uint64_t>(in_[pos_ + i]) << (8 * i);
        }
        pos_ += bytes;
        return value;
    }
    std::uint8_t Byte(std::string_view what) { return static_cast<std::uint8_t>(Raw(1, what)); }
    std::int32_t Int32(std::string_view what) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Raw(4, what)));
    }

    // A count that must not be negative and must not claim more items of `minBytes` each than
    // the bytes left.
    std::int32_t Count(std::string_view what, std::size_t minBytes, std::string_view inside) {
        const std::size_t at = pos_;
        const std::int32_t count = Int32(inside);
        if (count < 0) {
            throw Damage{at, std::string(what) + " " + std::to_string(count) + " is negative"};
        }
        // The product is taken in 64 bits so that it cannot wrap. Left is measured after the count
        // itself: a count of 3 with items of 4 bytes needs 12 more bytes.
        if (static_cast<std::uint64_t>(count) * minBytes > Left()) {
            throw Damage{at, std::string(what) + " " + std::to_string(count) +
                                 " is more than the " + std::to_string(Left()) +
                                 " bytes left can hold"};
        }
        return count;
    }

    // Keeps one total for the whole stream. Checks against the bytes left do not bound everything:
    // a null run fills many slots from a few bytes, and a ClassWithId repeats a long member list
    // without spelling it out.
    void CountElements(std::uint64_t count, std::size_t at) {
        elements_ += count;
        if (elements_ > MAX_ELEMENTS) {
            throw Damage{at, "the stream declares more than " + std::to_string(MAX_ELEMENTS) +
                                 " members and elements"};
        }
    }

    // Reads a length in groups of 7 bits, lowest first, where a set high bit means that another
    // byte follows, then that many bytes of text. AC 02 gives 44 + 2 * 128 = 300.
    std::string String(std::string_view what) {
        const std::size_t at = pos_;
        std::uint64_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t b = Byte(what);
            // The fifth byte may add only 3 bits, for a length of at most 2^31 - 1. The mask also
            // covers its continuation bit, so the loop ends here at the latest.
            if (i == 4 && (b & 0xF8) != 0) {
                throw Damage{at, "the length of " + std::string(what) + " runs past 5 bytes"};
            }
            length |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) {
                break;
            }
        }
        // Must come before the string is built, which would otherwise read past the input.
        if (length > Left()) {
            throw Damage{at, std::string(what) + " of " + std::to_string(length) +
                                 " bytes is longer than the " + std::to_string(Left()) +
                                 " bytes left"};
        }
        std::string text(reinterpret_cast<const char*>(in_.data() + pos_), length);
        // FindInvalidUtf8 gives a position within the text, so adding pos_, still at the text's
        // start, names the bad byte in the stream.
        if (const auto bad = FindInvalidUtf8(text)) {
            throw Damage{pos_ + *bad, std::string(what) + " is not UTF-8"};
        }
        pos_ += length;
        return text;
    }

    PrimitiveType Primitive(std::string_view what) {
        const std::size_t at = pos_;
        const std::uint8_t t = Byte(what);
        if (!IsPrimitiveType(t)) {
            throw Damage{at, "primitive type " + std::to_string(t) + " is not one"};
        }
        return static_cast<PrimitiveType>(t);
    }

    // Reads the bare value without a type byte; the type comes from the member's declaration, the
    // array or a MemberPrimitiveTyped record.
    Value PrimitiveValue(PrimitiveType type) {
        constexpr std::string_view what = "a primitive value";
        const std::size_t at = pos_;
        switch (type) {
            case PrimitiveType::Boolean: {
                const std::uint8_t b = Byte(what);
                if (b > 1) {
                    throw Damage{at, "a Boolean of " + std::to_string(b) + ", not 0 or 1"};
                }
                return Value::Of(type, b);
            }
            case PrimitiveType::Char:
                return Value::Of(type, Char());
            case PrimitiveType::Decimal:
                // Decimals come as text, which does not fit the value's bits, so the text goes in
                // a side list and the value keeps its index.
                graph_.decimals.push_back(String("a Decimal"));
                return Value::Of(type, graph_.decimals.size() - 1);
            case PrimitiveType::DateTime: {
                const std::uint64_t bits = Raw(8, what);
                // The low 62 bits are the ticks and the top two carry the date's kind, so only the
                // ticks are compared. The value keeps all 64 bits.
                if ((bits & ((1ull << 62) - 1)) > MAX_DATE_TICKS) {
                    throw Damage{at, "a DateTime past the year 9999"};
                }
                return Value::Of(type, bits);
            }
            default:
                return Value::Of(type, Raw(FixedSize(type), what));
        }
    }

    // One character's UTF-8 bytes, as its code point.
    std::uint32_t Char() {
        const std::size_t at = pos_;
        const std::uint8_t first = Byte("a Char");
        // The first byte tells the length. A stray continuation byte (0x80 to 0xBF) counts as 2
        // here and is then refused by the UTF-8 check.
        const std::size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
        Need(length - 1, "a Char");
        const std::string_view bytes(reinterpret_cast<const char*>(in_.data() + at), length);
        if (FindInvalidUtf8(bytes)) {
            throw Damage{at, "a Char that is not UTF-8"};
        }
        // Set from the start and not added to, because Byte has already moved past the first byte.
        pos_ = at + length;
        if (length == 1) {
            return first;
        }
        // The shift leaves just the payload bits of the first byte, and each further byte adds 6.
        // For C3 A9: C3 & 1F = 3, then 3 * 64 + 0x29 = 233.
        std::uint32_t code = first & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            code = (code << 6) | (static_cast<std::uint8_t>(bytes[i]) & 0x3F);
        }
        return code;
    }

    // Ties a stream id to an index in graph_.objects. Negative ids are accepted, as inline values
    // carry them; zero and repeats are not, so that an id names one object.
    void Register(std::int32_t id, std::size_t index, std::size_t at) {
        if (id == 0) {
            throw Damage{at, "object id 0 is not valid"};
        }
        if (!ids_.emplace(id, index).second) {
            throw Damage{at, "object id " + std::to_string(id) + " is defined twice"};
        }
    }

    // Appends the object and returns its index, which stays valid because objects are never
    // removed. The append may move the others, so references into graph_.objects must not be used
    // across this call.
    std::size_t NewObject(Object object, std::size_t at) {
        const std::int32_t id = object.id;
        graph_.objects.push_back(std::move(object));
        Register(id, graph_.objects.size() - 1, at);
        return graph_.objects.size() - 1;
    }

    // A library has to be defined before a class or member type uses it, so this can be checked at
    // once, unlike object references.
    void CheckLibrary(std::int32_t id, std::size_t at) const {
        if (!libraries_.contains(id)) {
            throw Damage{at, "library id " + std::to_string(id) + " was not defined before"};
        }
    }

    void ReadHeader() {
        if (Left() == 0 || in_[0] != HEADER) {
            throw Damage{0, "not an MS-NRBF stream: it does not begin with a header record"};
        }
        pos_ = 1;
        rootId_ = Int32("the header");
        // The second header field is read only to step over it; its value is not checked.
        Int32("the header");
        const std::size_t at = pos_;
        const std::int32_t major = Int32("the header");
        const std::int32_t minor = Int32("the header");
        if (major != 1 || minor != 0) {
            throw Damage{at, "format version " + std::to_string(major) + "." +
                                 std::to_string(minor) + ", not 1.0"};
        }
    }

    void ReadLibrary() {
        // The type byte has already been consumed by the caller, so the record starts one byte
        // back.
        const std::size_t at = pos_ - 1;
        const std::int32_t id = Int32("a library record");
        std::string name = String("a library name");
        if (id <= 0) {
            throw Damage{at, "library id " + std::to_string(id) + " is not valid"};
        }
        if (!libraries_.insert(id).second) {
            throw Damage{at, "library id " + std::to_string(id) + " is defined twice"};
        }
        graph_.libraries.push_back({id, std::move(name)});
    }

    // Between objects: a library, an object, or the end. False at the end record.
    bool ReadTopLevel() {
        const std::size_t at = pos_;
        // Checked apart from Byte to give a clearer message: input that stops between objects
        // lacks its end record.
        if (Left() == 0) {
            throw Damage{at, "the stream ends before its end record"};
        }
        const std::uint8_t type = Byte("a record");
        if (type == MESSAGE_END) {
            return false;
        }
        if (type == LIBRARY) {
            ReadLibrary();
        } else if (type == OBJECT_STRING || IsClassRecord(type) || IsArrayRecord(type)) {
            // The returned index is not needed here. If the object has slots to read, its frame is
            // now on the stack and Run goes on with FillTop.
            ReadObjectRecord(type, at);
        } else if (type <= ARRAY_SINGLE_STRING) {
            throw Damage{at, std::string(RecordName(type)) + " cannot stand between objects"};
        } else {
            throw Damage{at, "unknown record type " + std::to_string(type)};
        }
        return true;
    }

    // The next member or element of the object on top of the stack.
    void FillTop() {
        Frame& frame = stack_.back();
        // Only pops; the next pass of Run goes on with the enclosing object or, when none is left,
        // between objects.
        if (frame.filled == frame.slots) {
            stack_.pop_back();
            return;
        }
        const std::size_t index = frame.object;
        // Valid only until an object is added, which is why the code below goes through the index
        // again.
        const Object& object = graph_.objects[index];
        const bool inArray = object.kind == Object::Kind::Array;
        // Stays at its default, Object, for a class written without member types, so that any kind
        // of value record fits.
        MemberType declared;
        if (inArray) {
            declared = object.elementType;
        } else if (const ClassInfo& info = graph_.classes[object.classIndex];
                   !info.memberTypes.empty()) {
            declared = info.memberTypes[frame.filled];
        }
        // Declared primitives stand in the stream as bare bytes with no record type, so this must
        // come before the type byte is read.
        if (declared.binaryType == BinaryType::Primitive) {
            const Value value = PrimitiveValue(declared.primitive);
            graph_.objects[index].values.push_back(value);
            ++stack_.back().filled;
            return;
        }
        const std::size_t at = pos_;
        const std::uint8_t type = Byte("a member value");
        // A library may be defined just ahead of the value that needs it. It fills no slot, so the
        // same slot is tried again on the next pass.
        if (type == LIBRARY) {
            ReadLibrary();
            return;
        }
        if (type > ARRAY_SINGLE_STRING) {
            throw Damage{at, "unknown record type " + std::to_string(type)};
        }
        if (!Fits(declared.binaryType, type, inArray)) {
            throw Damage{at, std::string(RecordName(type)) + " cannot stand in " + Slot(index)};
        }
        Value value;
        std::uint64_t count = 1;
        switch (type) {
            case MEMBER_PRIMITIVE_TYPED:
                value = PrimitiveValue(Primitive("a MemberPrimitiveTyped"));
                break;
            case MEMBER_REFERENCE:
                // The current number of values is the index that the placeholder gets when it is
                // appended at the end of this method.
                fixups_.push_back(
                    {index, graph_.objects[index].values.size(), Int32("a reference"), at});
                // Object 0 is a placeholder that Resolve overwrites.
                value = Value::ObjectAt(0);
                break;
            // The value is already one null by default.
            case OBJECT_NULL:
                break;
            case NULL_MULTIPLE_256:
            case NULL_MULTIPLE:
                count = type == NULL_MULTIPLE_256 ? Byte("a null run") : NullRun(at);
                // With 4 of 10 elements filled, a run may cover at most 6. Keeping filled within
                // slots also keeps this subtraction and the equality test above right.
                if (count > stack_.back().slots - stack_.back().filled) {
                    throw Damage{at, "a run of " + std::to_string(count) +
                                         " nulls runs past the end of its array"};
                }
                value = Value::Null(count);
                break;
            default: {
                // The object's frame goes on top of this one, which must count the value first.
                graph_.objects[index].values.push_back({});
                ++stack_.back().filled;
                // The right side is evaluated before the left, so the object is looked up after
                // the nested record may have moved graph_.objects. The new object's own values are
                // read on later passes, hence back() is still this slot.
                graph_.objects[index].values.back() = Value::ObjectAt(ReadObjectRecord(type, at));
                return;
            }
        }
        graph_.objects[index].values.push_back(value);
        // Moves on by slots: 1 for an ordinary value, the whole length for a null run.
        stack_.back().filled += count;
    }

    // The long form of a null run, with a 32-bit count; the result is at least 1.
    std::uint64_t NullRun(std::size_t at) {
        const std::int32_t count = Int32("a null run");
        if (count <= 0) {
            throw Damage{at, "a run of " + std::to_string(count) + " nulls"};
        }
        return static_cast<std::uint64_t>(count);
    }

    // "member NAME of class CLASS" or "an element of array ID", for messages.
    std::string Slot(std::size_t index) const {
        const Object& object = graph_.objects[index];
        if (object.kind == Object::Kind::Array) {
            return "an element of array " + std::to_string(object.id);
        }
        const ClassInfo& info = graph_.classes[object.classIndex];
        // Takes the member from the top frame, so it must be called while that frame belongs to
        // the object and before its filled count moves on.
        return "member " + OneLine(info.memberNames[stack_.back().filled], 80) + " of class " +
               OneLine(info.name, 80);
    }

    // A string, class or array record; its frame is pushed when it has values to read.
    std::size_t ReadObjectRecord(std::uint8_t type, std::size_t at) {
        // Strings are complete at once and need no frame.
        if (type == OBJECT_STRING) {
            Object string;
            string.kind = Object::Kind::String;
            string.id = Int32("a string record");
            string.text = String("a string");
            return NewObject(std::move(string), at);
        }
        // The index is returned before the object's values are read, so the caller can store it
        // while the object is still being filled.
        const std::size_t index = IsClassRecord(type) ? ReadClass(type, at) : ReadArray(type, at);
        const Object& object = graph_.objects[index];
        const std::uint64_t slots = object.kind == Object::Kind::Array
                                        ? TotalLength(object.lengths)
                                        : graph_.classes[object.classIndex].memberNames.size();
        if (object.kind == Object::Kind::Class) {
            // Every member value takes a byte at least, so a class that has more members than
            // bytes are left is cut short, and one that has not may keep room for them at once.
            if (slots > Left()) {
                throw Damage{at, "the stream ends inside the values of class " +
                                     OneLine(graph_.classes[object.classIndex].name, 80)};
            }
            graph_.objects[index].values.reserve(slots);
        }
        // ReadArray has already read the values of an ArraySinglePrimitive, and an object without
        // slots has nothing to fill. A BinaryArray of primitives does get a frame.
        if (slots > 0 && type != ARRAY_SINGLE_PRIMITIVE) {
            stack_.push_back({index, 0, slots});
        }
        return index;
    }

    // Multiplies the dimensions: 2 by 3 gives 6, and a zero length makes the array empty. It
    // relies on the lengths having been checked while they were read.
    static std::uint64_t TotalLength(const std::vector<std::int32_t>& lengths) {
        std::uint64_t total = 1;
        for (const std::int32_t length : lengths) {
            total *= static_cast<std::uint64_t>(length);
        }
        return total;
    }

    std::size_t ReadClass(std::uint8_t type, std::size_t at) {
        Object object;
        object.kind = Object::Kind::Class;
        // A ClassWithId carries no layout, only the id of an earlier object of the same class,
        // whose layout it shares.
        if (type == CLASS_WITH_ID) {
            object.id = Int32("a ClassWithId");
            const std::int32_t metadata = Int32("a ClassWithId");
            const auto found = ids_.find(metadata);
            // ids_ holds strings and arrays too, so the kind must be checked before classIndex
            // means anything.
            if (found == ids_.end() || graph_.objects[found->second].kind != Object::Kind::Class) {
                throw Damage{at, "ClassWithId names id " + std::to_string(metadata) +
                                     ", which is no earlier class record"};
            }
            object.classIndex = graph_.objects[found->second].classIndex;
            // Counted again for each such object, since the layout is shared but the values are
            // not.
            CountElements(graph_.classes[object.classIndex].memberNames.size(), at);
            return NewObject(std::move(object), at);
        }
        ClassInfo info;
        object.id = Int32(RecordName(type));
        info.name = String("a class name");
        // Each name takes at least its length byte, which bounds the count before the loop.
        const std::int32_t members = Count("member count", 1, RecordName(type));
        CountElements(static_cast<std::uint64_t>(members), at);
        std::vector<std::pair<std::size_t, std::size_t>> byName;
        for (std::int32_t i = 0; i < members; ++i) {
            // The offset is noted before the name is read, so that a repeated name can be reported
            // where it stands.
            byName.emplace_back(byName.size(), pos_);
            info.memberNames.push_back(String("a member name"));
        }
        CheckUniqueNames(info, byName);
        if (type == SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES || type == CLASS_WITH_MEMBERS_AND_TYPES) {
            ReadMemberTypes(info, static_cast<std::size_t>(members));
        }
        // The library id comes after the member types in the record, so the order of these two
        // blocks must stay.
        if (type == CLASS_WITH_MEMBERS || type == CLASS_WITH_MEMBERS_AND_TYPES) {
            const std::size_t libraryAt = pos_;
            info.libraryId = Int32(RecordName(type));
            CheckLibrary(info.libraryId, libraryAt);
        }
        graph_.classes.push_back(std::move(info));
        object.classIndex = graph_.classes.size() - 1;
        return NewObject(std::move(object), at);
    }

    // `byName` holds each member's index and offset; sorted by name, a repeat is a neighbour.
    static void CheckUniqueNames(const ClassInfo& info,
                                 std::vector<std::pair<std::size_t, std::size_t>>& byName) {
        const auto& names = info.memberNames;
        std::ranges::sort(byName, [&](const auto& a, const auto& b) {
            // The index breaks ties, so of two equal names the later one in the stream comes
            // second and is the one reported. Sorting avoids comparing every pair in a long member
            // list.
            return std::tie(names[a.first], a.first) < std::tie(names[b.first], b.first);
        });
        for (std::size_t i = 1; i < byName.size(); ++i) {
            if (names[byName[i].first] == names[byName[i - 1].first]) {
                throw Damage{byName[i].second, "member " + OneLine(names[byName[i].first], 80) +
                                                   " appears twice in class " +
                                                   OneLine(info.name, 80)};
            }
        }
    }

    void ReadMemberTypes(ClassInfo& info, std::size_t members) {
        // One type byte per member must be there before the list starts to grow.
        Need(members, "the member types");
        for (std::size_t i = 0; i < members; ++i) {
            // Taken in a statement of its own because the order in which call arguments are
            // evaluated is not fixed, and Byte moves pos_.
            const std::size_t at = pos_;
            MemberType member;
            member.binaryType = BinaryTypeAt(at, Byte("the member types"));
            info.memberTypes.push_back(std::move(member));
        }
        // A second pass, as the stream lists all type bytes first and the details after them. For
        // Primitive, String, Class that is three type bytes, then a primitive code, nothing for
        // the String, and a type name with its library id.
        for (MemberType& member : info.memberTypes) {
            ReadAdditionalInfo(member);
        }
    }

    static BinaryType BinaryTypeAt(std::size_t at, std::uint8_t t) {
        if (t > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            throw Damage{at, "binary type " + std::to_string(t) + " is not one"};
        }
        return static_cast<BinaryType>(t);
    }

    // Reads what a binary type needs beyond its byte; the types under default have nothing more in
    // the stream. Also used for a BinaryArray's element type.
    void ReadAdditionalInfo(MemberType& member) {
        switch (member.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                member.primitive = Primitive("the member types");
                break;
            case BinaryType::SystemClass:
                member.typeName = String("a type name");
                break;
            case BinaryType::Class: {
                member.typeName = String("a type name");
                const std::size_t at = pos_;
                member.libraryId = Int32("the member types");
                CheckLibrary(member.libraryId, at);
                break;
            }
            default:
                break;
        }
    }

    std::size_t ReadArray(std::uint8_t type, std::size_t at) {
        Object array;
        array.kind = Object::Kind::Array;
        array.id = Int32(RecordName(type));
        if (type == BINARY_ARRAY) {
            ReadBinaryArrayShape(array, at);
        } else {
            // For objects and strings the length is not held against the bytes left, because one
            // null run can fill a long array. CountElements sets the limit instead.
            const std::int32_t length = Int32(RecordName(type));
            if (length < 0) {
                throw Damage{at, "array length " + std::to_string(length) + " is negative"};
            }
            array.lengths = {length};
            if (type == ARRAY_SINGLE_PRIMITIVE) {
                array.elementType.binaryType = BinaryType::Primitive;
                array.elementType.primitive = Primitive(RecordName(type));
            } else {
                array.elementType.binaryType =
                    type == ARRAY_SINGLE_OBJECT ? BinaryType::Object : BinaryType::String;
            }
        }
        const std::uint64_t total = TotalLength(array.lengths);
        if (type == ARRAY_SINGLE_PRIMITIVE) {
            // Char and Decimal take at least one byte each.
            const std::size_t size =
                std::max<std::size_t>(FixedSize(array.elementType.primitive), 1);
            // Refuses a false length before anything is stored: 3 Int32 values need 12 bytes. A
            // 31-bit length times at most 8 cannot overflow.
            if (total * size > Left()) {
                throw Damage{at, "an array of " + std::to_string(total) +
                                     " values is longer than the " + std::to_string(Left()) +
                                     " bytes left"};
            }
        }
        CountElements(total, at);
        // Primitives cannot contain other objects, so they are read right here without a frame.
        if (type == ARRAY_SINGLE_PRIMITIVE) {
            const PrimitiveType element = array.elementType.primitive;
            for (std::uint64_t i = 0; i < total; ++i) {
                array.values.push_back(PrimitiveValue(element));
            }
        }
        return NewObject(std::move(array), at);
    }

    void ReadBinaryArrayShape(Object& array, std::size_t at) {
        const std::uint8_t shape = Byte("a BinaryArray");
        if (shape > 5) {
            throw Damage{at, "array shape " + std::to_string(shape) + " is not one"};
        }
        // Shapes 3 to 5 store lower bounds as well, which this parser does not take; 0 to 2 carry
        // only lengths.
        if (shape >= 3) {
            throw Damage{at, "an array with lower bounds"};
        }
        // Each dimension's length takes 4 bytes, so a rank that the remaining bytes cannot hold is
        // refused before the loop.
        const std::int32_t rank = Count("array rank", 4, "a BinaryArray");
        if (rank < 1) {
            throw Damage{at, "an array of rank 0"};
        }
        std::uint64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            const std::int32_t length = Int32("a BinaryArray");
            if (length < 0) {
                throw Damage{at, "array length " + std::to_string(length) + " is negative"};
            }
            total *= static_cast<std::uint64_t>(length);
            // Tested after each factor, so that a long list of dimensions cannot run the product
            // up until it wraps.
            if (total > MAX_ELEMENTS) {
                throw Damage{at,
                             "an array of more than " + std::to_string(MAX_ELEMENTS) + " elements"};
            }
            array.lengths.push_back(length);
        }
        const std::size_t typeAt = pos_;
        array.elementType.binaryType = BinaryTypeAt(typeAt, Byte("a BinaryArray"));
        ReadAdditionalInfo(array.elementType);
    }

    void Resolve() {
        for (const Fixup& fixup : fixups_) {
            const auto found = ids_.find(fixup.id);
            // References may name only positive ids; the negative ones of inline values are
            // registered but cannot be referred to.
            if (fixup.id <= 0) {
                throw Damage{fixup.offset, "a reference to id " + std::to_string(fixup.id)};
            }
            if (found == ids_.end()) {
                throw Damage{fixup.offset, "a reference to object id " + std::to_string(fixup.id) +
                                               ", which the stream never defines"};
            }
            // Both indexes still hold, since objects and values were only ever appended after the
            // reference was noted.
            graph_.objects[fixup.object].values[fixup.value] = Value::ObjectAt(found->second);
        }
    }

    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    std::int32_t rootId_ = 0;
    Graph graph_;
    // Stream id to index in graph_.objects, for the root, for references and for the layout of a
    // ClassWithId.
    std::unordered_map<std::int32_t, std::size_t> ids_;
    std::unordered_set<std::int32_t> libraries_;
    std::vector<Fixup> fixups_;
    // The objects still being filled, the innermost last.
    std::vector<Frame> stack_;
    // Members and array elements declared so far, held to MAX_ELEMENTS by CountElements.
    std::uint64_t elements_ = 0;
};

}  // namespace

ReadResult Read(std::span<const std::uint8_t> bytes) {
    ReadResult result;
    try {
        // The graph is set only when the whole stream has been read and resolved; after a Damage
        // only the error is filled in, never half a graph.
        result.graph = Parser(bytes).Run();
    } catch (const Damage& damage) {
        result.error = {damage.offset, damage.message};
    }
    return result;
}

}  // namespace Kel::Nrbf
