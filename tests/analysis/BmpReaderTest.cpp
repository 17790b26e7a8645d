/*
 * Feeds BMP files built in memory to readBmp and checks both outcomes. A good file must give its
 * pixels back with the top row first; a bad one must end in a BmpError that contains a given
 * phrase. Bad files start as BmpFixture's bytes, made with an unsuitable field or cut and
 * overwritten afterwards by the small helpers, and each reaches the one shared test as a
 * parameter.
 */
#include <gtest/gtest.h>

#include "BmpFixture.h"
#include "BmpReader.h"
#include "TCanvas.h"

namespace {

TEST(BmpReader, ReadsPixelsTopRowFirstAcrossRowPadding) {
    // Width 3 makes 9 bytes of pixels per row, padded to 12: a reader that ignores the padding
    // shifts every row after the first.
    const std::vector<TColor> pixels = {0x000000FF, 0x0000FF00, 0x00FF0000,
                                        0x00123456, 0x00ABCDEF, 0x00FFFFFF};
    auto bitmap = readBmp(BmpFixture{.width = 3, .height = 2, .pixels = pixels}.bytes());
    ASSERT_EQ(bitmap->Width(), 3);
    ASSERT_EQ(bitmap->Height(), 2);
    // Index i runs along the top row and then the one below: pixel 4 is column 1 of row 1 and must
    // be 0x00ABCDEF.
    for (std::int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(bitmap->Canvas().GetPixel(i % 3, i / 3), pixels[i]) << "pixel " << i;
    }
}

// The name becomes the end of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct Refusal {
    const char* name;
    std::vector<std::uint8_t> file;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Refusal.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name << " (" << refusal.file.size() << " bytes), refused with \""
         << refusal.message << '"';
}

// `by` must not exceed the file's size: the unsigned subtraction would wrap round to a huge size.
std::vector<std::uint8_t> truncated(std::vector<std::uint8_t> file, std::size_t by) {
    file.resize(file.size() - by);
    return file;
}

std::vector<std::uint8_t> withSignature(std::vector<std::uint8_t> file, char first, char second) {
    file[0] = std::uint8_t(first);
    file[1] = std::uint8_t(second);
    return file;
}

// Claims a size the file's pixel data does not have.
std::vector<std::uint8_t> withSize(std::vector<std::uint8_t> file, std::int32_t width,
                                   std::int32_t height) {
    // Both fields are little-endian, the width from byte 18 and the height from byte 22: 100000,
    // or 0x000186A0, goes in as A0 86 01 00. Going through unsigned turns -1 into four bytes of
    // FF.
    for (int i = 0; i < 4; ++i) {
        file[18 + i] = std::uint8_t(std::uint32_t(width) >> (8 * i));
        file[22 + i] = std::uint8_t(std::uint32_t(height) >> (8 * i));
    }
    return file;
}

// Only the lowest byte of the four-byte offset is replaced; the other three stay as the fixture
// wrote them.
std::vector<std::uint8_t> withPixelOffset(std::vector<std::uint8_t> file, std::uint8_t offset) {
    file[10] = offset;
    return file;
}

class BmpRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(BmpRefusal, SaysWhatIsWrong) {
    try {
        readBmp(GetParam().file);
        FAIL() << "file was accepted";
    } catch (const BmpError& error) {
        // A fragment is enough here, so the wording around it may change without failing the test.
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
}

// The size bound is met from both sides: 2^14 by 2^14 is exactly 2^28 = 268435456 pixels, while
// 2^28 + 1 by 1 is one too many.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, BmpRefusal,
    testing::Values(
        Refusal{"Empty", {}, "shorter than a BMP header"},
        Refusal{"HeaderCut", truncated(BmpFixture{}.bytes(), 10), "shorter than a BMP header"},
        Refusal{"Signature", withSignature(BmpFixture{}.bytes(), 'P', 'N'), "not a BMP file"},
        Refusal{"CoreHeader", BmpFixture{.infoSize = 12}.bytes(), "information header of 12"},
        Refusal{"V5Header", BmpFixture{.infoSize = 124}.bytes(), "information header of 124"},
        Refusal{"Planes", BmpFixture{.planes = 2}.bytes(), "2 colour planes"},
        Refusal{"Palette", BmpFixture{.bitsPerPixel = 8}.bytes(), "8 bits per pixel"},
        Refusal{"Alpha", BmpFixture{.bitsPerPixel = 32}.bytes(), "32 bits per pixel"},
        Refusal{"Rle", BmpFixture{.compression = 1}.bytes(), "compressed pixel data (method 1)"},
        Refusal{"TopDown", BmpFixture{.height = -2}.bytes(),
                "picture size 1 x -2 stores its rows top-down (a negative height); only bottom-up "
                "rows are supported"},
        // A picture of no width or no height was once refused as if its rows ran top-down.
        Refusal{"ZeroWidth", BmpFixture{.width = 0}.bytes(),
                "picture size 0 x 1 holds no pixels: its width is 0"},
        Refusal{"ZeroHeight", BmpFixture{.height = 0}.bytes(),
                "picture size 1 x 0 holds no pixels: its height is 0"},
        Refusal{"ZeroBoth", BmpFixture{.width = 0, .height = 0}.bytes(),
                "picture size 0 x 0 holds no pixels: its width and height are 0"},
        Refusal{"Absurd", withSize(BmpFixture{}.bytes(), 100000, 100000), "is larger than"},
        // The largest picture is taken as far as its size and then found short of its pixels; one
        // pixel more is refused for its size.
        Refusal{"LargestSizeTaken", withSize(BmpFixture{}.bytes(), 1 << 14, 1 << 14), "truncated"},
        Refusal{"OnePixelPastTheLargest", withSize(BmpFixture{}.bytes(), (1 << 28) + 1, 1),
                "is larger than 268435456 pixels"},
        Refusal{"NegativeWidth", withSize(BmpFixture{}.bytes(), -1, 1),
                "picture size -1 x 1 has a negative width"},
        Refusal{"HugeRowsClaimed", withSize(BmpFixture{}.bytes(), 1, 5000), "truncated"},
        Refusal{"PixelsCut", truncated(BmpFixture{.width = 3, .height = 2}.bytes(), 1),
                "truncated"},
        Refusal{"OffsetPastEnd", withPixelOffset(BmpFixture{}.bytes(), 250), "truncated"},
        Refusal{"OffsetInHeader", withPixelOffset(BmpFixture{}.bytes(), 20), "inside the headers"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
