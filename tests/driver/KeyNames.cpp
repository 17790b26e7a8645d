// Turns key names into X key symbols.

#include "KeyNames.h"

#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// The X key symbol of a key named as xdotool names it: a letter, a digit or one of the keys below.
std::uint32_t keySymbol(const std::string& name) {
    static const std::map<std::string, std::uint32_t> named{
        {"ctrl", 0xffe3},   {"shift", 0xffe1},  {"space", 0x20},       {"Tab", 0xff09},
        {"Return", 0xff0d}, {"Escape", 0xff1b}, {"BackSpace", 0xff08}, {"Insert", 0xff63},
        {"Home", 0xff50},   {"Left", 0xff51},   {"Up", 0xff52},        {"Right", 0xff53},
        {"Down", 0xff54}};
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        return std::uint32_t(name[0]);
    }
    const auto found = named.find(name);
    if (found == named.end()) {
        throw std::runtime_error("no key is named " + name);
    }
    return found->second;
}

}  // namespace

std::vector<std::uint32_t> chord(const std::string& keys) {
    std::vector<std::uint32_t> symbols;
    std::istringstream words(keys);
    for (std::string name; std::getline(words, name, '+');) {
        symbols.push_back(keySymbol(name));
    }
    return symbols;
}

// clang-format off
const std::vector<std::string> kStormKeys{
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "Tab", "shift+Tab", "Escape", "Return", "space", "BackSpace",
    "ctrl+v", "ctrl+c", "ctrl+x", "ctrl+a", "ctrl+z", "shift+Insert",
    "Left", "Right", "Up", "Down"};
// clang-format on
