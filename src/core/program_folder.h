// The program's own file and folder, beside which it keeps its data files, languages and GPS tracks, and which it
// registers for automation and for opening files. The system's narrow name of a folder with a letter that the code
// page lacks has a similar letter in its place, "Zurich" for "Zürich": another folder, or none. The program then
// registers, records and reads nothing there.
#pragma once

#include <optional>
#include <string>

// Nothing when the system's code page lacks a letter of its name.
std::optional<std::string> ProgramPath();
// With its closing backslash; nothing as for ProgramPath.
std::optional<std::string> ProgramFolder();
// Tells the user, when the code page lacks a letter of the folder's name, what the program does not do there.
void ReportUnusableProgramFolder();
