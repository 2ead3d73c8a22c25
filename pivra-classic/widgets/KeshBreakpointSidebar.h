#pragma once

#include "KeshEditorSidebar.h"

namespace Velkor {

// Breakpoints beside a code view: a red square per marked line; a click
// toggles the line's breakpoint.
class KeshBreakpointSidebar : public KeshEditorSidebar
{
    Q_OBJECT

public:
    explicit KeshBreakpointSidebar(KeshEditor* editor);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    int idealWidth() const override;

    int borderWidth = 1;
};

} // namespace Velkor
