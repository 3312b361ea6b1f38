#pragma once
// Message boxes, the common dialogs and the mouse pointer: one service that
// the program reaches through Ui() and that tests replace by a script.
#include <cstdint>
#include <string>

namespace platform {

enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

struct MessageRequest {
    std::string text;
    std::string title;
    MsgIcon icon = MsgIcon::Information;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer defaultAnswer = MsgAnswer::Ok;
    // Shown under the text in smaller type: a failure's reason.
    std::string informativeText;
};

// The file dialog's properties, with the classic filter form
// "Text (*.dat)|*.dat|All Files (*.*)|*.*|".
struct FileDialogRequest {
    std::string title;
    std::string fileName;
    std::string defaultExt;
    std::string filter;
    int filterIndex = 1;
    bool promptOverwrite = false;
    bool hideReadOnly = true;
    // Save: ask before a file is created, and refuse a read-only file or
    // a file in a write-protected folder, the dialog staying open.
    bool promptCreate = false;
    bool refuseReadOnly = false;
};

struct FontChoice {
    std::string name;
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool strikethru = false;
    bool underline = false;
    std::uint32_t color = 0;   // 0x00BBGGRR
};

enum class Pointer { Default, ArrowHourglass, Cross, SizeAll };

class Ui {
public:
    virtual ~Ui() = default;
    virtual MsgAnswer messageBox(const MessageRequest& request) = 0;
    // The dialogs return the choice; Cancel raises error 32755.
    virtual std::string openFileName(const FileDialogRequest& request) = 0;
    virtual std::string saveFileName(const FileDialogRequest& request) = 0;
    virtual std::uint32_t chooseColor(std::uint32_t initial) = 0;
    virtual FontChoice chooseFont(const FontChoice& initial) = 0;
    // The screen's mouse pointer.
    virtual void setPointer(Pointer pointer) = 0;
    virtual Pointer pointer() const = 0;
    virtual void beep() = 0;
    // True when every message goes to the standard error stream anyway.
    virtual bool writesStandardError() const { return false; }
};

Ui& ui();
// Installs another service (a script in tests); nullptr goes back to the real one.
void setUi(Ui* service);

// A notice: the information icon, an OK button, the application title.
void Notice(const std::string& text);
// The same with a title of the caller's.
void Notice(const std::string& text, const std::string& title);
// A question with Yes and No, No the default, the application title.
bool AskYesNo(const std::string& text);

}
