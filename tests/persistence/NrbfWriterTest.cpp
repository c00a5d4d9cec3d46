// The stream writer lays out what BinaryFormatter does, and the reader reads it back.
#include "persistence/NrbfWriter.h"

#include <gtest/gtest.h>

#include "NrbfBytes.h"
#include "NrbfVectors.h"
#include "persistence/NrbfReader.h"

namespace Kel::Nrbf {
namespace {

// Goes to Write beside the object and becomes the stream's library name. The class and its enum
// types come from this one assembly, so a single name serves them all.
constexpr std::string_view DRAWING =
    "System.Drawing, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b03f5f7f11d50a3a";

TEST(NrbfWriterTest, WritesTheFontAsBinaryFormatterDoes) {
    OutObject font("System.Drawing.Font");
    font.AddString("Name", "Microsoft Sans Serif");
    font.AddSingle("Size", 10.0f);
    font.AddEnum("Style", "System.Drawing.FontStyle", 0);
    font.AddEnum("Unit", "System.Drawing.GraphicsUnit", 3);
    EXPECT_EQ(Write(font, DRAWING), FromHex(FONT));
}

// Nested objects are references written after their parent, first in first out; a repeated
// layout is a ClassWithId; a repeated enum type too, with its own negative id.
TEST(NrbfWriterTest, NestedObjectsFollowTheirParentAndRepeatedClassesReferToTheFirst) {
    // The ids asserted below follow from the order of writing: root takes 1, the library 2, then a
    // takes 3 and b takes 4 when root's members first refer to them. The enums are numbered apart,
    // as -5 and -6.
    OutObject a("N.Leaf");
    a.AddInt32("x", 7);
    OutObject b("N.Leaf");
    b.AddInt32("x", 8);
    OutObject root("N.Root");
    root.AddObject("a", a);
    root.AddObject("b", b);
    root.AddObject("again", a);
    root.AddEnum("e", "N.E", 1);
    root.AddEnum("f", "N.E", 2);
    const std::vector<std::uint8_t> bytes = Write(root, "L");

    Bytes expected;
    expected.Header().U8(0x0C).I32(2).Str("L");
    expected.U8(0x05).I32(1).Str("N.Root").I32(5).Str("a").Str("b").Str("again").Str("e").Str("f");
    expected.U8(4).U8(4).U8(4).U8(4).U8(4);
    // Type details come after all five type bytes, one per member in member order. Each is a class
    // name followed by the library id 2, and a name is written out again even when the member
    // before it had the same one.
    for (const char* type : {"N.Leaf", "N.Leaf", "N.Leaf", "N.E", "N.E"}) {
        expected.Str(type).I32(2);
    }
    expected.I32(2);
    // 0x09 is a reference to an object by id. The members a and again both give 3, so the leaf is
    // written once however often it is referred to.
    expected.U8(0x09).I32(3).U8(0x09).I32(4).U8(0x09).I32(3);
    // Unlike the leaves, an enum is written in place among root's values. It is a class with one
    // Int32 member, value__, and here it holds 1.
    expected.U8(0x05).I32(-5).Str("N.E").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(1);
    expected.U8(0x01).I32(-6).I32(-5).I32(2);
    expected.U8(0x05).I32(3).Str("N.Leaf").I32(1).Str("x").U8(0).U8(8).I32(2).I32(7);
    // Leaf b borrows the layout of object 3, so after its own id 4 and that 3 just the value 8 is
    // left to write.
    expected.U8(0x01).I32(4).I32(3).I32(8);
    expected.End();
    EXPECT_EQ(bytes, expected.data);

    const ReadResult read = Read(bytes);
    ASSERT_TRUE(read.graph) << read.error.ToString();
    const ObjectReader reader(*read.graph, read.graph->Root());
    // Both members hold the same object id in their bits, so the shared leaf comes back as one
    // object and not as two equal copies.
    EXPECT_EQ(reader.Find("a")->bits, reader.Find("again")->bits);
    EXPECT_EQ(reader.Enum(*reader.Find("f")), 2);
}

TEST(NrbfWriterTest, EveryPrimitiveAndLongStringsReadBack) {
    // The length before a string is stored seven bits to a byte. 20000 is over 16383, the most
    // that two bytes can hold, so this text needs a three-byte length.
    const std::string longText(20000, 'q');
    OutObject o("T");
    o.AddInt32("i", -123456);
    // Lies below the smallest 32-bit value, -2147483648, so a member cut to 32 bits would read
    // back wrong.
    o.AddInt64("l", -9000000000LL);
    o.AddBoolean("t", true);
    o.AddSingle("s", -0.5f);
    // The tick count is below 2^62, so it leaves the flag in bit 62 alone. Both must survive,
    // which needs all 64 bits to be carried through unchanged.
    o.AddDateTime("d", (1ull << 62) | 638000000000000000ull);
    o.AddString("text", longText);
    // 14 characters but 20 bytes in UTF-8. The length prefix counts bytes, so counting characters
    // would cut the text short.
    o.AddString("unicode", "Brezhoneg \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC");
    const ReadResult read = Read(Write(o, "L"));
    ASSERT_TRUE(read.graph) << read.error.ToString();
    const ObjectReader r(*read.graph, read.graph->Root());
    EXPECT_EQ(ObjectReader::Int32(*r.Find("i")), -123456);
    EXPECT_EQ(ObjectReader::Int64(*r.Find("l")), -9000000000LL);
    EXPECT_EQ(ObjectReader::Boolean(*r.Find("t")), true);
    EXPECT_EQ(ObjectReader::Single(*r.Find("s")), -0.5f);
    EXPECT_EQ(ObjectReader::DateTime(*r.Find("d")), (1ull << 62) | 638000000000000000ull);
    EXPECT_EQ(r.String(*r.Find("text")), longText);
    EXPECT_EQ(r.String(*r.Find("unicode")), "Brezhoneg \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC");
    // A value of another type answers none.
    EXPECT_EQ(ObjectReader::Int32(*r.Find("l")), std::nullopt);
    EXPECT_EQ(r.String(*r.Find("i")), std::nullopt);
}

}  // namespace
}  // namespace Kel::Nrbf
