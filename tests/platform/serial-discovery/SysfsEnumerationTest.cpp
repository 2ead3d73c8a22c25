/*
 * Tests the USB serial enumerator from make_system_enumerator against a fake sysfs and /dev tree
 * that each test builds in its own temporary folder, with ROVIX_SYSFS_ROOT and ROVIX_DEV_ROOT
 * pointing at it. add_usb_tty writes the USB device's idVendor, idProduct and product files, a
 * terminal folder whose uevent carries DEVNAME, a class/tty link to that folder and a device link
 * back up the tree. The tests then check name order, skipping of non-USB terminals, name trimming,
 * node paths taken from uevent, unparsable ids and removed terminals.
 */
#include "usb_serial_enumerator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using rovix::serial_discovery::make_system_enumerator;
using rovix::serial_discovery::usb_serial_device;

namespace {

// A small sysfs and /dev tree in a temporary folder, laid out as the kernel
// lays out USB CDC-ACM and USB-serial converter terminals.
class SysfsTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and test name keep concurrent runs and separate tests from sharing one
        // tree.
        root_ = fs::temp_directory_path() / ("rovix-sysfs-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // This clears anything left by an earlier run with the same process id and test name.
        fs::remove_all(root_);
        // The environment variables set below point the enumerator at these two folders instead of
        // the real ones.
        fs::create_directories(root_ / "sys" / "class" / "tty");
        fs::create_directories(root_ / "dev");
        ::setenv("ROVIX_SYSFS_ROOT", (root_ / "sys").c_str(), 1);
        ::setenv("ROVIX_DEV_ROOT", (root_ / "dev").c_str(), 1);
    }

    void TearDown() override
    {
        ::unsetenv("ROVIX_SYSFS_ROOT");
        ::unsetenv("ROVIX_DEV_ROOT");
        fs::remove_all(root_);
    }

    static void write(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        // The temporary stream creates or truncates the file, writes the text and closes at the
        // end of the statement.
        std::ofstream(file) << text;
    }

    // A USB device at bus path `port` (such as "1-2") with one terminal.
    // `tty_below_interface` is the path from the interface folder to the
    // terminal's folder: "tty/ttyACM0" for CDC-ACM, "ttyUSB0/tty/ttyUSB0"
    // for converters.
    void add_usb_tty(const std::string& port, const std::string& vendor, const std::string& product,
                     const std::string& name, const std::string& tty_below_interface,
                     const std::string& devname)
    {
        // For port "1-2" this is devices/pci0000:00/0000:00:14.0/usb1/1-2, and its interface
        // folder is 1-2:1.0 below it.
        const fs::path usb = fs::path("devices/pci0000:00/0000:00:14.0/usb1") / port;
        write(root_ / "sys" / usb / "idVendor", vendor + "\n");
        write(root_ / "sys" / usb / "idProduct", product + "\n");
        if (!name.empty())
            write(root_ / "sys" / usb / "product", name + "\n");
        // For example, a converter on "1-3" gets .../1-3/1-3:1.0/ttyUSB0/tty/ttyUSB0, while
        // CDC-ACM on "1-2" gets .../1-2/1-2:1.0/tty/ttyACM1.
        const fs::path tty = usb / (port + ":1.0") / tty_below_interface;
        link_tty(tty, devname);
        // The link climbs two levels from the terminal folder: to the interface folder for
        // CDC-ACM, or to the ttyUSB0 folder for converters.
        fs::create_directory_symlink("../..", root_ / "sys" / tty / "device");
    }

    // Publishes a terminal folder in class/tty, with a relative link as the
    // kernel makes them.
    void link_tty(const fs::path& tty, const std::string& devname)
    {
        write(root_ / "sys" / tty / "uevent", "MAJOR=166\nMINOR=0\nDEVNAME=" + devname + "\n");
        // The target is relative to sys/class/tty, so "../.." reaches sys and the link stays valid
        // wherever root_ lives.
        fs::create_directory_symlink(fs::path("../..") / tty,
                                     root_ / "sys" / "class" / "tty" / tty.filename());
    }

    std::string dev(const std::string& name) const { return (root_ / "dev" / name).string(); }

    // Each call builds a new enumerator, so it reads the tree as it stands now.
    std::vector<usb_serial_device> enumerate() { return make_system_enumerator()->enumerate(); }

    fs::path root_;
};

