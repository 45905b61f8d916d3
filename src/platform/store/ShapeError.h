#pragma once
// Raised while reading a stored value that does not have the shape the reader asked for
// (a text where a number belongs, a fraction where a whole number belongs, a missing field).
// The stores catch it, name the key in an error line and hand back the default.

#include <stdexcept>

namespace mi::store {

class ShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace mi::store
