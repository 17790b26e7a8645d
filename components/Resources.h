#pragma once

// The files built into the program: its form files and pictures, read where they lie in the
// program's image rather than copied out. Each back end reads them as its toolkit keeps them (see
// Backend.h).

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ResourceError when there is no built-in file of that name.
std::span<const std::uint8_t> readBuiltInResource(const std::string& name);
