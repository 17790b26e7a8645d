#include "BuiltInFiles.h"
#include "Resources.h"

std::span<const std::uint8_t> readBuiltInResource(const std::string& name) {
    for (const BuiltInFile& file : builtInFiles()) {
        if (name == file.name) {
            return file.bytes;
        }
    }
    throw ResourceError("no file '" + name + "' is built into the program");
}

// A WebAssembly program's memory only grows, and the files are part of it from the start.
void releaseBuiltInResource(std::span<const std::uint8_t>) {}
