#pragma once

// The files the build puts into the web program, each under its bare name. The build generates
// their definition from the files themselves; pictures are stored gzipped, as the browser inflates
// them once before the program starts (BuiltInFiles.js), so that the page carries few bytes more
// than it shows.

#include <cstdint>
#include <span>

struct BuiltInFile {
    const char* name;
    std::span<const std::uint8_t> stored;
    bool gzipped = false;
};

std::span<const BuiltInFile> builtInFiles();
