#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// Readable C++ type name ("game::Ball") for log lines and errors.
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

}  // namespace engine
