#include "LinkNotOpenedMessage.h"

#include <QApplication>
#include <QMessageBox>
#include <QUrl>

namespace tovra {

void showLinkNotOpened(const QUrl& url)
{
    auto* box = new QMessageBox(
        QMessageBox::Warning, QCoreApplication::translate("tovra::LinkNotOpenedMessage", "Link not opened"),
        QCoreApplication::translate("tovra::LinkNotOpenedMessage",
                                    "No program on this computer could open %1. Install a web browser, "
                                    "then try again.")
            .arg(url.toDisplayString()),
        QMessageBox::Ok, QApplication::activeWindow());
    // A link may come from a web page: its address is shown as it is,
    // never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace tovra
