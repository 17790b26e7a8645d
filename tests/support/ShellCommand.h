#pragma once

// Shell commands the window driver runs: the screenshot check, a probe of the window, what a
// screen reader or another client does meanwhile.

#include <string>

// The command's exit status, or -1 when it could not be run.
int run(const std::string& command);
// What the command printed, CR LF read as LF.
std::string output(const std::string& command);
// The word as the shell reads it back, whatever characters it holds.
std::string quoted(const std::string& word);
