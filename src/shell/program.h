// The life of the program: start-up, the message loop and shut-down.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

// The running program; there is one at a time. Tests and benchmarks make their own and pump its messages.
class CProgram {
public:
    CProgram() = default;
    CProgram(const CProgram&) = delete;
    // Undoes the steps of start-up that were done, newest first.
    ~CProgram();

    // Shows the main window with an empty document. False when one of its parts could not be made.
    bool Start(HINSTANCE instance, int show_command);

private:
    void StartServices();
    bool BuildMainWindow();
    void AtShutDown(void (*step)()) { shut_down_steps_.push_back(step); }

    std::vector<void (*)()> shut_down_steps_;
};

// One turn of the message loop.
void HandleMessage(MSG& message);

// All of WinMain, given the line after the program's own name; the result is the exit code.
int RunProgram(HINSTANCE instance, std::u16string_view command_line, int show_command);
