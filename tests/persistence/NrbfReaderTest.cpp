// The stream reader on real BinaryFormatter output, on streams built by hand, and on damage.
#include "persistence/NrbfReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "NrbfBytes.h"
#include "NrbfVectors.h"

namespace Kel::Nrbf {
namespace {

// Checks the parser from both sides: accepted streams by walking the graph they give, refused ones
// by the message and offset of the error. Read returns a graph or an error, and MustRead unwraps
// the graph, reporting a failure and handing back an empty graph. Values refer to objects by id
// and the graph looks them up afterwards, so forward references, cycles and repeated objects are
// all followed the same way. DamageCases feeds both the message test and the allocation test, so a
// case added there runs in both.
Graph MustRead(const std::vector<std::uint8_t>& bytes) {
    ReadResult result = Read(bytes);
    EXPECT_TRUE(result.graph) << result.error.ToString();
    return result.graph ? std::move(*result.graph) : Graph{};
}

TEST(NrbfReaderTest, ReadsACustomSerializedClassWithBoxedEnums) {
    const Graph graph = MustRead(FromHex(FONT));
    const ObjectReader font(graph, graph.Root());
    EXPECT_EQ(font.ClassName(), "System.Drawing.Font");
    ASSERT_EQ(font.MemberCount(), 4u);
    EXPECT_EQ(font.String(*font.Find("Name")), "Microsoft Sans Serif");
    // A number is held in the value itself, while strings and boxed enums are separate objects,
    // which is why String and Enum are called on a reader that knows the graph.
    EXPECT_EQ(ObjectReader::Single(*font.Find("Size")), 10.0f);
    EXPECT_EQ(font.Enum(*font.Find("Style")), 0);
    EXPECT_EQ(font.Enum(*font.Find("Unit")), 3);
    // Boxed value types carry negative ids, and the lookup must accept them like any other.
    EXPECT_EQ(graph.ObjectOf(*font.Find("Unit"))->id, -5);
    EXPECT_EQ(graph.ClassOf(*graph.ObjectOf(*font.Find("Unit"))).name,
              "System.Drawing.GraphicsUnit");
    ASSERT_EQ(graph.libraries.size(), 1u);
    EXPECT_TRUE(graph.libraries[0].name.starts_with("System.Drawing, Version=4.0.0.0"));
}

TEST(NrbfReaderTest, ReadsAPlainClassWithAnUnsignedMember) {
    const Graph graph = MustRead(FromHex(ENTITY));
    const ObjectReader entity(graph, graph.Root());
    EXPECT_EQ(entity.ClassName(), "TestData.Entity");
    EXPECT_EQ(entity.String(*entity.Find("entityName")), "");
    EXPECT_EQ(ObjectReader::Int32(*entity.Find("level")), 1);
    const Value& xp = *entity.Find("xp");
    EXPECT_TRUE(xp.IsPrimitive(PrimitiveType::UInt64));
    // The bits hold the raw unsigned 64-bit value; IsPrimitive tells how to interpret them.
    EXPECT_EQ(xp.bits, 2u);
    // An absent member gives null, so the dereferences above hold only for members known to be
    // there.
    EXPECT_EQ(entity.Find("missing"), nullptr);
}

TEST(NrbfReaderTest, ReadsAStringArrayWithNullRunsAndRepeatedStrings) {
    const Graph graph = MustRead(FromHex(STRINGS));
    const Object& array = graph.Root();
    ASSERT_EQ(array.kind, Object::Kind::Array);
    EXPECT_EQ(array.lengths, std::vector<std::int32_t>{9});
    std::vector<std::string> seen;
    for (const Value& v : array.values) {
        if (v.kind == Value::Kind::Null) {
            // A run of nulls stays one value with its length in bits. The seven values here cover
            // 1 + 1 + 1 + 1 + 3 + 1 + 1 = 9 slots, so an index into values is not a slot number.
            seen.push_back("null x" + std::to_string(v.bits));
        } else {
            seen.push_back(graph.ObjectOf(v)->text);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Hello World", "This is a test string", "null x1", "",
                                              "null x3", "Hello World", ""}));
    // The repeats are the same string objects.
    EXPECT_EQ(array.values[5].bits, array.values[0].bits);
    EXPECT_EQ(array.values[6].bits, array.values[3].bits);
}

TEST(NrbfReaderTest, ReferenceCyclesResolveByIdAfterTheWholeStream) {
    // Object 1 refers to object 2, written later, which refers back to 1.
    Bytes b;
    // Object 1 defines class C and its member refers to 2. Record 0x01 then makes object 2 with
    // the layout of object 1, and its member refers back to 1.
    b.Header().SystemClass(1).U8(0x09).I32(2).U8(0x01).I32(2).I32(1).U8(0x09).I32(1).End();
    const Graph graph = MustRead(b.data);
    const Object& first = graph.Root();
    const Object* second = graph.ObjectOf(first.values[0]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->id, 2);
    // Compares addresses: the reference must lead to the root itself and not to a copy.
    EXPECT_EQ(graph.ObjectOf(second->values[0]), &first);
}

TEST(NrbfReaderTest, TenThousandNestedObjectsReadWithoutRecursion) {
    constexpr int DEPTH = 10000;
    Bytes b;
    b.Header().SystemClass(1);
    for (int id = 2; id <= DEPTH; ++id) {
        // Each object stands directly in the only member of the one before it, so the nesting
        // grows by one level for every id.
        b.U8(0x01).I32(id).I32(1);
    }
    // The null fills the member of the innermost object and so closes all 10000 at once.
    b.U8(0x0A).End();
    const Graph graph = MustRead(b.data);
    int depth = 0;
    // The walk ends when ObjectOf gives null for the null member of the innermost object.
    for (const Object* o = &graph.Root(); o != nullptr; o = graph.ObjectOf(o->values[0])) {
        ++depth;
    }
    EXPECT_EQ(depth, DEPTH);
}

TEST(NrbfReaderTest, PrimitivesOfEveryWidthAndBytesAfterTheEndAreIgnored) {
    // An ArraySinglePrimitive of Int16, then a Char of two UTF-8 bytes boxed in an object array.
    Bytes b;
    b.Header().U8(0x10).I32(1).I32(2);
    // The Char is stored as its code point: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
    b.U8(0x08).U8(3).U8(0xC3).U8(0xA9);  // 'é'
    // Type 7 is Int16 in little-endian order, so 0x34 0x12 is 0x1234.
    b.U8(0x0F).I32(2).I32(2).U8(7).U8(0x34).U8(0x12).U8(0xFF).U8(0xFF);
    b.End().U8(0x42).U8(0x42);
    const Graph graph = MustRead(b.data);
    EXPECT_TRUE(graph.Root().values[0].IsPrimitive(PrimitiveType::Char));
    EXPECT_EQ(graph.Root().values[0].bits, 0xE9u);
    const Object* shorts = graph.ObjectOf(graph.Root().values[1]);
    ASSERT_NE(shorts, nullptr);
    ASSERT_EQ(shorts->values.size(), 2u);
    EXPECT_EQ(shorts->values[0].bits, 0x1234u);
    // The bits are not sign-extended: an Int16 of -1 stays 0xFFFF, and a user of the value has to
    // apply the sign.
    EXPECT_EQ(shorts->values[1].bits, 0xFFFFu);
}

// Each kind of damage: the stream, where the error points, and what it says.
struct DamageCase {
    std::string name;
    Bytes stream;
    std::string says;
};

std::vector<DamageCase> DamageCases() {
    // Builds a new stream for each case, as the builder changes itself. The chained reference is
    // copied into the case before the temporary ends.
    const auto header = [] { return Bytes().Header(); };
    constexpr std::int32_t MAX = 2147483647;
    std::vector<DamageCase> cases;
    cases.push_back({"empty", Bytes(), "does not begin with a header"});
    cases.push_back({"no header", Bytes().U8(0x0B), "does not begin with a header"});
    cases.push_back(
        {"version 2.0", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End(), "format version 2.0"});
    cases.push_back({"no end", header().SystemClass(1).U8(0x0A), "ends before its end record"});
    cases.push_back({"missing root", header().U8(0x06).I32(2).Str("x").End(), "root object"});
    // Header and object agree on id 0, so the refusal is for the id itself and not for a missing
    // root.
    cases.push_back(
        {"root id 0", Bytes().Header(0).U8(0x06).I32(0).Str("x").End(), "id 0 is not valid"});
    cases.push_back({"duplicate id",
                     header().U8(0x06).I32(1).Str("x").U8(0x06).I32(1).Str("y").End(),
                     "defined twice"});
    cases.push_back(
        {"unknown top-level record", header().U8(0x12).End(), "unknown record type 18"});
    cases.push_back({"unknown member record", header().SystemClass(1).U8(0xFE).End(),
                     "unknown record type 254"});
    // A reference is a known record, but it is only valid as a value inside an object.
    cases.push_back(
        {"reference at top level", header().U8(0x09).I32(1).End(), "cannot stand between objects"});
    cases.push_back({"end inside a member", header().SystemClass(1).U8(0x0B),
                     "cannot stand in member m of class C"});
    // References may point forward, so an undefined id can only be recognised once the whole
    // stream has been read.
    cases.push_back({"undefined reference", header().SystemClass(1).U8(0x09).I32(7).End(),
                     "object id 7, which the stream never defines"});
    cases.push_back({"negative reference", header().SystemClass(1).U8(0x09).I32(-3).End(),
                     "reference to id -3"});
    cases.push_back({"null run outside an array", header().SystemClass(1).U8(0x0D).U8(1).End(),
                     "a null run cannot stand"});
    // The run claims three nulls in an array of two slots.
    cases.push_back({"null run past the array",
                     header().U8(0x10).I32(1).I32(2).U8(0x0D).U8(3).End(), "runs past the end"});
    // The member is declared as system class T, so a well-formed string record is still the wrong
    // kind of value.
    cases.push_back({"string where a class is declared",
                     header().SystemClass(1, 3).Str("T").U8(0x06).I32(2).Str("x").End(),
                     "a string cannot stand"});
    cases.push_back({"member count 2^31-1", header().U8(0x04).I32(1).Str("C").I32(MAX).End(),
                     "member count 2147483647 is more than"});
    cases.push_back({"negative member count", header().U8(0x04).I32(1).Str("C").I32(-1).End(),
                     "member count -1 is negative"});
    // Null runs can fill many slots from a few bytes, so the input's size cannot bound an object
    // array; a fixed limit of 2^24 slots does.
    cases.push_back(
        {"object array of 2^31-1", header().U8(0x10).I32(1).I32(MAX).End(), "more than 16777216"});
    // Primitive elements each take bytes in the stream, so here the length can be checked against
    // the data.
    cases.push_back({"primitive array of 2^31-1", header().U8(0x0F).I32(1).I32(MAX).U8(8).End(),
                     "longer than the"});
    // The product of the lengths is 4294967294, which would wrap to -2 in 32 bits and slip under
    // the limit.
    cases.push_back({"binary array of 2^31-1 by 2",
                     header().U8(0x07).I32(1).U8(2).I32(2).I32(MAX).I32(2).U8(2).End(),
                     "more than 16777216"});
    cases.push_back({"null run of 2^31-1", header().U8(0x10).I32(1).I32(4).U8(0x0E).I32(MAX).End(),
                     "runs past the end"});
    // Each byte adds seven bits, lowest first: four times 0xFF gives 28 set bits, and 0x07 << 28
    // completes 2^31-1.
    cases.push_back({"string of 2^31-1 bytes",
                     header().U8(0x06).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).End(),
                     "2147483647 bytes is longer"});
    // The fifth byte ends the prefix but still holds too much: 0x10 << 28 is 2^32, beyond a 32-bit
    // length.
    cases.push_back({"length prefix over 5 bytes",
                     header().U8(0x06).I32(1).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x10).End(),
                     "runs past 5 bytes"});
    // 0xC3 opens a two-byte sequence, and 0x28 is not a continuation byte.
    cases.push_back(
        {"invalid UTF-8", header().U8(0x06).I32(1).Str("\xC3\x28").End(), "is not UTF-8"});
    cases.push_back({"binary type 8", header().U8(0x04).I32(1).Str("C").I32(1).Str("m").U8(8).End(),
                     "binary type 8 is not one"});
    // In the format, code 4 is unused, and 17 and 18 stand for null and string, which are not
    // valid as the type of a primitive member.
    for (const std::uint8_t bad : {0, 4, 17, 18}) {
        cases.push_back({"primitive type " + std::to_string(bad),
                         header().U8(0x04).I32(1).Str("C").I32(1).Str("m").U8(0).U8(bad).End(),
                         "primitive type " + std::to_string(bad) + " is not one"});
    }
    cases.push_back({"duplicate member names",
                     header().U8(0x02).I32(1).Str("C").I32(2).Str("a").Str("a").End(),
                     "member a appears twice"});
    cases.push_back({"Boolean of 2",
                     header().U8(0x04).I32(1).Str("C").I32(1).Str("b").U8(0).U8(1).U8(2).End(),
                     "a Boolean of 2"});
    // Type 13 is DateTime, whose low 62 bits count ticks and whose top two give the kind. The two
    // words below set all 62 tick bits and leave the kind at 0.
    Bytes date = header().U8(0x04).I32(1).Str("C").I32(1).Str("d").U8(0).U8(13);
    date.I32(-1).I32(0x3FFFFFFF).End();
    cases.push_back({"DateTime past 9999", date, "past the year 9999"});
    // Array type 3 is a single dimension with an explicit lower bound, a form the reader refuses.
    cases.push_back(
        {"lower bounds", header().U8(0x07).I32(1).U8(3).I32(1).I32(1).End(), "lower bounds"});
    cases.push_back({"undefined library", header().U8(0x05).I32(1).Str("C").I32(0).I32(9).End(),
                     "library id 9 was not defined"});
    // Record 0x01 wants the layout of object 5, and no class with that id came before it.
    cases.push_back(
        {"metadata of no class", header().U8(0x01).I32(1).I32(5).End(), "no earlier class record"});
    return cases;
}

