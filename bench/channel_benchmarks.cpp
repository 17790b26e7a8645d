#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "BarPlot.h"
#include "BmpFixture.h"
#include "ChannelAnalysis.h"
#include "ChannelHistogram.h"
#include "TBitmap.h"
#include "TCanvas.h"
#include "TPicture.h"

#ifdef HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr std::int32_t kSourceWidth = 183;
constexpr std::int32_t kSourceHeight = 179;
constexpr std::int32_t kPlotWidth = 335;
constexpr std::int32_t kPlotHeight = 580;

std::vector<std::uint8_t> randomBytes(std::size_t count) {
    std::mt19937 generator(20240601);
    std::vector<std::uint8_t> bytes(count);
    for (auto& byte : bytes) {
        byte = std::uint8_t(generator());
    }
    return bytes;
}

std::size_t byteCount(std::int32_t width, std::int32_t height) {
    return std::size_t(width) * std::size_t(height) * TBitmap::kBytesPerPixel;
}

// Made once per size and shared, so every benchmark of a size reads the very same bytes and the
// 48 MiB picture is not rebuilt for each of them.
const TBitmap& randomPicture(std::int32_t width, std::int32_t height) {
    static std::map<std::pair<std::int32_t, std::int32_t>, TBitmap> pictures;
    return pictures
        .try_emplace({width, height}, width, height, randomBytes(byteCount(width, height)))
        .first->second;
}

const std::uint8_t* bytesOf(const TBitmap& picture) {
    return picture.Row(0).data();
}

void pictureSizes(benchmark::internal::Benchmark* b) {
    b->Args({183, 179})->Args({1920, 1080})->Args({4096, 4096});
}

void BM_CountChannels(benchmark::State& state) {
    const auto width = std::int32_t(state.range(0));
    const auto height = std::int32_t(state.range(1));
    const TBitmap& picture = randomPicture(width, height);
    for (auto _ : state) {
        ChannelHistograms histograms = countChannels(picture, width, height);
        benchmark::DoNotOptimize(histograms);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(byteCount(width, height)));
}
BENCHMARK(BM_CountChannels)->Apply(pictureSizes);

