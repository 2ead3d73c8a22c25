#pragma once

// Everything of the binary message protocol: codec, registry and catalogue.
#include "msg/BootloaderMessages.h"
#include "msg/ControlMessages.h"
#include "msg/DescriptionMessages.h"
#include "msg/DeviceInfoMessages.h"
#include "msg/Message.h"
#include "msg/MessageTypes.h"
#include "msg/MessageTypesInitializer.h"
#include "msg/NodeMessages.h"
#include "msg/TargetDescription.h"