TEST(NrbfReaderTest, EachKindOfDamageIsRefusedSayingWhatIsWrong) {
    for (const DamageCase& c : DamageCases()) {
        const ReadResult result = Read(c.stream.data);
        EXPECT_FALSE(result.graph) << c.name;
        EXPECT_NE(result.error.message.find(c.says), std::string::npos)
            << c.name << ": " << result.error.ToString();
        // The offset may equal the size, as an error at the end of the data points just past the
        // last byte.
        EXPECT_LE(result.error.offset, c.stream.data.size()) << c.name;
    }
}

TEST(NrbfReaderTest, EveryTruncationOfARealStreamIsRefused) {
    const std::vector<std::uint8_t> full = FromHex(FONT);
    // Runs from the empty stream up to one byte short, where only the end record is missing.
    for (std::size_t size = 0; size < full.size(); ++size) {
        const std::vector<std::uint8_t> cut(full.begin(), full.begin() + size);
        const ReadResult result = Read(cut);
        EXPECT_FALSE(result.graph) << size;
        EXPECT_FALSE(result.error.message.empty()) << size;
    }
}

TEST(NrbfReaderTest, UnknownRecordTypesAreRefusedWhereverTheyStand) {
    // The counter is an int because a byte would wrap after 0xFF and the loop would not end.
    for (int type = 0x12; type <= 0xFF; ++type) {
        Bytes top = Bytes().Header();
        top.U8(static_cast<std::uint8_t>(type)).End();
        Bytes member = Bytes().Header().SystemClass(1);
        member.U8(static_cast<std::uint8_t>(type)).End();
        // Each type is tried between objects and as a member's value, since the two places accept
        // different records.
        for (const Bytes& b : {top, member}) {
            const ReadResult result = Read(b.data);
            EXPECT_FALSE(result.graph) << type;
            EXPECT_NE(result.error.message.find("unknown record type"), std::string::npos)
                << type << ": " << result.error.message;
        }
    }
}

