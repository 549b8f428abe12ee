// Runs the independent programs that judge our results.
#pragma once

#include <string>

// What a shell command printed, errors included. The test fails when the command does.
std::string RunTool(const std::string& command, const std::string& input = "");

// One word of a shell command.
std::string ShellQuoted(const std::string& text);
