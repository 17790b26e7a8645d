#include <sys/mman.h>
#include <unistd.h>

#include <QResource>
#include <cstdint>

#include "Resources.h"

std::span<const std::uint8_t> readBuiltInResource(const std::string& name) {
    const QResource resource(":/" + QString::fromStdString(name));
    // The build stores the files uncompressed, so their bytes are there to be read in place.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
        throw ResourceError("no file '" + name + "' is built into the program");
    }
    return {reinterpret_cast<const std::uint8_t*>(resource.data()), std::size_t(resource.size())};
}

// The files lie in the program's read-only data, mapped from its file: pages dropped from the
// program's memory come back from the file unchanged when they are touched again. Only the pages
// the bytes fill whole are dropped, so that nothing else is touched.
void releaseBuiltInResource(std::span<const std::uint8_t> bytes) {
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto first = (std::uintptr_t(bytes.data()) + page - 1) / page * page;
    const auto end = (std::uintptr_t(bytes.data()) + bytes.size()) / page * page;
    if (end > first) {
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
    }
}
