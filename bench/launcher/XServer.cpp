/*
 * Starts a private Xvfb with the requested screen size and learns its display number through a
 * pipe that Xvfb writes to. It then opens an Xlib connection to that display, and every later
 * query goes through it. findWindow looks among the root window's children for the first viewable
 * window that is large enough. pixel and rowDiffers read the window's contents back with
 * XGetImage, masked to 24 bits. closePolitely sends the WM_DELETE_WINDOW client message. The
 * destructor closes the connection first, then terminates the server and reaps it.
 */
#include "XServer.h"

#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace rovix::bench {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(30);

// Errors of a window that went away meanwhile are not fatal here.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

XServer::XServer(int width, int height)
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    m_pid = fork();
    if (m_pid == 0) {
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        const std::string fd = std::to_string(fds[1]);
        close(fds[0]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent closes its write end so that, if Xvfb dies without writing, read sees end-of-file
    // at once instead of waiting out the deadline.
    close(fds[1]);
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    // With -displayfd, Xvfb writes its display number and a newline. The number is read one byte
    // at a time until that newline; for example "1\n" becomes ":1". Each wait is bounded by the
    // time left before the 30 s deadline.
    while (number.empty() || number.back() != '\n') {
        pollfd p{fds[0], POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        char c;
        // Any of these counts as a failed start: the deadline has passed, poll times out or fails,
        // or read returns end-of-file or an error.
        if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0 || read(fds[0], &c, 1) != 1) {
            close(fds[0]);
            throw std::runtime_error("Xvfb did not start");
        }
        number += c;
    }
    close(fds[0]);
    number.pop_back();
    m_name = ":" + number;
    m_display = XOpenDisplay(m_name.c_str());
    if (!m_display)
        throw std::runtime_error("cannot open display " + m_name);
    // The handler is process-wide. It replaces Xlib's default handler, which would end the process
    // on a BadWindow from a window that is already gone.
    XSetErrorHandler(ignoreErrors);
}

XServer::~XServer()
{
    if (m_display)
        XCloseDisplay(m_display);
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

Window XServer::findWindow(int minWidth, int minHeight, int* width) const
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return 0;
    // The loop stops at the first match. Only direct children of the root are examined, and
    // `width` is written only when a window is found.
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.width >= minWidth && attributes.height >= minHeight) {
            found = children[i];
            *width = attributes.width;
        }
    }
    if (children)
        XFree(children);
    return found;
}

long XServer::pixel(Window window, int x, int y) const
{
    XImage* image = XGetImage(m_display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return -1;
    // Keeps the low 24 bits as 0xRRGGBB. A masked value is never negative, so -1 can only mean
    // failure.
    const long value = long(XGetPixel(image, 0, 0) & 0xffffff);
    XDestroyImage(image);
    return value;
}

bool XServer::rowDiffers(Window window, int x0, int x1, int y, long colour) const
{
    // x1 must exceed x0. With a 1280-wide window and a 206-wide span, x0 = 537 and x1 = 743, so
    // 206 pixels are read. An unreadable row counts as not differing.
    XImage* image = XGetImage(m_display, window, x0, y, unsigned(x1 - x0), 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool differs = false;
    for (int x = 0; x < x1 - x0 && !differs; ++x)
        differs = long(XGetPixel(image, x, 0) & 0xffffff) != colour;
    XDestroyImage(image);
    return differs;
}

void XServer::closePolitely(Window window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // Xlib buffers requests, so the flush sends the message now rather than at the next round
    // trip.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
}

} // namespace rovix::bench
