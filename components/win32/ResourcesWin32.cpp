#include <windows.h>

#include "Resources.h"
#include "Utf16.h"

// The build puts each file into the program as an RCDATA resource named after the file; a loaded
// resource stays where it lies in the program's image for as long as the program runs.
std::span<const std::uint8_t> readBuiltInResource(const std::string& name) {
    HRSRC found = FindResourceW(nullptr, toUtf16(name).c_str(), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    if (!bytes) {
        throw ResourceError("no file '" + name + "' is built into the program");
    }
    return {bytes, SizeofResource(nullptr, found)};
}

// Windows trims the pages of a program's image from its memory itself when memory runs short, so
// the bytes are left where they lie.
void releaseBuiltInResource(std::span<const std::uint8_t>) {}
