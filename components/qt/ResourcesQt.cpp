#include <QFile>

#include "FormReading.h"
#include "Resources.h"

std::vector<std::uint8_t> readBuiltInResource(const std::string& name) {
    QFile file(":/" + QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly)) {
        throw PropertyError("no file '" + name + "' is built into the program");
    }
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}
