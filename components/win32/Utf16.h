#pragma once

// Windows takes its text as UTF-16; the form file's text is UTF-8.

#include <windows.h>

#include <string>

inline std::wstring toUtf16(const std::string& text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}
