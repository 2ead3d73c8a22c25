/*
 * Turns each end state of an upgrade into the sentence that closes a failed run.
 */
#include "robot_state.h"

namespace tovra {

std::string failed_run_advice(robot_state state)
{
    // There is no default case: in_bootloader and upgraded leave the switch and reach the
    // bootloader sentence below. So does any value outside the listed states.
    switch (state) {
    case robot_state::untouched:
        return "The robot was not touched and still runs its current firmware: check the firmware file "
               "and the USB cable, then run the upgrader again.";
    case robot_state::current_firmware_restarted:
        return "No page was written and the robot was told to restart its current firmware: run the "
               "upgrader again with a firmware made for this robot.";
    case robot_state::written_not_reset:
        return "The new firmware is written, but the robot went away before it could be told to start it: "
               "replug the robot to start the new firmware.";
    case robot_state::in_bootloader:
    case robot_state::upgraded:
        break;
    }
    // Also returned for upgraded, although the standalone program exits with success before asking
    // for advice in that case.
    return "The robot is left in its bootloader and its firmware may be incomplete: replug it and run the "
           "upgrader again, with --no-reboot if it does not answer.";
}

} // namespace tovra
