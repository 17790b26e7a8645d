// Waits until a Windows program can read text of LENGTH UTF-16 units from the clipboard, for at
// most SECONDS: under Wine that is once the X program holding the clipboard has answered Wine in
// time, which Wine waits half a second for and then gives up on. Exits with 1, saying what it read
// last, when it never could, and with 3, saying so, when a read did not return in 10 s: a read
// under Wine has been seen to wait for minutes, where one in a new process may not.
//
// Usage: clipboard-text.exe LENGTH SECONDS

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {

// Sets the long at `length` to the length of the clipboard's text, or to -1 when it gives none.
DWORD WINAPI readLength(void* length) {
    long& read = *static_cast<long*>(length);
    read = -1;
    if (!OpenClipboard(nullptr)) {
        return 0;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            read = long(wcsnlen(text, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return 0;
}

// Reads the length on a thread of its own, given 10 s to return.
bool readWithin(long& length) {
    HANDLE reader = CreateThread(nullptr, 0, readLength, &length, 0, nullptr);
    const bool returned = reader && WaitForSingleObject(reader, 10000) == WAIT_OBJECT_0;
    if (reader) {
        CloseHandle(reader);
    }
    return returned;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: clipboard-text.exe LENGTH SECONDS\n", stderr);
        return 2;
    }
    const long want = std::atol(argv[1]);
    const DWORD deadline = GetTickCount() + DWORD(std::atol(argv[2])) * 1000;
    int reads = 0;
    long got = -1;
    for (;;) {
        ++reads;
        if (!readWithin(got)) {
            std::fprintf(stderr, "read %d of the clipboard did not return in 10 s\n", reads);
            // The read's thread is still waiting; ending the process ends it.
            ExitProcess(3);
        }
        if (got == want) {
            return 0;
        }
        if (GetTickCount() >= deadline) {
            break;
        }
        Sleep(100);
    }
    if (got < 0) {
        std::fprintf(stderr, "%d reads of the clipboard gave no text, not %ld characters\n", reads,
                     want);
    } else {
        std::fprintf(stderr, "the last of %d reads of the clipboard gave %ld characters, not %ld\n",
                     reads, got, want);
    }
    return 1;
}
