#pragma once

// Runs the bootloader simulator and the real upgrader program as child
// processes, in a fixture folder of their own.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// Who runs the upgrader: the test's own user as it is; the same user
// without the superuser's privileges (as any user without them, it cannot
// open a terminal that another program holds for itself); or the user
// "nobody", which needs a test run by root.
enum class runner
{
    self,
    unprivileged,
    nobody,
};

struct upgrader_run
{
    int exit_code = -1;
    std::string output;
};

class sim_session
{
public:
    // Starts the simulator with the extra arguments and waits until its
    // device is published.
    explicit sim_session(const std::vector<std::string>& sim_arguments);
    ~sim_session();
    sim_session(const sim_session&) = delete;
    sim_session& operator=(const sim_session&) = delete;

    // Runs the upgrader on the fixture as `who` says; kills it after
    // `limit` (exit code -2).
    upgrader_run run_upgrader(const std::vector<std::string>& arguments, runner who = runner::self,
                              std::chrono::seconds limit = std::chrono::seconds(60));
    // Stops the simulator; its log and memory file are then complete.
    void stop();

    std::filesystem::path folder() const { return folder_; }
    std::string write_file(const std::string& name, const std::string& text);
    std::vector<std::string> log_lines() const;
    // Frames and events of the log, without the time stamps.
    std::vector<std::string> events() const;
    std::vector<unsigned char> memory() const;

private:
    std::filesystem::path folder_;
    int sim_pid_ = -1;
};

bool running_as_root();