// What the reader keeps grows with what it read: a stream that claims large counts or packs many
// values in few bytes costs no more than a small factor of its size.
TEST(NrbfReaderTest, AllocationsStayWithinASmallFactorOfTheInput) {
    std::vector<Bytes> streams;
    for (const DamageCase& c : DamageCases()) {
        streams.push_back(c.stream);
    }
    // Many null runs of 255 in a large array, and a class of many Boolean members.
    Bytes nulls = Bytes().Header().U8(0x10).I32(1).I32(255 * 1000);
    for (int i = 0; i < 1000; ++i) {
        nulls.U8(0x0D).U8(255);
    }
    streams.push_back(nulls.End());
    Bytes booleans = Bytes().Header().U8(0x04).I32(1).Str("C").I32(1000);
    for (int i = 0; i < 1000; ++i) {
        booleans.Str(std::to_string(i));
    }
    booleans.data.insert(booleans.data.end(), 1000, 0x00);  // Primitive
    booleans.data.insert(booleans.data.end(), 1000, 0x01);  // Boolean
    booleans.data.insert(booleans.data.end(), 1000, 0x01);  // the root's values
    for (int i = 2; i <= 400; ++i) {
        // These 399 objects reuse the first one's layout, so each costs 9 bytes plus its 1000
        // values. Copying the member names into each object would show here.
        booleans.U8(0x01).I32(i).I32(1);
        booleans.data.insert(booleans.data.end(), 1000, 0x00);
    }
    streams.push_back(booleans.End());
    for (const Bytes& b : streams) {
        // Created after the stream is built, and anew for each one, so that it counts only what
        // Read allocates.
        const Testing::AllocationCounter counter;
        (void)Read(b.data);
        // The constant covers fixed costs, which would dominate for the tiny damaged streams; an
        // empty one may still use 16384 bytes.
        EXPECT_LE(counter.Bytes(), 32 * b.data.size() + 16384) << b.data.size();
    }
}

}  // namespace
}  // namespace Kel::Nrbf
