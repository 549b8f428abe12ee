// Plays the outside map compiler. It prints its command line and its folder, and then does what the name of its target
// file says: "fail" ends at once with code 3, "slow" never ends, and any other succeeds.
#include <windows.h>

#include <string>
#include <string_view>

namespace {

void Print(std::string_view text, DWORD stream = STD_OUTPUT_HANDLE) {
    DWORD written = 0;
    WriteFile(GetStdHandle(stream), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

int wmain() {
    const std::string command_line = GetCommandLineA();
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, folder);
    Print(command_line + "\r\n" + folder + "\r\n10%\r20%\r30%\n");
    if (command_line.ends_with("fail.img\"")) {
        Print("town.mp(12): error\r\n", STD_ERROR_HANDLE);
        return 3;
    }
    if (command_line.ends_with("slow.img\"")) {
        Print("Sorting");
        // The editor shows the line, and then has to replace it.
        while (GetFileAttributesA("go on") == INVALID_FILE_ATTRIBUTES)
            Sleep(20);
        Print("\rBusy");
        // This file exists until the process is ended.
        CreateFileA("running", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        Sleep(INFINITE);
    }
    return 0;
}
