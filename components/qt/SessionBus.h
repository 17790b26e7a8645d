#pragma once

// Qt's accessibility bridge connects to the session bus as the first control is named, and waits
// for the bus's first answer without a limit: a bus that takes the connection and never answers
// keeps the window from ever opening. So before Qt starts, the bus is asked once, with a deadline;
// one that stays silent is hidden from Qt, which then runs without the bridge, and the program
// says in one line that screen readers will not find its window.

#include <string>

void hideASilentSessionBus(const std::string& program);
