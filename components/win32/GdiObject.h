#pragma once

// A GDI object (font, brush) that is deleted with whoever holds it.

#include <windows.h>

#include <memory>
#include <type_traits>

struct DeleteGdiObject {
    void operator()(void* object) const { DeleteObject(HGDIOBJ(object)); }
};

template <class Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, DeleteGdiObject>;
