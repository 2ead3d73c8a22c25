#include "LoadWarning.h"

#include <QMessageBox>

namespace Velkor::RovixPivra {

LoadWarning::Handler& LoadWarning::handler()
{
    static Handler current;
    return current;
}

LoadWarning::Handler LoadWarning::setHandler(Handler newHandler)
{
    Handler previous = std::move(handler());
    handler() = std::move(newHandler);
    return previous;
}

void LoadWarning::show(const QString& title, const QString& text)
{
    if (handler()) {
        handler()(title, text);
        return;
    }
    // The texts quote what the file says (card names): shown as they are,
    // never read as markup.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace Velkor::RovixPivra
