#include <iostream>

#include "TApplication.h"
#include "Unit1.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    try {
        application.CreateForm(Form1);
    } catch (const FormError& error) {
        std::cerr << "The window could not be built: " << error.what() << '\n';
        return 1;
    }
    return application.Run();
}
