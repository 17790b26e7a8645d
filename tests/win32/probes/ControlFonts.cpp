// Prints the font each control in the window titled Form1 draws its text in, as Windows has it:
// one line per control that has one, the screen position of its top-left corner as X Y, the
// font's height (negative: the height of its characters, in screen pixels) and its face, separated
// by tabs. The fonts are read inside the window's own process, by control-fonts-hook.dll beside
// this program. Exits with 1 when there is no such window or no answer from it.

#include <windows.h>

#include <cstdio>
#include <string>

#include "FormWindow.h"

namespace {

std::wstring answer;
bool answered = false;

LRESULT CALLBACK receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        answer.assign(static_cast<const wchar_t*>(data.lpData), data.cbData / sizeof(wchar_t));
        answered = true;
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int main() {
    // The screen's own pixels, as the client area's reader gives them.
    SetProcessDPIAware();
    HWND window = formWindow();
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring hookPath(path, length);
    hookPath.resize(hookPath.find_last_of(L"\\/") + 1);
    hookPath += L"control-fonts-hook.dll";
    const HMODULE hook = LoadLibraryW(hookPath.c_str());
    const auto readFonts =
        reinterpret_cast<HOOKPROC>(reinterpret_cast<void (*)()>(GetProcAddress(hook, "readFonts")));
    if (!readFonts) {
        std::fputs("control-fonts-hook.dll cannot be loaded\n", stderr);
        return 1;
    }

    WNDCLASSW receiver{};
    receiver.lpfnWndProc = receive;
    receiver.hInstance = GetModuleHandleW(nullptr);
    receiver.lpszClassName = L"ControlFontsAnswer";
    RegisterClassW(&receiver);
    HWND self = CreateWindowExW(0, receiver.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                nullptr, receiver.hInstance, nullptr);

    HHOOK installed = SetWindowsHookExW(WH_GETMESSAGE, readFonts, hook,
                                        GetWindowThreadProcessId(window, nullptr));
    PostMessageW(window, RegisterWindowMessageW(L"ControlFonts"), WPARAM(self), 0);
    const DWORD deadline = GetTickCount() + 20000;
    while (!answered && GetTickCount() < deadline) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
    UnhookWindowsHookEx(installed);
    if (!answered) {
        std::fputs("the window's process did not answer\n", stderr);
        return 1;
    }
    std::printf("%ls", answer.c_str());
    return 0;
}
