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
