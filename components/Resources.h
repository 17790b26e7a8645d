#pragma once

// The files built into the program: its form files and pictures, read where they lie in the
// program's image rather than copied out. Each back end reads them as its toolkit keeps them (see
// components/README.md).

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

// Tells the back end that the program is done with the bytes of a built-in file, as it is with a
// form and its pictures once they are read: the pages they lie on may leave the program's memory,
// to be read from the program's file again should the bytes be read again.
void releaseBuiltInResource(std::span<const std::uint8_t> bytes);
