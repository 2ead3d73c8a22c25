// Draws the editing widget beside the code view after a failed compilation,
// as the editor window shows them, into a PNG for the documentation:
//   pivra-failed-compilation-screenshot <output.png> [width height]
// A program that compiles is shown first; then its first row loses its event
// card, the compilation fails, and the code view keeps the last good code,
// greyed out.
#include "KeshEditor.h"
#include "KeshHighlighter.h"
#include "RecordingHost.h"
#include "ResizingView.h"
#include "RovixVisualProgramming.h"

#include <QApplication>
#include <QDomDocument>
#include <QPixmap>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

const char* const goodRow =
    R"(<block type="event" name="button" value0="1" value1="0" value2="0" value3="0" value4="0"/>)";

QDomDocument program(bool withFirstEvent)
{
    QDomDocument document;
    document.setContent(QStringLiteral(R"(<pivraroot xml-format-version="1"><program advanced_mode="0">
      <set>%1
           <block type="action" name="move" value0="250" value1="250"/>
           <block type="action" name="colortop" value0="0" value1="32" value2="0"/></set>
      <set><block type="event" name="prox" value0="0" value1="0" value2="1" value3="0" value4="0" value5="0" value6="0"/>
           <block type="action" name="move" value0="-200" value1="200"/>
           <block type="action" name="colorbottom" value0="32" value1="0" value2="0"/></set>
      <set><block type="event" name="clap"/>
           <block type="action" name="sound" value0="259" value1="260" value2="515" value3="258" value4="257" value5="514"/></set>
    </program></pivraroot>)")
                            .arg(withFirstEvent ? QLatin1String(goodRow) : QLatin1String()));
    return document;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s output.png [width height]\n", argv[0]);
        return 2;
    }
    const int width = argc > 3 ? QString(argv[2]).toInt() : 1000;
    const int height = argc > 3 ? QString(argv[3]).toInt() : 700;

    Velkor::RovixPivra::Test::RecordingHost window;
    QSplitter splitter;
    auto* widget = new Velkor::RovixPivra::RovixVisualProgramming(&window);
    auto* codeView = new Velkor::KeshEditor;
    codeView->setReadOnly(true);
    new Velkor::KeshHighlighter(codeView, codeView->document());
    splitter.addWidget(widget);
    splitter.addWidget(codeView);
    QObject::connect(widget, &Velkor::RovixPivra::RovixVisualProgramming::compilationOutcome, codeView,
                     &QWidget::setEnabled);
    splitter.resize(width, height);
    splitter.setSizes({2 * width / 3, width / 3});
    splitter.show();
    widget->onDeviceReadyChanged(true);
    if (!QTest::qWaitForWindowExposed(&splitter)) {
        std::fprintf(stderr, "the window did not show\n");
        return 1;
    }

    widget->loadFromDom(program(true), true);
    const auto& shown = window.log.displayed;
    if (shown.isEmpty()) {
        std::fprintf(stderr, "the program did not compile\n");
        return 1;
    }
    codeView->replaceAndHighlightCode(shown.last().code, 1);

    widget->loadFromDom(program(false), false);
    if (codeView->isEnabled()) {
        std::fprintf(stderr, "the program without its first event compiled\n");
        return 1;
    }
    // The layouts settle, then the view scales the program to its new size.
    QCoreApplication::processEvents();
    const auto* view = widget->findChild<Velkor::RovixPivra::ResizingView*>();
    const auto* rescale = view ? view->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!rescale || !QTest::qWaitFor([rescale] { return !rescale->isActive(); })) {
        std::fprintf(stderr, "the program view did not settle\n");
        return 1;
    }
    if (!splitter.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
