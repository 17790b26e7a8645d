#pragma once

// The files the build puts into the web program, each under its bare name. The build generates
// their definition from the files themselves.

#include <cstdint>
#include <span>

struct BuiltInFile {
    const char* name;
    std::span<const std::uint8_t> bytes;
};

std::span<const BuiltInFile> builtInFiles();
