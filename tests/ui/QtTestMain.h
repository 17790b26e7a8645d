#pragma once

#include "TApplication.h"

// The application the widget tests' main started, for a test of the application itself.
TApplication& testApplication();
