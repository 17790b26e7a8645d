// Prints what a screen reader hears of each control in the window titled Form1, as Microsoft
// Active Accessibility gives it, beside where the control stands: one line per control, the screen
// position of its top-left corner as X Y, its name, its description and its role, separated by
// tabs. A role is told by Active Accessibility's English name for it, as "push button", whatever
// language Windows speaks, or else by its number. Exits with 1 when there is no such window or a
// control gives no accessible object.

#include <windows.h>

#include "FormWindow.h"
// Active Accessibility's declarations build on the ones above.
#include <oleacc.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

std::string roleName(const VARIANT& role) {
    static const std::map<long, std::string> names{{ROLE_SYSTEM_CLIENT, "client"},
                                                   {ROLE_SYSTEM_GRAPHIC, "graphic"},
                                                   {ROLE_SYSTEM_PUSHBUTTON, "push button"},
                                                   {ROLE_SYSTEM_TEXT, "editable text"}};
    if (role.vt != VT_I4) {
        return "none";
    }
    const auto found = names.find(role.lVal);
    return found != names.end() ? found->second : std::to_string(role.lVal);
}

void print(BSTR text) {
    std::printf("%ls", text ? text : L"");
    SysFreeString(text);
}

BOOL CALLBACK readControl(HWND control, LPARAM data) {
    bool& failed = *reinterpret_cast<bool*>(data);
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, DWORD(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible)))) {
        std::fprintf(stderr, "a control's window gives no accessible object\n");
        failed = true;
        return TRUE;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr, description = nullptr;
    accessible->get_accName(self, &name);
    accessible->get_accDescription(self, &description);
    VARIANT role{};
    accessible->get_accRole(self, &role);
    accessible->Release();
    RECT place;
    GetWindowRect(control, &place);
    std::printf("%ld %ld\t", place.left, place.top);
    print(name);
    std::printf("\t");
    print(description);
    std::printf("\t%s\n", roleName(role).c_str());
    return TRUE;
}

}  // namespace

int main() {
    // The screen's own pixels, as the client area's reader gives them, not those of a screen of 96
    // dots per inch.
    SetProcessDPIAware();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND window = formWindow();
    bool failed = false;
    EnumChildWindows(window, readControl, LPARAM(&failed));
    CoUninitialize();
    return failed ? 1 : 0;
}
