/*
 * Runs form texts through parseFormFile and checks the tree of objects, properties and line
 * numbers it returns, or the exact FormError it throws. Accepted texts cover each kind of value, a
 * UTF-8 byte-order mark and the deepest nesting allowed. Refused ones are parameters of a single
 * test, some written out and others made by the helpers for UTF-16 and nested text.
 */
#include <gtest/gtest.h>

#include "FormError.h"
#include "FormFile.h"

namespace {

TEST(FormFile, ReadsNestedObjectsAndEveryKindOfValue) {
    const FormObject root = parseFormFile(R"(object Form1: TForm1
  Left = -18
  Caption = 'It''s a form'
  Color = clBtnFace
  Font.Style = [fsBold, fsItalic]
  Empty = []
  object Memo2: TMemo
    Lines.Strings = (
      ''
      'second')
  end
end
)",
                                          "test.dfm");
    EXPECT_EQ(root.name, "Form1");
    EXPECT_EQ(root.className, "TForm1");
    // The count is asserted, not just expected, because the checks below index into the list.
    // Memo2 is not among the five: nested objects go to children.
    ASSERT_EQ(root.properties.size(), 5u);

    EXPECT_EQ(root.properties[0].name, "Left");
    EXPECT_EQ(root.properties[0].value.kind, FormValue::Kind::Integer);
    EXPECT_EQ(root.properties[0].value.integer, -18);
    EXPECT_EQ(root.properties[0].line, 2);

    EXPECT_EQ(root.properties[1].value.kind, FormValue::Kind::String);
    // A doubled quote inside a string stands for one quote.
    EXPECT_EQ(root.properties[1].value.text, "It's a form");
    EXPECT_EQ(root.properties[2].value.kind, FormValue::Kind::Identifier);
    EXPECT_EQ(root.properties[2].value.text, "clBtnFace");
    EXPECT_EQ(root.properties[3].name, "Font.Style");
    EXPECT_EQ(root.properties[3].value.items, (std::vector<std::string>{"fsBold", "fsItalic"}));
    // Empty brackets still make a Set, one without items.
    EXPECT_EQ(root.properties[4].value.kind, FormValue::Kind::Set);
    EXPECT_TRUE(root.properties[4].value.items.empty());

    ASSERT_EQ(root.children.size(), 1u);
    const FormObject& memo = root.children[0];
    EXPECT_EQ(memo.name, "Memo2");
    EXPECT_EQ(memo.line, 7);
    ASSERT_EQ(memo.properties.size(), 1u);
    EXPECT_EQ(memo.properties[0].value.kind, FormValue::Kind::Strings);
    // The empty first string is kept as an item of its own.
    EXPECT_EQ(memo.properties[0].value.items, (std::vector<std::string>{"", "second"}));
}

// Editors save UTF-8 with a byte-order mark; it changes neither the text nor its line numbers.
TEST(FormFile, ReadsUtf8AfterAByteOrderMark) {
    // A hex escape takes in every hex digit that follows it. These end where they should only
    // because `o` and `n` are not hex digits; a letter from a to f there would need the literal
    // split.
    const FormObject root = parseFormFile(
        "\xEF\xBB\xBFobject Form1: TForm1\n  Caption = 'Gr\xC3\xBCn'\nend\n", "bom.dfm");
    EXPECT_EQ(root.name, "Form1");
    ASSERT_EQ(root.properties.size(), 1u);
    EXPECT_EQ(root.properties[0].value.text, "Gr\xC3\xBCn");
    EXPECT_EQ(root.properties[0].line, 2);
    try {
        parseFormFile("\xEF\xBB\xBFobject A: T\n  Left 5\nend", "bom.dfm");
        FAIL() << "text was accepted";
    } catch (const FormError& error) {
        EXPECT_STREQ(error.what(), "bom.dfm:2: expected '='");
    }
}

