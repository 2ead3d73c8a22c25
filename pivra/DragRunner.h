#pragma once

#include <Qt>

class QDrag;

namespace Velkor::RovixPivra {

// Runs the nested loop of every drag the editor starts. The platform's loop
// needs a real pointer; another runner can be installed in its place, for
// instance one that delivers the drop itself, so that the code around a drag
// can be exercised without a window system.
class DragRunner
{
public:
    virtual ~DragRunner() = default;

    // Runs `drag` to its end and returns the action it ended with. The drag
    // is deleted from the event loop afterwards, whichever runner ran it.
    static Qt::DropAction exec(QDrag* drag, Qt::DropActions supportedActions);

    // Makes `runner` run the following drags; nullptr restores the platform's
    // loop. The runner is not owned and must outlive its installation.
    static void install(DragRunner* runner);

protected:
    virtual Qt::DropAction run(QDrag* drag, Qt::DropActions supportedActions) = 0;
};

} // namespace Velkor::RovixPivra
