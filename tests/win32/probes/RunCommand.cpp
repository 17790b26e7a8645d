// Runs a command line as Windows' tools run one: handed whole to CreateProcessW, unsplit and
// unquoted, waited for, and its exit code ended with. Either the line given, as a person types it
// at a prompt, or one Windows keeps in the registry, read as it is stored from the registry's
// 64-bit or 32-bit view, as a deployment tool of that architecture reads it.
//
// Usage: run-command.exe COMMAND_LINE
//        run-command.exe HKLM|HKCU SUBKEY VALUE 64|32

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Exit codes of its own, beyond those the programs it runs end with.
constexpr int kCannotRun = 100;

bool readStored(const std::wstring& root, const wchar_t* subkey, const wchar_t* value,
                const std::wstring& view, std::vector<wchar_t>& line) {
    HKEY top = root == L"HKLM" ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    const DWORD flags =
        RRF_RT_REG_SZ | (view == L"64" ? RRF_SUBKEY_WOW6464KEY : RRF_SUBKEY_WOW6432KEY);
    DWORD bytes = 0;
    if (RegGetValueW(top, subkey, value, flags, nullptr, nullptr, &bytes) != ERROR_SUCCESS) {
        return false;
    }
    line.assign(bytes / sizeof(wchar_t) + 1, L'\0');
    return RegGetValueW(top, subkey, value, flags, nullptr, line.data(), &bytes) == ERROR_SUCCESS;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<wchar_t> line;
    if (argc == 2) {
        const std::wstring given = argv[1];
        line.assign(given.begin(), given.end());
        line.push_back(L'\0');
    } else if (argc == 5) {
        if (!readStored(argv[1], argv[2], argv[3], argv[4], line)) {
            std::fwprintf(stderr, L"there is no value %ls under %ls\\%ls\n", argv[3], argv[1],
                          argv[2]);
            return kCannotRun;
        }
    } else {
        std::fputs(
            "usage: run-command.exe COMMAND_LINE\n"
            "       run-command.exe HKLM|HKCU SUBKEY VALUE 64|32\n",
            stderr);
        return kCannotRun;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the line it is given, which is why it is a copy.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fwprintf(stderr, L"%ls could not be started: error %lu\n", line.data(),
                      GetLastError());
        return kCannotRun;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(status);
}
