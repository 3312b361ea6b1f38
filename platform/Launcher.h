#pragma once
// Handing things to the desktop: opening a file or a web address with the
// program the desktop chooses, starting another program, and ending this
// one at once.
#include <functional>
#include <string>

class QUrl;

namespace platform {

// Opens a file (an absolute path) or an address ("https://...", or
// "www.example.org" taken as a web address) as the desktop's shell would.
// When the desktop cannot (no opener, or an opener that fails, as xdg-open
// does without a browser), a notice says failureText and names the file or
// address: at once, or later from the event loop.
void OpenWithShell(const std::string& fileOrAddress, const std::string& failureText);
void OpenWithShell(const QUrl& url, const std::string& failureText);

// Tests put a stand-in in place of the desktop: it is handed each address
// and answers whether it opened it. An empty one goes back to the desktop.
void SetDesktopOpener(std::function<bool(const QUrl&)> opener);

// Starts the program at path, on its own, with no arguments; false when it
// cannot be started.
bool StartProgram(const std::string& path);

// Ends the program at once: no window runs its closing steps and nothing
// more is written.
void EndProgramNow();
// Tests put a stand-in in place of the real end; an empty one goes back to it.
void SetProgramEnd(std::function<void()> end);

}
