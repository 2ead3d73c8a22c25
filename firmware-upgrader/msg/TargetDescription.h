/*
 * Plain records of what a node reports about itself, with numbers defaulting to zero and text and
 * lists to empty. The equality operators are free functions in the same namespace as the nested
 * records. That lets std::vector's == find them when it compares lists of these records, both in
 * NativeFunction and in the whole description.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Velkor {

// What a node tells about itself: its virtual machine's sizes, its named
// variables, the events it emits and the native functions it offers.
struct TargetDescription
{
    struct NamedVariable
    {
        std::wstring name;
        // Unsigned here, while a native function parameter's size below is a signed int.
        unsigned size{0};

        NamedVariable() = default;
        // Takes the name by value and moves it in, so a temporary string is not copied.
        NamedVariable(std::wstring name, unsigned size) : name(std::move(name)), size(size) {}
    };

    struct LocalEvent
    {
        std::wstring name;
        std::wstring description;
    };

    struct NativeFunctionParameter
    {
        std::wstring name;
        int size{0};

        NativeFunctionParameter() = default;
        NativeFunctionParameter(std::wstring name, int size) : name(std::move(name)), size(size) {}
    };

    struct NativeFunction
    {
        std::wstring name;
        std::wstring description;
        // Order matters: equality compares the parameters position by position.
        std::vector<NativeFunctionParameter> parameters;
    };

    std::wstring name;
    unsigned protocolVersion{0};
    unsigned bytecodeSize{0};
    unsigned variablesSize{0};
    unsigned stackSize{0};
    std::vector<NamedVariable> namedVariables;
    std::vector<LocalEvent> localEvents;
    std::vector<NativeFunction> nativeFunctions;
};

// These must be declared in this namespace for the vector comparisons in the description's
// operator to find them.
bool operator==(const TargetDescription::NamedVariable& lhs, const TargetDescription::NamedVariable& rhs);
bool operator==(const TargetDescription::LocalEvent& lhs, const TargetDescription::LocalEvent& rhs);
bool operator==(const TargetDescription::NativeFunctionParameter& lhs,
                const TargetDescription::NativeFunctionParameter& rhs);
bool operator==(const TargetDescription::NativeFunction& lhs, const TargetDescription::NativeFunction& rhs);
bool operator==(const TargetDescription& lhs, const TargetDescription& rhs);

} // namespace Velkor
