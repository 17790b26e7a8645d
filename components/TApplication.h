#pragma once

// The program's application object: it starts the toolkit, owns the forms, shows the main form,
// the first one created, and runs the message loop until the last open form is closed.

#include <memory>
#include <string>
#include <vector>

#include "TForm.h"

class TApplication {
public:
    // The command line goes to the toolkit alone, for its own standard options.
    TApplication(int& argc, char** argv);
    ~TApplication();

    template <class Form>
    void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        forms_.push_back(std::move(form));
    }

    // Shows the main form and runs the message loop; returns the program's exit status. On the
    // web the browser runs the loop: Run shows the form and hands the page back to the browser,
    // keeping the program alive for its events, and never returns.
    int Run();

    // Tells the user why the program cannot go on: on standard error, for a program started from
    // a terminal, and in a message box, for one started from a desktop's menu, which has none.
    // Returns once the box is closed. On the web, as an error in the browser's console, and as one
    // line on the page where the form would stand, an alert to screen readers; it returns at once.
    void ShowError(const std::string& message);

private:
    // What the back end keeps of the toolkit; before the forms, so it outlives them.
    struct Native;
    std::unique_ptr<Native> native_;
    std::vector<std::unique_ptr<TForm>> forms_;
};
