#include <windows.h>

#include <cwchar>

// The least a Win32 window can be, at the program's place and size, scaled as the program scales
// its own: it paints once and quits as soon as that paint is done, so that its start-up and memory
// are those of Windows (or Wine) alone. With --text it also writes one word in the form's font,
// which brings in the fonts as any window with a caption on it must.

namespace {

bool withText = false;

int scaled(int pixels) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return MulDiv(pixels, dpi, USER_DEFAULT_SCREEN_DPI);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT client;
            GetClientRect(window, &client);
            FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
            if (withText) {
                HFONT font =
                    CreateFontW(scaled(-11), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
                const HGDIOBJ previous = SelectObject(dc, font);
                SetBkMode(dc, TRANSPARENT);
                TextOutW(dc, scaled(40), scaled(400), L"Start", 5);
                DeleteObject(SelectObject(dc, previous));
            }
            EndPaint(window, &paint);
            PostQuitMessage(0);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    withText = std::wcscmp(commandLine, L"--text") == 0;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"Minimal";
    RegisterClassExW(&windowClass);
    HWND window =
        CreateWindowExW(0, L"Minimal", L"Minimal", WS_OVERLAPPEDWINDOW, scaled(18), scaled(5),
                        scaled(1008), scaled(742), nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}
