#include <QApplication>

#include "TApplication.h"

struct TApplication::Native {
    QApplication application;
};

TApplication::TApplication(int& argc, char** argv)
    : native_(new Native{QApplication(argc, argv)}) {}

TApplication::~TApplication() = default;

int TApplication::Run() {
    forms_.front()->Show();
    return native_->application.exec();
}
