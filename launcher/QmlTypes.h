#pragma once

namespace tovra {

// Makes the client library's objects usable from the launcher's QML: the
// pointer and list types that travel through properties, the robot's
// enumerations as "RovixNode" in module org.tovra 1.0, and the dongle values;
// and the home screen's "AnimatedIcon" in the same module.
void register_qml_types();

} // namespace tovra
