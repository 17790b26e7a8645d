#pragma once

// Shell commands the window driver runs: the screenshot check, a probe of the window, what a
// screen reader or another client does meanwhile.

#include <string>

// The command's exit status, or -1 when it could not be run.
int shellStatus(const std::string& command);
// What the command printed, CR LF read as LF.
std::string shellOutput(const std::string& command);
// The word as the shell reads it back, whatever characters it holds.
std::string shellQuoted(const std::string& word);
