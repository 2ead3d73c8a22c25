/*
 * Paints 1-based line numbers beside the editor for the lines now on screen, and reports the width
 * that the largest line number needs.
 */
#include "KeshLineNumberSidebar.h"

#include "KeshEditor.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace Velkor {

KeshLineNumberSidebar::KeshLineNumberSidebar(KeshEditor* editor) : KeshEditorSidebar(editor) {}

void KeshLineNumberSidebar::showLineNumbers(bool state)
{
    setVisible(state);
}

int KeshLineNumberSidebar::idealWidth() const
{
    int digits = 1;
    // Counts the digits of the line count: 1234 lines give 4 digits, so the width is four advances
    // of '9' plus 3 pixels.
    for (int count = editor->document()->blockCount(); count >= 10; count /= 10)
        ++digits;
    return digits * editor->fontMetrics().horizontalAdvance(QLatin1Char('9')) + 3;
}

void KeshLineNumberSidebar::paintEvent(QPaintEvent* event)
{
    KeshEditorSidebar::paintEvent(event);

    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(210, 210, 210));
    painter.setClipRect(drawingArea());
    painter.setFont(editor->font());
    painter.setPen(Qt::darkGray);

    const int lineHeight = editor->fontMetrics().height();
    // Starts at the first visible line and stops at the first whose top lies below the sidebar;
    // lines above the top or folded away are skipped.
    for (QTextBlock block = editor->firstVisibleBlock(); block.isValid(); block = block.next()) {
        const int top = blockTop(block);
        if (top > height())
            break;
        if (top + lineHeight < 0 || !block.isVisible())
            continue;
        painter.drawText(QRect(0, top, width(), lineHeight), Qt::AlignRight,
                         QString::number(block.blockNumber() + 1));
    }
}

} // namespace Velkor