// `ascii` as UTF-16 in either byte order, with or without its byte-order mark.
std::string utf16(std::string_view ascii, bool bigEndian, bool mark) {
    std::string text = !mark ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Each character gets a zero byte beside it, which is right for ASCII only: `o` becomes 6F 00
    // in little-endian order and 00 6F in big-endian. The braces build the string from two
    // characters, so the zero is kept where a C string would end at it.
    for (const char c : ascii) {
        text += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return text;
}

// The message is the whole text of the error, file name and line included, not a fragment of it.
struct BadText {
    const char* name;
    std::string text;
    const char* message;
};

// The text itself is left out, as the longest one here runs to 1.6 million bytes.
void PrintTo(const BadText& bad, std::ostream* out) {
    *out << bad.name << ", refused with \"" << bad.message << '"';
}

// Objects nested `depth` deep, each holding the next.
std::string nested(int depth) {
    // Each object opens on a line of its own, so the object at depth n stands on line n and a
    // refusal's line number tells the depth reached.
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "object A: T\n";
    }
    for (int i = 0; i < depth; ++i) {
        text += "end\n";
    }
    return text;
}

// A suite apart from FormFile, since GoogleTest wants all tests of one suite to share a fixture
// class.
class FormFileRefusal : public testing::TestWithParam<BadText> {};

TEST(FormFile, ReadsObjectsNestedToTheBound) {
    FormObject object = parseFormFile(nested(16), "deep.dfm");
    int depth = 1;
    // The root counts as depth 1, so 16 levels take 15 steps down.
    for (; !object.children.empty(); ++depth) {
        // The child lives inside the object being assigned to, so it is copied out first;
        // assigning it directly could destroy it while it is still being read.
        object = FormObject(object.children.front());
    }
    EXPECT_EQ(depth, 16);
}

TEST_P(FormFileRefusal, NamesTheFileAndLine) {
    try {
        parseFormFile(GetParam().text, "bad.dfm");
        FAIL() << "text was accepted";
    } catch (const FormError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BadTexts, FormFileRefusal,
    testing::Values(
        BadText{"Empty", "", "bad.dfm:1: expected 'object'"},
        BadText{"NoEnd", "object A: TForm1\n  Left = 1\n", "bad.dfm:3: missing 'end' of A"},
        BadText{"NoColon", "object A TForm1\nend", "bad.dfm:1: expected ':'"},
        BadText{"NoValue", "object A: T\n  Left =\nend", "bad.dfm:3: expected a value"},
        BadText{"NoEquals", "object A: T\n  Left 5\nend", "bad.dfm:2: expected '='"},
        BadText{"OpenString", "object A: T\n  Caption = 'Start\nend",
                "bad.dfm:2: string is not closed on its line"},
        BadText{"BadNumber", "object A: T\n  Left = 12px\nend",
                "bad.dfm:2: expected a whole number"},
        BadText{"HugeNumber", "object A: T\n  Left = 99999999999999999999\nend",
                "bad.dfm:2: expected a whole number"},
        BadText{"OpenSet", "object A: T\n  Style = [a,\nend", "bad.dfm:3: expected ']'"},
        BadText{"ListOfNumbers", "object A: T\n  Lines = (1)\nend",
                "bad.dfm:2: expected a string or ')' in the list"},
        BadText{"Trailing", "object A: T\nend\nend", "bad.dfm:3: text after the last 'end'"},
        // Nesting without a bound ran out of stack some thousands deep.
        BadText{"TooDeep", nested(17), "bad.dfm:17: objects are nested more than 16 deep"},
        BadText{"FarTooDeep", nested(100000), "bad.dfm:17: objects are nested more than 16 deep"},
        // UTF-16 was refused as text that does not start with 'object'.
        BadText{"Utf16LittleEndian", utf16("object A: T\nend\n", false, true),
                "bad.dfm:1: the file is UTF-16, little-endian, with a byte-order mark; a form file "
                "is read as UTF-8"},
        BadText{"Utf16BigEndian", utf16("object A: T\nend\n", true, true),
                "bad.dfm:1: the file is UTF-16, big-endian, with a byte-order mark; a form file is "
                "read as UTF-8"},
        BadText{"Utf16LittleEndianUnmarked", utf16("object A: T\nend\n", false, false),
                "bad.dfm:1: the file is UTF-16, little-endian; a form file is read as UTF-8"},
        BadText{"Utf16BigEndianUnmarked", utf16("object A: T\nend\n", true, false),
                "bad.dfm:1: the file is UTF-16, big-endian; a form file is read as UTF-8"},
        // A byte-order mark is taken once, at the start; a second is text.
        BadText{"Utf8MarkTwice", "\xEF\xBB\xBF\xEF\xBB\xBFobject A: T\nend\n",
                "bad.dfm:1: expected 'object'"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
