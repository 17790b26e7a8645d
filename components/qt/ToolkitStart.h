#pragma once

// Starts Qt's application object so that a start that cannot open a window says why in one line
// and ends the program with status 1, in place of Qt's warnings, its advice to reinstall and its
// abort. A start that goes well passes Qt's messages on as they came. A thread Qt cannot start,
// then or later, ends the program the same way, as Qt would otherwise wait for it for ever.

#include <QApplication>
#include <memory>

std::unique_ptr<QApplication> startToolkit(int& argc, char** argv);
