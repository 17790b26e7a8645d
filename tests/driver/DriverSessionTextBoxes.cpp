// The steps about the text boxes: their colours, a long paste, what a probe of the window prints
// of them, and a storm of keys and clicks at random, which the program must live through.

#include <QColor>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <set>
#include <stdexcept>

#include "DriverSession.h"
#include "KeyNames.h"
#include "ShellCommand.h"

using namespace std::chrono_literals;

// The border is two screen pixels wide on every screen.
void DriverSession::filled(const std::string& control) {
    const Rect place = shown().control(control);
    const Rect inside{client_.x + place.x + 2, client_.y + place.y + 2, place.width - 4,
                      place.height - 4};
    const QColor color = fixedColor(form_.control(control).text("Color"));
    if (!color.isValid()) {
        throw std::runtime_error(control + " stores no fixed colour");
    }
    const std::uint32_t want = color.rgb() & 0xffffff;
    std::ptrdiff_t differing = 0;
    const bool filled = driver_.waitUntil(
        [&] {
            const WindowDriver::Picture pixels = driver_.capture({inside});
            differing = pixels.empty() ? 1
                                       : std::count_if(pixels.begin(), pixels.end(),
                                                       [&](auto p) { return p != want; });
            return differing == 0;
        },
        10s);
    if (!filled) {
        save(control + "-unfilled", client_);
        throw std::runtime_error(control + " is not its stored colour in " +
                                 std::to_string(differing) + " pixels inside its border; see " +
                                 shot(control + "-unfilled"));
    }
}

// How many colours the inside of the text box, past its frame and margin, shows in its top
// `height` form pixels.
std::size_t DriverSession::colorsInTop(const std::string& control, int height) {
    const Rect place = shown().control(control);
    const int margin = scale_.toScreen(4);
    const WindowDriver::Picture pixels =
        driver_.capture({{client_.x + place.x + margin, client_.y + place.y + margin,
                          place.width - 2 * margin, scale_.toScreen(height)}});
    return std::set<std::uint32_t>(pixels.begin(), pixels.end()).size();
}

void DriverSession::pasteCheck(const std::string& control, const std::string& name) {
    const int height = form_.control(control).integer("Height");
    std::size_t top = 0, whole = 0;
    const bool shown = driver_.waitUntil(
        [&] {
            top = colorsInTop(control, height / 3);
            whole = colorsInTop(control, height - 8);
            return top == 1 && whole > 1;
        },
        5s);
    if (!shown) {
        save(name, client_);
        throw std::runtime_error("the pasted end is out of sight in " + control +
                                 ": the top third of its inside " + "shows " + std::to_string(top) +
                                 " colours, not 1, or the whole of it " + std::to_string(whole) +
                                 ", not more; see " + shot(name));
    }
}

void DriverSession::prints(const std::string& command, const std::string& file) {
    std::ifstream expected(file, std::ios::binary);
    const std::string want{std::istreambuf_iterator<char>(expected), {}};
    if (!expected) {
        throw std::runtime_error("cannot read " + file);
    }
    std::string got;
    const bool printed = driver_.waitUntil(
        [&] {
            got = shellOutput(command);
            return got == want;
        },
        20s);
    if (!printed) {
        const auto differs = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
        const long line = std::count(got.begin(), differs.first, '\n') + 1;
        // A long text is told by its length alone.
        throw std::runtime_error("it printed " + std::to_string(got.size()) +
                                 " characters, not the " + std::to_string(want.size()) + " that " +
                                 file + " holds, first differing in line " + std::to_string(line) +
                                 (got.size() < 1000 ? ":\n" + got : std::string()));
    }
}

// Each action is drawn from the sequence alone, so that a seed repeats a run; the program is
// left to take in each for a few milliseconds and looked at after it.
void DriverSession::storm(unsigned seed, int count) {
    // The content as far as the client area shows it.
    const Rect area = onWindow(shown().content());
    std::mt19937 random(seed);
    int keys = 0, clicks = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        // A program that ended takes its window with it, which the next action may find first.
        const auto ended = [&] {
            return std::runtime_error("the program ended in the storm of seed " +
                                      std::to_string(seed) + ", after " + std::to_string(i) +
                                      " keys and clicks");
        };
        try {
            if (random() % 8 == 0) {
                const int x = area.x + int(random() % unsigned(area.width));
                const int y = area.y + int(random() % unsigned(area.height));
                driver_.pointerTo(x, y);
                driver_.click(random() % 4 ? 1 : 2);
                ++clicks;
            } else {
                driver_.press(chord(kStormKeys[random() % kStormKeys.size()]));
                ++keys;
            }
            driver_.waitUntil([] { return false; }, 4ms);
        } catch (const std::runtime_error&) {
            if (!driver_.running()) {
                throw ended();
            }
            throw;
        }
        if (!driver_.running()) {
            throw ended();
        }
    }
    driver_.waitSettled();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::steady_clock::now() - started);
    std::cout << "The storm of seed " << seed << " sent " << keys << " keys and " << clicks
              << " clicks in " << seconds.count() << " s." << std::endl;
}
