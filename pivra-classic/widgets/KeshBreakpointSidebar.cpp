/*
 * Draws and toggles breakpoints in a strip beside the code editor. The editor keeps the marks per
 * line; this widget reads them through isBreakpoint, changes them through toggleBreakpoint and
 * repaints on each of the editor's breakpoint signals.
 */
#include "KeshBreakpointSidebar.h"

#include "KeshEditor.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace Velkor {

KeshBreakpointSidebar::KeshBreakpointSidebar(KeshEditor* editor) : KeshEditorSidebar(editor)
{
    // Marks change without any change of the text.
    connect(editor, &KeshEditor::breakpointSet, this, QOverload<>::of(&QWidget::update));
    connect(editor, &KeshEditor::breakpointCleared, this, QOverload<>::of(&QWidget::update));
    connect(editor, &KeshEditor::breakpointClearedAll, this, QOverload<>::of(&QWidget::update));
}

// The strip is one line spacing wide, so each mark fits as a square.
int KeshBreakpointSidebar::idealWidth() const
{
    return editor->fontMetrics().lineSpacing();
}

void KeshBreakpointSidebar::mousePressEvent(QMouseEvent* event)
{
    const int line = posToLineNumber(qRound(event->localPos().y()));
    if (line >= 0)
        editor->toggleBreakpoint(editor->document()->findBlockByNumber(line));
}

void KeshBreakpointSidebar::paintEvent(QPaintEvent* event)
{
    KeshEditorSidebar::paintEvent(event);

    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(210, 210, 210));
    painter.setClipRect(drawingArea());
    painter.setPen(Qt::red);
    painter.setBrush(Qt::red);

    const int side = editor->fontMetrics().lineSpacing();
    for (QTextBlock block = editor->firstVisibleBlock(); block.isValid(); block = block.next()) {
        const int top = blockTop(block);
        // The walk starts at the first visible block, stops at the first one that starts below the
        // strip and skips those ending above it.
        if (top > height())
            break;
        if (top + side < 0 || !editor->isBreakpoint(block))
            continue;
        // Each square is inset by borderWidth on every side. With a 17-pixel line spacing and a
        // 1-pixel border, it is 15 pixels wide and sits 1 pixel in from the strip's left edge and
        // the line's top.
        painter.drawRect(borderWidth, top + borderWidth, side - 2 * borderWidth, side - 2 * borderWidth);
    }
}

} // namespace Velkor
