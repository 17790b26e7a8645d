#include <emscripten/emscripten.h>

#include <memory>
#include <vector>

#include "BuiltInFiles.h"
#include "Resources.h"

namespace {

// A gzipped file's bytes as BuiltInFiles.js inflated them, before main ran. The room is left
// uncleared, as the inflated bytes fill it whole.
struct Inflated {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
};

Inflated& inflated(std::size_t index) {
    static std::vector<Inflated> files(builtInFiles().size());
    return files.at(index);
}

}  // namespace

// What BuiltInFiles.js asks for before main runs: each file's stored bytes when they are gzipped,
// none for a file stored as it is, and room for the inflated bytes.
extern "C" {

EMSCRIPTEN_KEEPALIVE std::size_t builtInFileCount() {
    return builtInFiles().size();
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* builtInFileGzipped(std::size_t index) {
    return builtInFiles()[index].stored.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t builtInFileGzippedSize(std::size_t index) {
    const BuiltInFile& file = builtInFiles()[index];
    return file.gzipped ? file.stored.size() : 0;
}

EMSCRIPTEN_KEEPALIVE std::uint8_t* builtInFileInflated(std::size_t index, std::size_t size) {
    Inflated& file = inflated(index);
    file.bytes.reset(new std::uint8_t[size]);
    file.size = size;
    return file.bytes.get();
}

}  // extern "C"

std::span<const std::uint8_t> readBuiltInResource(const std::string& name) {
    const std::span<const BuiltInFile> files = builtInFiles();
    for (std::size_t index = 0; index < files.size(); ++index) {
        if (name == files[index].name) {
            if (files[index].gzipped) {
                return {inflated(index).bytes.get(), inflated(index).size};
            }
            return files[index].stored;
        }
    }
    throw ResourceError("no file '" + name + "' is built into the program");
}

// A WebAssembly program's memory only grows, and the files are part of it from the start.
void releaseBuiltInResource(std::span<const std::uint8_t>) {}
