#pragma once
// Handing things to the desktop: opening a file or a web address with the
// program the desktop chooses, starting another program, and ending this
// one at once.
#include <functional>
#include <string>

namespace platform {

// Opens a file (an absolute path) or an address ("https://...", or
// "www.example.org" taken as a web address) as the desktop's shell would;
// the desktop's own failure is not reported.
void OpenWithShell(const std::string& fileOrAddress);

// Starts the program at path, on its own, with no arguments; false when it
// cannot be started.
bool StartProgram(const std::string& path);

// Ends the program at once: no window runs its closing steps and nothing
// more is written.
void EndProgramNow();
// Tests put a stand-in in place of the real end; an empty one goes back to it.
void SetProgramEnd(std::function<void()> end);

}
