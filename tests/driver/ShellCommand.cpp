// Runs shell commands and puts words into them.

#include "ShellCommand.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

int shellStatus(const std::string& command) {
    const int status = std::system(command.c_str());
    // Also -1 when a signal ended the shell; a command the shell cannot find gives 127.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string shellOutput(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // An int, so that the byte 0xFF stays distinct from EOF.
        for (int c; (c = std::fgetc(pipe)) != EOF;) {
            if (c != '\r') {
                text += char(c);
            }
        }
        pclose(pipe);
    }
    return text;
}

std::string shellQuoted(const std::string& word) {
    std::string text = "'";
    for (char c : word) {
        // Single quotes allow no escape inside, so they close, an escaped quote follows and they
        // reopen: it's becomes 'it'\''s'.
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return text + "'";
}
