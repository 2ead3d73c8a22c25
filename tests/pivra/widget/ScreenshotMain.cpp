// Draws the editing widget with a three-row advanced program into a PNG, for
// the documentation: pivra-widget-screenshot <output.png> [width height]
#include "RecordingHost.h"
#include "RovixVisualProgramming.h"
#include "Scene.h"

#include <QApplication>
#include <QDomDocument>
#include <QPixmap>
#include <QTest>

#include <cstdio>

// Exit code 2 is for a wrong command line, 1 for a file that cannot be written, and 0 for success.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s output.png [width height]\n", argv[0]);
        return 2;
    }
    // Width and height are read only when both are given; with a single extra argument the default
    // of 1000 by 700 stands, and text that is not a number gives 0 from toInt.
    const int width = argc > 3 ? QString(argv[2]).toInt() : 1000;
    const int height = argc > 3 ? QString(argv[3]).toInt() : 700;

    QDomDocument document;
    // Three sets in advanced mode, each an event, a state filter and actions, in the form a saved
    // file holds them.
    document.setContent(QStringLiteral(R"(<pivraroot xml-format-version="1"><program advanced_mode="1">
      <set><block type="event" name="button" value0="1" value1="0" value2="0" value3="0" value4="0"/>
           <block type="state" name="statefilter" value0="0" value1="0" value2="0" value3="0"/>
           <block type="action" name="move" value0="250" value1="250"/>
           <block type="action" name="colortop" value0="0" value1="32" value2="0"/>
           <block type="action" name="setstate" value0="1" value1="0" value2="0" value3="0"/></set>
      <set><block type="event" name="prox" value0="0" value1="0" value2="1" value3="0" value4="0" value5="0" value6="0"/>
           <block type="state" name="statefilter" value0="1" value1="0" value2="0" value3="0"/>
           <block type="action" name="move" value0="-200" value1="200"/>
           <block type="action" name="sound" value0="3" value1="4" value2="5" value3="1" value4="0" value5="2"/></set>
      <set><block type="event" name="timeout"/>
           <block type="state" name="statefilter" value0="1" value1="0" value2="0" value3="0"/>
           <block type="action" name="colorbottom" value0="32" value1="0" value2="0"/>
           <block type="action" name="timer" value0="2000"/></set>
    </program></pivraroot>)"));

    // The recording host answers the widget without a robot or files, so the screenshot needs no
    // device.
    Velkor::RovixPivra::Test::RecordingHost window;
    Velkor::RovixPivra::RovixVisualProgramming widget(&window);
    // As the editor does: the widget is on screen when a file is opened.
    widget.resize(width, height);
    widget.show();
    // The robot is reported ready before loading, as with a connected editor, so the toolbar is
    // drawn as it would then be.
    widget.onDeviceReadyChanged(true);
    QTest::qWait(200);
    widget.loadFromDom(document, true);
    // Let the view scale the program and the layouts settle.
    QTest::qWait(500);
    // grab renders the widget into a pixmap, and save picks the image format from the file's
    // suffix, returning false when it cannot write.
    if (!widget.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
