#pragma once

// Keys named as xdotool names them, as the window driver's steps name them, and the keys a person
// types at random.

#include <cstdint>
#include <string>
#include <vector>

// The X key symbols of the keys of a chord such as ctrl+v, named by a letter, a digit or one of a
// few named keys; throws std::runtime_error for any other name.
std::vector<std::uint32_t> chord(const std::string& keys);

// What a person types into the window at random: letters, moving and deleting, and the keys that
// copy, cut, paste, undo and move the focus.
extern const std::vector<std::string> kStormKeys;
