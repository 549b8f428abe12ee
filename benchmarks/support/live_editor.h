// The real program inside the benchmark's process, for the figures that end on the screen.
#pragma once

#include <string>

#include "shell/program.h"

class CLiveEditor {
public:
    // With default settings, in a window of 1280 x 800.
    CLiveEditor();

    // These return when the picture is finished.
    void Open(const std::string& path);
    void Command(int id);
    void Settle();

private:
    CProgram program_;
};
