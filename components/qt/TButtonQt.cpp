#include <QPushButton>

#include "NativeContainer.h"
#include "TButton.h"

void TButton::CreateNative(NativeContainer& parent, std::int32_t offsetX, std::int32_t offsetY) {
    auto* button = new QPushButton(QString::fromStdString(Caption), parent.content());
    parent.place(button, *this, offsetX, offsetY);
    // Enter presses the button that has the focus, as Space does.
    button->setAutoDefault(true);
    QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
}