#ifdef HAVE_OPENCV
void BM_CalcHist(benchmark::State& state) {
    const auto width = std::int32_t(state.range(0));
    const auto height = std::int32_t(state.range(1));
    const TBitmap& picture = randomPicture(width, height);
    // The counting runs on one core, so OpenCV gets one too.
    cv::setNumThreads(1);
    // cv::Mat wants a mutable pointer even to wrap bytes it will only read.
    // Channels 0 to 2 of each four bytes are counted; the fourth holds no colour.
    const cv::Mat image(height, width, CV_8UC4, const_cast<std::uint8_t*>(bytesOf(picture)));
    const int bins = 256;
    const float range[] = {0, 256};
    const float* ranges[] = {range};
    cv::Mat histograms[3];

    // A race between two counts is only worth timing if they count the same thing.
    const ChannelHistograms expected = countChannels(picture, width, height);
    const ChannelHistogram* byChannel[] = {&expected.blue, &expected.green, &expected.red};
    for (int channel = 0; channel < 3; ++channel) {
        cv::calcHist(&image, 1, &channel, cv::Mat(), histograms[channel], 1, &bins, ranges);
        for (int value = 0; value < bins; ++value) {
            if (histograms[channel].at<float>(value) != float((*byChannel[channel])[value])) {
                state.SkipWithError("calcHist and countChannels disagree");
                return;
            }
        }
    }

    for (auto _ : state) {
        for (int channel = 0; channel < 3; ++channel) {
            cv::calcHist(&image, 1, &channel, cv::Mat(), histograms[channel], 1, &bins, ranges);
            benchmark::DoNotOptimize(histograms[channel].data);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(byteCount(width, height)));
}
BENCHMARK(BM_CalcHist)->Apply(pictureSizes);
#endif

// The floor: moving the bytes without looking at them.
void BM_Memcpy(benchmark::State& state) {
    const auto width = std::int32_t(state.range(0));
    const auto height = std::int32_t(state.range(1));
    const TBitmap& picture = randomPicture(width, height);
    std::vector<std::uint8_t> copy(byteCount(width, height));
    for (auto _ : state) {
        std::memcpy(copy.data(), bytesOf(picture), copy.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(copy.size()));
}
BENCHMARK(BM_Memcpy)->Apply(pictureSizes);

std::unique_ptr<TBitmap> whitePlot() {
    return std::make_unique<TBitmap>(
        kPlotWidth, kPlotHeight,
        std::vector<std::uint8_t>(byteCount(kPlotWidth, kPlotHeight), 0xFF));
}

// Every bin at or over the baseline makes every bar full height: the most a plot can cost.
constexpr std::int64_t kBarPixels = 256 * (kBaseline + 1);

void BM_DrawBars(benchmark::State& state) {
    const std::unique_ptr<TBitmap> plots[] = {whitePlot(), whitePlot(), whitePlot()};
    ChannelHistogram full;
    full.fill(kBaseline);
    for (auto _ : state) {
        for (const auto& plot : plots) {
            drawBars(full, plot->Canvas(), clLime);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBarPixels * 3);
    state.SetBytesProcessed(state.iterations() * kBarPixels * 3 * TBitmap::kBytesPerPixel);
}
BENCHMARK(BM_DrawBars);

// The cheapest way to write every byte of the three plots, bars or not.
void BM_MemsetPlots(benchmark::State& state) {
    const std::unique_ptr<TBitmap> plots[] = {whitePlot(), whitePlot(), whitePlot()};
    const std::size_t size = byteCount(kPlotWidth, kPlotHeight);
    for (auto _ : state) {
        for (const auto& plot : plots) {
            std::memset(plot->Row(0).data(), 0xFF, size);
            benchmark::DoNotOptimize(plot->Row(0).data());
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(size) * 3);
}
BENCHMARK(BM_MemsetPlots);

// The program's pictures arrive as BMP files; building them here sends the analysis through the
// same loading path as the real thing.
std::vector<std::uint8_t> randomBmp(std::int32_t width, std::int32_t height) {
    const std::vector<std::uint8_t> bgr = randomBytes(byteCount(width, height));
    std::vector<TColor> pixels;
    for (std::size_t i = 0; i < bgr.size(); i += TBitmap::kBytesPerPixel) {
        pixels.push_back(packColor(bgr[i + 2], bgr[i + 1], bgr[i]));
    }
    return BmpFixture{.width = width, .height = height, .pixels = pixels}.bytes();
}

// Presses Start again and again on `source` with three plots loaded from `plotBmp`.
void timePresses(benchmark::State& state, std::span<const std::uint8_t> sourceBmp,
                 std::span<const std::uint8_t> plotBmp) {
    TPicture source;
    source.LoadFromBmp(sourceBmp);
    TPicture plots[3];
    std::int64_t notices = 0;
    for (TPicture& plot : plots) {
        plot.LoadFromBmp(plotBmp);
        plot.OnChange = [&notices] { ++notices; };
    }
    for (auto _ : state) {
        analyseChannels(source.Width(), source.Height(), source, plots[0], plots[1], plots[2]);
        benchmark::ClobberMemory();
        // The window repaints after every press; without this only the first analysis would
        // notify. Three stores, nothing next to the analysis itself.
        for (TPicture& plot : plots) {
            plot.Bitmap().SetModified(false);
        }
    }
    state.counters["notices"] =
        benchmark::Counter(double(notices), benchmark::Counter::kAvgIterations);
    // How many bar pixels are drawn depends on the counts, so bytes here are those of the picture
    // analysed, and items are presses of the button.
    state.SetBytesProcessed(state.iterations() *
                            std::int64_t(byteCount(source.Width(), source.Height())));
    state.SetItemsProcessed(state.iterations());
}

void BM_AnalyseChannels(benchmark::State& state) {
    const std::vector<std::uint8_t> white =
        BmpFixture{.width = kPlotWidth,
                   .height = kPlotHeight,
                   .pixels = std::vector<TColor>(std::size_t(kPlotWidth) * kPlotHeight, clWhite)}
            .bytes();
    timePresses(state, randomBmp(kSourceWidth, kSourceHeight), white);
}
BENCHMARK(BM_AnalyseChannels);

std::vector<std::uint8_t> readResource(const char* name) {
    std::ifstream file(std::filesystem::path(RESOURCES_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The press as the program makes it: a photograph's counts are far from even, so its bars are of
// every height, some of them full.
void BM_AnalyseStoredPictures(benchmark::State& state) {
    timePresses(state, readResource("source.bmp"), readResource("plot.bmp"));
}
BENCHMARK(BM_AnalyseStoredPictures);

}  // namespace
