#include "KeshEditorSidebar.h"

#include "KeshEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>

namespace Velkor {

KeshEditorSidebar::KeshEditorSidebar(KeshEditor* editor) : QWidget(editor), editor(editor)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, this, &KeshEditorSidebar::scroll);
    connect(editor, &QTextEdit::textChanged, this, QOverload<>::of(&QWidget::update));
}

QSize KeshEditorSidebar::sizeHint() const
{
    return QSize(idealWidth(), 0);
}

void KeshEditorSidebar::scroll(int offset)
{
    scrollOffset = offset;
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
    const QRectF rect = editor->document()->documentLayout()->blockBoundingRect(block);
    return qRound(rect.top()) + editor->contentsRect().top() - scrollOffset;
}

QRect KeshEditorSidebar::drawingArea() const
{
    const QRect contents = editor->contentsRect();
    return QRect(0, contents.top(), width(), contents.bottom());
}

int KeshEditorSidebar::posToLineNumber(int y) const
{
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next()) {
        const int top = blockTop(block);
        const int height = qRound(editor->document()->documentLayout()->blockBoundingRect(block).height());
        if (y > top && y < top + height)
            return block.blockNumber();
    }
    return -1;
}

} // namespace Velkor
