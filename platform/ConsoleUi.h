#pragma once
// Messages on the standard error stream, for a program run without a window
// (the command-line export): each message box is a line "title: text",
// followed by its informative text (a failure's reason) when it has one;
// questions take their default answer and file dialogs are cancelled.
#include "platform/Ui.h"

#include <string>

namespace platform {

class ConsoleUi : public Ui {
public:
    MsgAnswer messageBox(const MessageRequest& request) override;
    std::string openFileName(const FileDialogRequest& request) override;
    std::string saveFileName(const FileDialogRequest& request) override;
    std::uint32_t chooseColor(std::uint32_t initial) override { return initial; }
    FontChoice chooseFont(const FontChoice& initial) override { return initial; }
    void setPointer(Pointer pointer) override { pointer_ = pointer; }
    Pointer pointer() const override { return pointer_; }
    void beep() override {}
    bool writesStandardError() const override { return true; }

private:
    Pointer pointer_ = Pointer::Default;
};

}
