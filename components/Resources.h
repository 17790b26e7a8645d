#pragma once

// The files built into the program: its form files and pictures.

#include <cstdint>
#include <string>
#include <vector>

// Throws PropertyError when there is no built-in file of that name.
std::vector<std::uint8_t> readBuiltInResource(const std::string& name);
