// The commands of the main window. Each has one row, in the table of its menu, that says what it does and how its
// menu item and toolbar button look. A command without a row is greyed and does nothing.
#pragma once

#include <windows.h>

#include <functional>
#include <span>
#include <string>

// What the rules of the menu items ask about.
struct ui_state_t {
    bool busy;
    bool has_map;      // The map has a box.
    bool has_content;  // It holds objects or attachments, be they deleted.
    bool has_selection;
    int level_count;
    int index;  // Of the command in the run of its row.
};

ui_state_t ReadUiState();

// The usual rules. All but the first grey the item while a load runs.
bool Always(const ui_state_t&);
bool IfIdle(const ui_state_t& state);
bool IfMap(const ui_state_t& state);
bool IfContent(const ui_state_t& state);
bool IfSelection(const ui_state_t& state);

// One command, or a run of them.
struct command_ids_t {
    constexpr command_ids_t(int id) : first(id), last(id) {}
    constexpr command_ids_t(int first_id, int last_id) : first(first_id), last(last_id) {}

    int first;
    int last;
};

// Any function that takes nothing, or the index of the command in its run. Its result is ignored.
struct command_handler_t : std::function<void(int)> {
    template <std::invocable<int> Handler>
    command_handler_t(Handler handler) : function(handler) {}
    template <std::invocable Handler>
    command_handler_t(Handler handler) : function([handler](int) { handler(); }) {}
};

// Whether a command is carried out while a load runs.
enum when_busy_t { kRefused, kAllowed };

struct command_t {
    command_ids_t ids;
    when_busy_t when_busy;
    command_handler_t run;
    // Only for the look: a command can arrive while its item is greyed.
    bool (*enabled)(const ui_state_t&) = Always;
    std::function<bool()> checked;
    // For an item whose text changes.
    std::string (*text)(const ui_state_t&) = nullptr;
    // For a toolbar button with an arrow: appends the items of its popup.
    void (*fill_drop_down)(HMENU popup) = nullptr;
};

// The rows stand in the order of the menu items.
std::span<const command_t> FileCommands();
std::span<const command_t> EditCommands();
std::span<const command_t> ViewCommands();
std::span<const command_t> ToolsCommands();
std::span<const command_t> HelpCommands();

const command_t* FindCommand(int id);
// Offers the command to the current tool, then carries out its row.
void RunCommand(int id);
