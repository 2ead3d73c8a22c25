#include "usb_serial_port.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace tovra {

boost::system::error_code usb_serial_port::open(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {errno, boost::system::system_category()};
    ::ioctl(fd, TIOCEXCL);
    ::tcflush(fd, TCIOFLUSH);
    boost::system::error_code error;
    serial_port.assign(fd, error);
    if (error)
        ::close(fd);
    return error;
}

void usb_serial_port::close()
{
    if (!serial_port.is_open())
        return;
    const int fd = serial_port.native_handle();
    // Exclusive use outlives this descriptor on a terminal that someone
    // else keeps open; left set, it would refuse the upgrade's own open.
    ::ioctl(fd, TIOCNXCL);
    ::tcflush(fd, TCIOFLUSH);
    boost::system::error_code ignored;
    serial_port.close(ignored);
}

} // namespace tovra
