// The host of the engine's tests: it records what the engine asks of it, and answers as the test has told it to.
// Every test starts with a fresh one, default settings, an empty log and an empty document.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/time_zone.h"

struct test_host_t {
    std::vector<std::string> boxes;  // The texts of all message boxes.
    int report_rooms = 0;            // Open report_room_t scopes.
    int boxes_in_report_room = 0;    // Boxes shown while one was open.
    int log_dialogs = 0;
    std::vector<std::string> compiler_commands;
    int redraws = 0;
    std::function<void()> on_redraw;  // Runs in every redraw, which it may make fail.
    std::function<void(int percent)> on_progress;

    bool answer_yes = true;
    std::optional<std::string> save_path;  // What the user chooses in the save dialog; nothing is Cancel.
    uint64_t free_memory = uint64_t{1} << 32;
    calendar_time_t utc_now = {2007, 3, 5, 12, 0, 0};
    int time_zone_bias = 0;                   // UTC minus local time, in minutes.
    std::map<int, std::string> map_products;  // The IMG files of MapSource's installed products, by number.
    std::map<std::string, std::variant<int, std::string>> settings;
};

inline test_host_t g_TestHost;
