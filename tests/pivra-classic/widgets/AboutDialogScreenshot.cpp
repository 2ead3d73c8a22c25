// Draws the editor's About dialog into a PNG file, as a user first sees it.
// Usage: about-dialog-screenshot OUTPUT.png [TAB-NUMBER]

#include "AboutBox.h"

#include <QApplication>
#include <QPixmap>
#include <QTabWidget>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // One output path and an optional tab number are accepted; anything else prints the usage and
    // ends with 2.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [TAB-NUMBER]\n", argv[0]);
        return 2;
    }

    Velkor::AboutBox::Parameters parameters;
    parameters.name = QStringLiteral("Rovix Pivra");
    parameters.iconPath = QStringLiteral(":/images/icons/rovixpivra.svgz");
    parameters.description =
        QStringLiteral("The Visual Programming Language (Pivra) for the Rovix robot allows to program by "
                       "associating event and actions blocks.");
    parameters.helpUrl = QUrl(QStringLiteral("https://www.velkor.org/pivra/help/"));
    parameters.tags = {"core", "pivra", "packaging", "translation"};

    Velkor::AboutBox box(nullptr, parameters);
    // The tab number goes through toInt, so a text that is not a number gives 0, the first tab.
    if (argc == 3)
        box.findChild<QTabWidget*>()->setCurrentIndex(QString::fromLocal8Bit(argv[2]).toInt());
    box.show();
    // Lets the shown dialog lay itself out before it is grabbed.
    QApplication::processEvents();
    // The image format follows the file's extension; 0 means saved, 1 that saving failed.
    return box.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
