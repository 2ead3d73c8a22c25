#pragma once

#include <QString>

#include <functional>

namespace Velkor::RovixPivra {

// Where problems found while reading a visual program are reported. By
// default a modal warning box; headless tools and tests install a handler
// that receives the title and text instead.
class LoadWarning
{
public:
    using Handler = std::function<void(const QString& title, const QString& text)>;

    // Installs a handler (an empty one restores the warning box) and returns
    // the previous one.
    static Handler setHandler(Handler handler);
    static void show(const QString& title, const QString& text);

private:
    static Handler& handler();
};

} // namespace Velkor::RovixPivra
