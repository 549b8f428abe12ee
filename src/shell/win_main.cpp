#include "shell/program.h"

namespace {

// The line after the program's own name, as WinMain's narrow one, but with every letter that the system gives: a
// narrow name would have a similar letter for one that the code page lacks, the name of another file.
std::u16string_view CommandLineArguments() {
    std::u16string_view line = reinterpret_cast<const char16_t*>(GetCommandLineW());
    size_t end = 0;
    if (line.starts_with(u'"')) {
        end = line.find(u'"', 1);
        end = end == line.npos ? line.size() : end + 1;
    } else {
        while (end < line.size() && line[end] > u' ')
            ++end;
    }
    while (end < line.size() && line[end] <= u' ')
        ++end;
    return line.substr(end);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
    return RunProgram(instance, CommandLineArguments(), show_command);
}
