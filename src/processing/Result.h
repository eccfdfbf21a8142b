#pragma once

#include "processing/PartwiseError.h"

#include <utility>
#include <variant>

// Either the value of a finished operation or its error.
template<typename T>
class Result
{
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(PartwiseError error) : m_state(std::move(error)) {}
    Result(ProcessingError error) : m_state(PartwiseError(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    // Only when ok().
    const T &value() const { return std::get<T>(m_state); }
    // Only when !ok().
    const PartwiseError &error() const { return std::get<PartwiseError>(m_state); }

private:
    std::variant<T, PartwiseError> m_state;
};
