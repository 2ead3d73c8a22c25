#pragma once

// Version texts shown to users by the suite's programs (the editor's window
// and About dialog, the launcher's home screen).

// The product family's version, e.g. "2.4.0".
extern const char VELKOR_VERSION[];
// Identifies the build: the commit it was made from.
extern const char VELKOR_REVISION[];
// Version of the protocol spoken with the robot's virtual machine.
constexpr int VELKOR_PROTOCOL_VERSION = 9;
