#include <QResource>

#include "Resources.h"

std::span<const std::uint8_t> readBuiltInResource(const std::string& name) {
    const QResource resource(":/" + QString::fromStdString(name));
    // The build stores the files uncompressed, so their bytes are there to be read in place.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
        throw ResourceError("no file '" + name + "' is built into the program");
    }
    return {reinterpret_cast<const std::uint8_t*>(resource.data()), std::size_t(resource.size())};
}
