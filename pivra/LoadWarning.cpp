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
    if (handler())
        handler()(title, text);
    else
        QMessageBox::warning(nullptr, title, text, QMessageBox::Ok);
}

} // namespace Velkor::RovixPivra
