/*
 * Builds a stand-alone splitter holding the editing widget and a read-only, highlighted code view
 * fed through a CodeViewHost, and counts the paints of the cards' viewport so that a wait can end
 * on the next frame.
 */
#include "EditorWindow.h"

#include "KeshEditor.h"
#include "KeshHighlighter.h"
#include "RovixVisualProgramming.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGraphicsView>
#include <QTest>

namespace Velkor::RovixPivra::Bench {

class EditorWindow::PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

EditorWindow::EditorWindow()
    : codeView(new KeshEditor), host(codeView), widget(new RovixVisualProgramming(&host)),
      paints(new PaintCounter)
{
    codeView->setReadOnly(true);
    new KeshHighlighter(codeView, codeView->document());
    window.addWidget(widget);
    window.addWidget(codeView);
    window.resize(1000, 700);
    window.show();
    exposed = QTest::qWaitForWindowExposed(&window);
    // Without a graphics view the counter sees no paints, and waitForCardsPainted then always
    // times out.
    if (auto* view = widget->findChild<QGraphicsView*>())
        view->viewport()->installEventFilter(paints);
    settle();
}

EditorWindow::~EditorWindow()
{
    // The counter has no parent, so it is deleted here.
    delete paints;
}

Scene* EditorWindow::scene() const
{
    return widget->getScene();
}

void EditorWindow::settle()
{
    QCoreApplication::processEvents();
}

bool EditorWindow::waitForCardsPainted()
{
    const int before = paints->count;
    QDeadlineTimer deadline(10000);
    // Events are processed in slices of at most 5 ms until the count moves or 10 s pass.
    while (paints->count == before && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return paints->count != before;
}

} // namespace Velkor::RovixPivra::Bench
