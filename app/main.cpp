/*
 * Builds the main form and runs the application; a FormError while building is shown and ends it
 * with 1.
 */
#include <string>

#include "TApplication.h"
#include "Unit1.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    try {
        application.CreateForm(Form1);
    } catch (const FormError& error) {
        application.ShowError(std::string("The window could not be built: ") + error.what());
        return 1;
    }
    return application.Run();
}
