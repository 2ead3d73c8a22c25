#pragma once

#include <string>

namespace tovra {

// What the robot is left running when an upgrade ends.
enum class robot_state
{
    // Nothing reached the robot: it runs its firmware as before.
    untouched,
    // The bootloader was told to leave before any page was written: the
    // robot starts the firmware it had.
    current_firmware_restarted,
    // The robot waits in its bootloader; its firmware may be incomplete.
    in_bootloader,
    // Every page is written, but the robot went away before the reset that
    // starts the new firmware reached it.
    written_not_reset,
    upgraded,
};

// The sentence that ends a failed run: the robot's state and what to do
// next, in words a teacher can act on.
std::string failed_run_advice(robot_state state);

} // namespace tovra
