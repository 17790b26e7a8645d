/*
 * Reads two stored BMP files from RESOURCES_DIR and checks them both as raw bytes and through
 * readBmp. The raw bytes give the size, the depth and one corner pixel, so the reader is held
 * against the file and not against itself. The pixels are checked too: the plot is blank white,
 * the source colourful.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "BmpReader.h"
#include "TCanvas.h"

namespace {

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> readResource(const char* name) {
    std::ifstream file(std::filesystem::path(RESOURCES_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

struct StoredPicture {
    const char* file;
    std::int32_t width, height;
    std::size_t bytes;
};

void PrintTo(const StoredPicture& picture, std::ostream* out) {
    *out << picture.file << ", " << picture.width << " x " << picture.height << " in "
         << picture.bytes << " bytes";
}

class Stored : public testing::TestWithParam<StoredPicture> {};

TEST_P(Stored, HasItsSizeAndDepth) {
    const auto [name, width, height, size] = GetParam();
    const auto file = readResource(name);
    // Stops here on a short or missing file, so that byte 28 exists when it is read.
    ASSERT_EQ(file.size(), size);
    EXPECT_EQ(file[28], 24) << "bits per pixel";
    const auto bitmap = readBmp(file);
    EXPECT_EQ(bitmap->Width(), width);
    EXPECT_EQ(bitmap->Height(), height);
}

// Rows are padded to 4 bytes: 183 pixels take 549, stored as 552, and 552 × 179 + 54 = 98862.
INSTANTIATE_TEST_SUITE_P(Pictures, Stored,
                         testing::Values(StoredPicture{"source.bmp", 183, 179, 98862},
                                         StoredPicture{"plot.bmp", 335, 580, 584694}),
                         [](const auto& info) { return info.index == 0 ? "source" : "plot"; });

TEST(StoredPlot, IsWhiteInEveryPixel) {
    const auto plot = readBmp(readResource("plot.bmp"));
    for (std::int32_t y = 0; y < plot->Height(); ++y) {
        for (auto byte : plot->Row(y)) {
            ASSERT_EQ(byte, 255) << "row " << y;
        }
    }
}

TEST(StoredSource, IsInColourAndItsBottomRowIsReadable) {
    const auto file = readResource("source.bmp");
    const auto source = readBmp(file);
    TCanvas& canvas = source->Canvas();
    // The file stores its bottom row first, right after the 54 bytes of headers.
    EXPECT_EQ(canvas.GetPixel(0, 178), packColor(file[56], file[55], file[54]));

    int colourful = 0;
    for (std::int32_t y = 0; y < source->Height(); ++y) {
        for (std::int32_t x = 0; x < source->Width(); ++x) {
            const TColor c = canvas.GetPixel(x, y);
            // Grey has equal red and blue and adds 0; a pixel whose two differ by more than 64
            // adds 1.
            colourful += std::abs(redOf(c) - blueOf(c)) > 64;
        }
    }
    EXPECT_GT(colourful, 1000) << "the source picture should be a colour photograph";
}

}  // namespace
