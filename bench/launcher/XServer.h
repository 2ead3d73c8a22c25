#pragma once

#include <X11/Xlib.h>
#include <string>
#include <sys/types.h>

namespace rovix::bench {

// A private Xvfb and a connection to it.
class XServer
{
public:
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& name() const { return m_name; }
    // A viewable top-level window at least that large, or 0; its width goes
    // to `width`.
    Window findWindow(int minWidth, int minHeight, int* width) const;
    // The pixel at (x, y) of the window as 0xRRGGBB; -1 when unreadable.
    long pixel(Window window, int x, int y) const;
    // True when any pixel of the row from x0 to x1 at y differs from colour.
    bool rowDiffers(Window window, int x0, int x1, int y, long colour) const;
    // What a window manager sends when the user closes the window.
    void closePolitely(Window window) const;

private:
    pid_t m_pid = -1;
    std::string m_name;
    Display* m_display = nullptr;
};

} // namespace rovix::bench
