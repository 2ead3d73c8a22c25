/*
 * Times each code-view refresh the editing widget asks for, and keeps the view's text as the main
 * window would send it.
 */
#include "CodeViewHost.h"

#include "KeshEditor.h"

#include <chrono>

namespace Velkor::RovixPivra::Bench {

void CodeViewHost::displayCode(const QList<QString>& code, int highlighted)
{
    ++refreshes;
    const auto start = std::chrono::steady_clock::now();
    view->replaceAndHighlightCode(code, highlighted);
    refreshSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Read after the clock stops, so fetching the text stays out of refreshSeconds.
    text = view->toPlainText();
}

} // namespace Velkor::RovixPivra::Bench
