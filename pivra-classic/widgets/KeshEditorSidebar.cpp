/*
 * A base for strips drawn beside a KeshEditor. It repaints whenever the editor scrolls or its text
 * changes, takes its width from the subclass's idealWidth, and tells the layout during painting
 * when that width changes. It maps a vertical position to a line by walking the shown lines with
 * the editor's line geometry.
 */
#include "KeshEditorSidebar.h"

#include "KeshEditor.h"

#include <QScrollBar>
#include <QTextBlock>

namespace Velkor {

KeshEditorSidebar::KeshEditorSidebar(KeshEditor* editor) : QWidget(editor), editor(editor)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, this, &KeshEditorSidebar::scroll);
    connect(editor, &QPlainTextEdit::textChanged, this, QOverload<>::of(&QWidget::update));
}

QSize KeshEditorSidebar::sizeHint() const
{
    return QSize(idealWidth(), 0);
}

void KeshEditorSidebar::scroll(int)
{
    update();
}

void KeshEditorSidebar::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}

void KeshEditorSidebar::paintEvent(QPaintEvent*)
{
    // The width follows the text (more digits, a larger font), so the layout
    // has to hear of every change of the hint.
    const QSize hint = sizeHint();
    if (hint != lastSizeHint) {
        lastSizeHint = hint;
        updateGeometry();
    }
}

int KeshEditorSidebar::blockTop(const QTextBlock& block) const
{
    // lineGeometry is in viewport coordinates, so adding the contents top puts the line in the
    // strip's coordinates.
    return qRound(editor->lineGeometry(block).top()) + editor->contentsRect().top();
}

QRect KeshEditorSidebar::drawingArea() const
{
    const QRect contents = editor->contentsRect();
    return QRect(0, contents.top(), width(), contents.bottom());
}

int KeshEditorSidebar::posToLineNumber(int y) const
{
    for (QTextBlock block = editor->firstVisibleBlock(); block.isValid(); block = block.next()) {
        const int top = blockTop(block);
        // Lines come in order, so once one starts at or below y, none further down can hold it.
        // With tops 10 and 24 and height 14, y = 20 gives the first line.
        if (top >= y)
            break;
        if (y < top + qRound(editor->lineGeometry(block).height()))
            return block.blockNumber();
    }
    // Reached when y lies above the first shown line or below the last.
    return -1;
}

} // namespace Velkor
