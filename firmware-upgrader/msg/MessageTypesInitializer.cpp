/*
 * Defines the single registry object and fills it in its constructor, which runs during static
 * initialization before main because the object sits at namespace scope. Each registerMessageType
 * call binds a type id to a function that news an object of that class with its defaults.
 * Message::create and Message::clone then call createMessage with a received id and fill the
 * result through deserializeSpecific. Since the object is a global in its own translation unit,
 * code run from other static initializers cannot rely on it being filled yet.
 */
#include "msg/MessageTypesInitializer.h"

#include "msg/BootloaderMessages.h"
#include "msg/ControlMessages.h"
#include "msg/DescriptionMessages.h"
#include "msg/DeviceInfoMessages.h"
#include "msg/NodeMessages.h"

namespace Velkor {

MessageTypesInitializer messageTypesInitializer;

MessageTypesInitializer::MessageTypesInitializer()
{
    // Registration assigns creators[type], so an id listed more than once keeps the class of its
    // last registration; apart from that, the order of these calls has no effect.
    registerMessageType<BootloaderDescription>(VELKOR_MESSAGE_BOOTLOADER_DESCRIPTION);
    registerMessageType<BootloaderDataRead>(VELKOR_MESSAGE_BOOTLOADER_PAGE_DATA_READ);
    registerMessageType<BootloaderAck>(VELKOR_MESSAGE_BOOTLOADER_ACK);
    registerMessageType<ListNodes>(VELKOR_MESSAGE_LIST_NODES);
    registerMessageType<NodePresent>(VELKOR_MESSAGE_NODE_PRESENT);
    registerMessageType<GetDescription>(VELKOR_MESSAGE_GET_DESCRIPTION);
    registerMessageType<GetNodeDescription>(VELKOR_MESSAGE_GET_NODE_DESCRIPTION);
    registerMessageType<Description>(VELKOR_MESSAGE_DESCRIPTION);
    registerMessageType<DeviceInfo>(VELKOR_MESSAGE_DEVICE_INFO);
    registerMessageType<NamedVariableDescription>(VELKOR_MESSAGE_NAMED_VARIABLE_DESCRIPTION);
    registerMessageType<LocalEventDescription>(VELKOR_MESSAGE_LOCAL_EVENT_DESCRIPTION);
    registerMessageType<NativeFunctionDescription>(VELKOR_MESSAGE_NATIVE_FUNCTION_DESCRIPTION);
    registerMessageType<Disconnected>(VELKOR_MESSAGE_DISCONNECTED);
    registerMessageType<Variables>(VELKOR_MESSAGE_VARIABLES);
    registerMessageType<ChangedVariables>(VELKOR_MESSAGE_CHANGED_VARIABLES);
    registerMessageType<ArrayAccessOutOfBounds>(VELKOR_MESSAGE_ARRAY_ACCESS_OUT_OF_BOUNDS);
    registerMessageType<DivisionByZero>(VELKOR_MESSAGE_DIVISION_BY_ZERO);
    registerMessageType<EventExecutionKilled>(VELKOR_MESSAGE_EVENT_EXECUTION_KILLED);
    registerMessageType<NodeSpecificError>(VELKOR_MESSAGE_NODE_SPECIFIC_ERROR);
    registerMessageType<ExecutionStateChanged>(VELKOR_MESSAGE_EXECUTION_STATE_CHANGED);
    registerMessageType<BreakpointSetResult>(VELKOR_MESSAGE_BREAKPOINT_SET_RESULT);
    // SetDeviceInfo and GetDeviceInfo are not registered here; a frame carrying their chosen id
    // decodes through whatever class that id maps to, or as a UserMessage.
    registerMessageType<BootloaderReset>(VELKOR_MESSAGE_BOOTLOADER_RESET);
    registerMessageType<BootloaderReadPage>(VELKOR_MESSAGE_BOOTLOADER_READ_PAGE);
    registerMessageType<BootloaderWritePage>(VELKOR_MESSAGE_BOOTLOADER_WRITE_PAGE);
    registerMessageType<BootloaderPageDataWrite>(VELKOR_MESSAGE_BOOTLOADER_PAGE_DATA_WRITE);
    registerMessageType<SetBytecode>(VELKOR_MESSAGE_SET_BYTECODE);
    registerMessageType<Reset>(VELKOR_MESSAGE_RESET);
    registerMessageType<Run>(VELKOR_MESSAGE_RUN);
    registerMessageType<Pause>(VELKOR_MESSAGE_PAUSE);
    registerMessageType<Step>(VELKOR_MESSAGE_STEP);
    registerMessageType<Stop>(VELKOR_MESSAGE_STOP);
    registerMessageType<GetExecutionState>(VELKOR_MESSAGE_GET_EXECUTION_STATE);
    registerMessageType<BreakpointSet>(VELKOR_MESSAGE_BREAKPOINT_SET);
    registerMessageType<BreakpointClear>(VELKOR_MESSAGE_BREAKPOINT_CLEAR);
    registerMessageType<BreakpointClearAll>(VELKOR_MESSAGE_BREAKPOINT_CLEAR_ALL);
    registerMessageType<GetVariables>(VELKOR_MESSAGE_GET_VARIABLES);
    registerMessageType<SetVariables>(VELKOR_MESSAGE_SET_VARIABLES);
    registerMessageType<GetChangedVariables>(VELKOR_MESSAGE_GET_CHANGED_VARIABLES);
    registerMessageType<SetVariables>(VELKOR_MESSAGE_SET_VARIABLES);
    registerMessageType<WriteBytecode>(VELKOR_MESSAGE_WRITE_BYTECODE);
    registerMessageType<Reboot>(VELKOR_MESSAGE_REBOOT);
    registerMessageType<Sleep>(VELKOR_MESSAGE_SLEEP);
}

Message* MessageTypesInitializer::createMessage(uint16_t type) const
{
    // find is used rather than operator[], so looking up an unknown id leaves the map unchanged
    // and works on a const object.
    const auto it = creators.find(type);
    if (it != creators.end())
        return it->second();
    // Any id without a class falls back to a UserMessage made with type 0xFFFF; callers overwrite
    // type with the received id.
    return new UserMessage();
}

} // namespace Velkor
