#pragma once

#include "base/Error.h"

#include <utility>
#include <variant>

namespace base {

// A value or the error that prevented it. A std::variant, so std::get_if<Error> and std::get<T>
// work on it too.
template<typename T>
class Result : public std::variant<T, Error>
{
public:
    using std::variant<T, Error>::variant;

    bool ok() const { return this->index() == 0; }
    // Only when ok().
    const T &value() const { return std::get<0>(*this); }
    T &value() { return std::get<0>(*this); }
    // Only when !ok().
    const Error &error() const { return std::get<Error>(*this); }
};

} // namespace base