TEST_F(SysfsTree, FindsAcmAndConverterTerminalsInNameOrder)
{
    // Devices are added in reverse order, and the product id is written as "000a" and "000A", so
    // the result shows both sorting and case-insensitive hex parsing.
    add_usb_tty("1-3", "0403", "6001", "FT232R USB UART", "ttyUSB0/tty/ttyUSB0", "ttyUSB0");
    add_usb_tty("1-2", "0617", "000a", "Rovix 2 Robot", "tty/ttyACM1", "ttyACM1");
    add_usb_tty("1-1", "0617", "000A", "Rovix 2 Robot", "tty/ttyACM0", "ttyACM0");

    auto devices = enumerate();
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[0].device_path, dev("ttyACM0"));
    EXPECT_EQ(devices[1].device_path, dev("ttyACM1"));
    EXPECT_EQ(devices[2].device_path, dev("ttyUSB0"));
    for (int i : {0, 1}) {
        EXPECT_EQ(devices[i].vendor_id, 0x0617);
        EXPECT_EQ(devices[i].product_id, 0x000A);
        EXPECT_EQ(devices[i].product_name, "Rovix 2 Robot");
    }
    EXPECT_EQ(devices[2].vendor_id, 0x0403);
    EXPECT_EQ(devices[2].product_id, 0x6001);
    EXPECT_EQ(devices[2].product_name, "FT232R USB UART");
}

TEST_F(SysfsTree, SkipsTerminalsWithoutUsbParentAndVirtualOnes)
{
    // A built-in UART: a device link, but no USB device above it.
    link_tty("devices/pnp0/00:00/tty/ttyS0", "ttyS0");
    // This device link ends at 00:00, which has no idVendor or idProduct above it.
    fs::create_directory_symlink("../..", root_ / "sys/devices/pnp0/00:00/tty/ttyS0/device");
    // A virtual console: no device link at all.
    link_tty("devices/virtual/tty/tty1", "tty1");
    add_usb_tty("1-1", "0617", "000a", "Rovix 2 Robot", "tty/ttyACM0", "ttyACM0");

    auto devices = enumerate();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].device_path, dev("ttyACM0"));
}

TEST_F(SysfsTree, ProductNamesLoseTrailingBlanksAndMayBeMissing)
{
    // The trailing spaces and tab come before the newline that write adds, and all of them are
    // stripped.
    add_usb_tty("1-1", "0617", "000a", "Rovix 2 Robot  \t ", "tty/ttyACM0", "ttyACM0");
    // An empty name means no product file is written at all.
    add_usb_tty("1-2", "0617", "000a", "", "tty/ttyACM1", "ttyACM1");

    auto devices = enumerate();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].product_name, "Rovix 2 Robot");
    EXPECT_EQ(devices[1].product_name, "");
}

TEST_F(SysfsTree, DeviceNodeComesFromUeventNotFromTheFolderName)
{
    add_usb_tty("1-1", "0617", "000a", "Rovix", "tty/ttyACM0", "serial/rovix0");
    // A name that climbs out of the device root is not a device of ours.
    add_usb_tty("1-2", "0617", "000a", "Rovix", "tty/ttyACM1", "../etc/passwd");
    add_usb_tty("1-3", "0617", "000a", "Rovix", "tty/ttyACM2", "/etc/passwd");

    auto devices = enumerate();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].device_path, dev("serial/rovix0"));
}

TEST_F(SysfsTree, UnreadableIdsAndMissingTreesGiveNothing)
{
    // "zz17" is not hex, yet the terminal is still listed, with vendor id 0.
    add_usb_tty("1-1", "zz17", "000a", "Rovix", "tty/ttyACM0", "ttyACM0");
    EXPECT_EQ(enumerate().at(0).vendor_id, 0);

    // With the whole sys folder gone, enumeration returns an empty list.
    fs::remove_all(root_ / "sys");
    EXPECT_TRUE(enumerate().empty());
}

TEST_F(SysfsTree, RemovedTerminalDisappearsFromTheNextList)
{
    add_usb_tty("1-1", "0617", "000a", "Rovix", "tty/ttyACM0", "ttyACM0");
    auto enumerator = make_system_enumerator();
    // The same enumerator object is used twice, so its result is not cached between calls.
    ASSERT_EQ(enumerator->enumerate().size(), 1u);
    // Removing only the class/tty link is enough for the terminal to disappear.
    fs::remove(root_ / "sys/class/tty/ttyACM0");
    EXPECT_TRUE(enumerator->enumerate().empty());
}

} // namespace
