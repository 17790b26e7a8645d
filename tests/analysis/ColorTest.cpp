/*
 * Pins down how a colour is packed into one number and read back: red in the lowest byte, green in
 * the next, blue in the third. One table drives both directions, so a packer and readers that
 * shared a wrong order would still fail against its fixed numbers. A last test covers values whose
 * top byte is set.
 */
#include <gtest/gtest.h>

#include <iomanip>

#include "TColor.h"

namespace {

struct Packing {
    std::uint8_t red, green, blue;
    TColor packed;
};

// Casts the channels to int because a std::uint8_t is streamed as a character.
void PrintTo(const Packing& packing, std::ostream* out) {
    *out << "red " << int(packing.red) << ", green " << int(packing.green) << ", blue "
         << int(packing.blue) << " as 0x" << std::hex << std::setw(6) << std::setfill('0')
         << packing.packed << std::dec;
}

class ColorPacking : public testing::TestWithParam<Packing> {};

TEST_P(ColorPacking, PacksRedLowAndReadsEachChannelBack) {
    const Packing& c = GetParam();
    EXPECT_EQ(packColor(c.red, c.green, c.blue), c.packed);
    EXPECT_EQ(redOf(c.packed), c.red);
    EXPECT_EQ(greenOf(c.packed), c.green);
    EXPECT_EQ(blueOf(c.packed), c.blue);
}

// 857083 is 0x0D13FB, so red is 0xFB = 251, green 0x13 = 19 and blue 0x0D = 13.
INSTANTIATE_TEST_SUITE_P(BarColorsAndExtremes, ColorPacking,
                         testing::Values(Packing{200, 10, 10, 0x000A0AC8},
                                         Packing{10, 10, 200, 0x00C80A0A},
                                         Packing{10, 200, 10, 0x000AC80A},
                                         Packing{251, 19, 13, 857083},
                                         Packing{0, 128, 255, 16744448}, Packing{0, 0, 0, 0},
                                         Packing{255, 255, 255, 0x00FFFFFF}),
                         [](const auto& info) {
                             return "rgb_" + std::to_string(info.param.red) + "_" +
                                    std::to_string(info.param.green) + "_" +
                                    std::to_string(info.param.blue);
                         });

// 0xAB123456 keeps 0x56 as its red; the 0xAB belongs to no channel.
TEST(Color, ChannelReadsMaskTheTopByteAway) {
    EXPECT_EQ(redOf(clInvalid), 255);
    EXPECT_EQ(greenOf(clInvalid), 255);
    EXPECT_EQ(blueOf(clInvalid), 255);
    EXPECT_EQ(redOf(0xAB123456), 0x56);
}

}  // namespace
