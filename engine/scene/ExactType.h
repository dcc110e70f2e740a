#pragma once

#include <cstdint>
#include <typeinfo>

namespace engine {

// A number for each exact type, given when first asked for and the same for the whole program.
// Comparing two numbers tells whether a component is of a final type; comparing type
// information instead falls back to comparing the mangled names whenever they differ.
using ExactTypeNumber = std::uint32_t;

// Never 0, which stands for "no type yet".
ExactTypeNumber ExactTypeNumberOf(const std::type_info& type);

template <class T>
ExactTypeNumber ExactTypeNumberOf() {
    static const ExactTypeNumber number = ExactTypeNumberOf(typeid(T));
    return number;
}

}  // namespace engine
