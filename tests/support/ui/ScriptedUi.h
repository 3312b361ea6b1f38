#pragma once
// A stand-in for message boxes and common dialogs: it records every message
// and answers from a script the test sets. Installed for its lifetime.
#include "platform/Ui.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedUi : public platform::Ui {
public:
    ScriptedUi();
    ~ScriptedUi() override;

    platform::MsgAnswer messageBox(const platform::MessageRequest& request) override;
    std::string openFileName(const platform::FileDialogRequest& request) override;
    std::string saveFileName(const platform::FileDialogRequest& request) override;
    std::uint32_t chooseColor(std::uint32_t initial) override;
    platform::FontChoice chooseFont(const platform::FontChoice& initial) override;
    void setPointer(platform::Pointer pointer) override
    {
        pointer_ = pointer;
        pointers.push_back(pointer);
    }
    platform::Pointer pointer() const override { return pointer_; }
    void beep() override { ++beeps; }

    // Answers to give, in order; an empty queue answers No, and a file
    // dialog with an empty queue is cancelled.
    std::deque<platform::MsgAnswer> answers;
    std::deque<std::string> fileNames;
    // The font and colour dialogs' choices, in order; an empty queue cancels.
    std::deque<platform::FontChoice> fonts;
    std::deque<std::uint32_t> colors;
    // Runs while a message box is "shown", for tests that act during one.
    std::function<void(const platform::MessageRequest&)> onMessage;

    std::vector<platform::MessageRequest> messages;
    std::vector<platform::FileDialogRequest> fileDialogs;
    // What the font and colour dialogs were opened with.
    std::vector<platform::FontChoice> fontPresets;
    std::vector<std::uint32_t> colorPresets;
    int beeps = 0;
    // Every pointer set, in order.
    std::vector<platform::Pointer> pointers;

    std::vector<std::string> texts() const;
    // Each message's informative text, in order: a failure's reason
    // ("Error 53: not a sine file"), empty for other messages.
    std::vector<std::string> informativeTexts() const;

private:
    platform::Pointer pointer_ = platform::Pointer::Default;
};
