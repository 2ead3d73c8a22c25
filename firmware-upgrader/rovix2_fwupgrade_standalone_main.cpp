// rovix2-firmware-upgrader: flashes an Intel HEX firmware image into a robot
// on USB through its bootloader.
#include "log.h"
#include "rovix2_fwupgrade_impl.h"
#include "rovix2_upgrade_service.h"

#include <boost/asio/io_context.hpp>
#include <boost/program_options.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#define FW_LOG(lvl, ...) tovra::log(spdlog::level::lvl, __FILE__, __LINE__, __VA_ARGS__)

namespace po = boost::program_options;

void help(const char* program, const po::options_description& options)
{
    std::cout << "Usage: " << program << " [options] <firmware-path>\n" << options;
}

// The whole text of the opened file at `path`. A regular file is read into
// one buffer of its size: a buffer grown while reading touches several times
// the memory, and on a fresh process that costs more than the reading.
std::string read_text(const std::string& path, std::ifstream& file)
{
    std::string text;
    std::error_code no_size;
    const auto size = std::filesystem::file_size(path, no_size);
    if (!no_size && size > 0) {
        text.resize(size);
        file.read(text.data(), static_cast<std::streamsize>(size));
        text.resize(static_cast<std::size_t>(file.gcount()));
        file.clear();
    }
    // What the size did not cover: all of a pipe, the end of a growing file.
    std::ostringstream rest;
    rest << file.rdbuf();
    text += rest.str();
    return text;
}

int main(int argc, char** argv)
{
    po::options_description options("Install a firmware on a rovix 2", 80, 40);
    options.add_options()("help,h", "Help")("firmware-hex-file", po::value<std::string>(),
                                            "Path of the firmware file(.hex)")(
        "no-reboot", po::bool_switch()->default_value(false),
        "Do not attempt to reboot the device - this is useful when the firmware has been corrupted");
    po::positional_options_description positional;
    positional.add("firmware-hex-file", 1);

    const char* program = argc > 0 ? argv[0] : "rovix2-firmware-upgrader";
    po::variables_map vm;
    try {
        po::store(po::command_line_parser(argc, argv).options(options).positional(positional).run(), vm);
        if (vm.count("help")) {
            help(program, options);
            return 0;
        }
        po::notify(vm);
    } catch (const po::error& e) {
        std::cout << e.what();
        return 1;
    }
    if (!vm.count("firmware-hex-file")) {
        help(program, options);
        return 1;
    }
    const bool no_reboot = vm["no-reboot"].as<bool>();
    const std::string path = vm["firmware-hex-file"].as<std::string>();

    const auto untouched = [] {
        FW_LOG(err, "{}", tovra::failed_run_advice(tovra::robot_state::untouched));
        return 1;
    };
    std::ifstream file(path);
    if (!file) {
        FW_LOG(err, "Unable to open firmware file {}", path);
        return untouched();
    }
    std::string text = read_text(path, file);
    auto pages = tovra::details::extract_pages_from_hex(std::move(text));
    if (pages.error() == tovra::details::hex_beyond_page_numbers) {
        FW_LOG(err, "{} holds data beyond the last page the bootloader can write ({:#x})", path,
               tovra::details::last_addressable_page);
        return untouched();
    }
    if (!pages) {
        FW_LOG(err, "{} is not a valid firmware or is corrupted", path);
        return untouched();
    }
    auto page_list = tovra::details::to_page_list(pages.value());

    std::optional<tovra::robot_state> outcome;
    {
        boost::asio::io_context context;
        tovra::rovix2_upgrade_service service(context, std::move(page_list),
                                              no_reboot ? tovra::firmware_update_no_reboot
                                                        : tovra::firmware_update_default);
        service.accept();
        context.run();
        outcome = service.outcome();
    }
    // The monitoring has stopped (and said so): the run's last word is the
    // outcome.
    if (!outcome) {
        FW_LOG(err, "Stopped before the upgrade was done");
        return untouched();
    }
    if (*outcome == tovra::robot_state::upgraded)
        return 0;
    // The run ends with what the robot is left running and what to do about it.
    FW_LOG(err, "{}", tovra::failed_run_advice(*outcome));
    return 1;
}
