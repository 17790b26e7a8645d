#pragma once

// Why a form could not be built, with where in its form file: the line, the object and, where it is
// one property that is wrong, that property.

#include <stdexcept>
#include <string>

class FormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
