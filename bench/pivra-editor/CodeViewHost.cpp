#include "CodeViewHost.h"

#include "KeshEditor.h"

namespace Velkor::RovixPivra::Bench {

void CodeViewHost::displayCode(const QList<QString>& code, int highlighted)
{
    ++refreshes;
    view->replaceAndHighlightCode(code, highlighted);
    text = view->toPlainText();
}

} // namespace Velkor::RovixPivra::Bench
