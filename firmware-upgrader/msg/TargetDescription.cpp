/*
 * Memberwise equality for a target description and each record nested in it, so that two whole
 * descriptions can be compared in one expression. The description's operator compares its vectors
 * with std::vector's ==, which calls the element operators defined above for each pair in turn.
 * Vectors are equal only when their lengths match and their elements match in the same order.
 */
#include "msg/TargetDescription.h"

namespace Velkor {

bool operator==(const TargetDescription::NamedVariable& lhs, const TargetDescription::NamedVariable& rhs)
{
    // Only the name and size count; two variables with the same name but different sizes are
    // unequal.
    return lhs.name == rhs.name && lhs.size == rhs.size;
}

bool operator==(const TargetDescription::LocalEvent& lhs, const TargetDescription::LocalEvent& rhs)
{
    return lhs.name == rhs.name && lhs.description == rhs.description;
}

bool operator==(const TargetDescription::NativeFunctionParameter& lhs,
                const TargetDescription::NativeFunctionParameter& rhs)
{
    return lhs.name == rhs.name && lhs.size == rhs.size;
}

bool operator==(const TargetDescription::NativeFunction& lhs, const TargetDescription::NativeFunction& rhs)
{
    // The parameter lists compare through the parameter operator above, so the same parameters in
    // another order make the functions unequal.
    return lhs.name == rhs.name && lhs.description == rhs.description && lhs.parameters == rhs.parameters;
}

bool operator==(const TargetDescription& lhs, const TargetDescription& rhs)
{
    // All eight fields must match, including the order of variables, events and functions.
    return lhs.name == rhs.name && lhs.protocolVersion == rhs.protocolVersion &&
           lhs.bytecodeSize == rhs.bytecodeSize && lhs.variablesSize == rhs.variablesSize &&
           lhs.stackSize == rhs.stackSize && lhs.namedVariables == rhs.namedVariables &&
           lhs.localEvents == rhs.localEvents && lhs.nativeFunctions == rhs.nativeFunctions;
}

} // namespace Velkor
