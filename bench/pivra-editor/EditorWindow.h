#pragma once

#include "CodeViewHost.h"

#include <QSplitter>

namespace Velkor {
class KeshEditor;
}

namespace Velkor::RovixPivra {
class RovixVisualProgramming;
class Scene;
} // namespace Velkor::RovixPivra

namespace Velkor::RovixPivra::Bench {

// A window laid out like the editor's main window: the editing widget and
// the highlighted, read-only code view side by side in one splitter of the
// main window's size, shown on the screen.
class EditorWindow
{
public:
    EditorWindow();
    ~EditorWindow();

    Scene* scene() const;
    // Hands the events due to the event loop, the painting included, as the
    // editor does after each input.
    static void settle();
    // Runs the event loop until the cards' view has painted again (false
    // when it did not within a few seconds).
    bool waitForCardsPainted();

    QSplitter window;
    // Whether the window reached the screen.
    bool exposed = false;
    KeshEditor* codeView;
    CodeViewHost host;
    RovixVisualProgramming* widget;

private:
    class PaintCounter;
    PaintCounter* paints;
};

} // namespace Velkor::RovixPivra::Bench
