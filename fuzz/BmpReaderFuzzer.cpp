// Arbitrary bytes as a BMP file: the reader either builds a picture or refuses the file with a
// BmpError. Anything else, an escaping exception or a fault the sanitizers see, is a bug.

#include <cstddef>
#include <cstdint>
#include <span>

#include "BmpReader.h"
#include "ChannelHistogram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto bitmap = readBmp(std::span(data, size));
        // Every pixel of a picture that was read is there to be read.
        countChannels(*bitmap, bitmap->Width(), bitmap->Height());
    } catch (const BmpError&) {
    }
    return 0;
}
