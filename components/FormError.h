#pragma once

// Why a form could not be built, with where in its form file: the line, the object and, where it is
// one property that is wrong, that property.

#include <stdexcept>
#include <string>

class FormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What is wrong with one property's value, thrown by the component taking it; the form turns it
// into a FormError that says where the property stands.
class PropertyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
