#pragma once

// What a screen reader on Windows hears of a control: the name and description stored in the form,
// and the role of its kind of control, given through Microsoft Active Accessibility. Windows' own
// accessible object for the control's window answers everything else; where the form stores no
// text, it answers that too, as a button's caption names it.

#include <windows.h>

#include <string>

// Answers WM_GETOBJECT for `window`'s client area with its accessible object carrying `name`,
// `description` and `role`, one of Active Accessibility's ROLE_SYSTEM_ values; any other request
// gets 0, which leaves it to Windows.
LRESULT accessibleObjectFor(HWND window, WPARAM flags, LPARAM objectId, const std::wstring& name,
                            const std::wstring& description, long role);
