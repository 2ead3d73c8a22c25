#pragma once

#include <QObject>

namespace Velkor {

class RovixPivraApplication;

// Handles the main window's resize and close events on its behalf, as an
// event filter installed on it.
class RovixPivraWindowEvents : public QObject
{
    Q_OBJECT

public:
    explicit RovixPivraWindowEvents(RovixPivraApplication* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RovixPivraApplication* window;
};

} // namespace Velkor
