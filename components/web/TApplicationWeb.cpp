#include <emscripten/console.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include "TApplication.h"

// The browser is the toolkit and runs the page's events itself; there is nothing to start.
struct TApplication::Native {};

TApplication::TApplication(int&, char**) {}

TApplication::~TApplication() = default;

// The page's events go on after main has returned, so the program leaves main without unwinding
// it, which would destroy the form under them.
int TApplication::Run() {
    forms_.front()->Show();
    emscripten_exit_with_live_runtime();
}

// The page shows the message where the form would be, and the browser's console has it too, as an
// error: written straight there, the program needs no C library formatting and files for it.
void TApplication::ShowError(const std::string& message) {
    emscripten_console_error(message.c_str());
    emscripten::val document = emscripten::val::global("document");
    emscripten::val line = document.call<emscripten::val>("createElement", std::string("p"));
    line.call<void>("setAttribute", std::string("role"), std::string("alert"));
    line.set("textContent", message);
    document["body"].call<void>("append", line);
}
