#pragma once
// The real message boxes, common dialogs and mouse pointer, on Qt widgets.
#include "platform/Ui.h"

#include <QStringList>

namespace platform {

class QtUi : public Ui {
public:
    MsgAnswer messageBox(const MessageRequest& request) override;
    std::string openFileName(const FileDialogRequest& request) override;
    std::string saveFileName(const FileDialogRequest& request) override;
    std::uint32_t chooseColor(std::uint32_t initial) override;
    FontChoice chooseFont(const FontChoice& initial) override;
    void setPointer(Pointer pointer) override;
    Pointer pointer() const override;
    void beep() override;

private:
    Pointer pointer_ = Pointer::Default;
};

// "Text (*.dat)|*.dat|All Files (*.*)|*.*|" as a Qt name filter list:
// "Text (*.dat) (*.dat)" and "All Files (*.*) (*)", each shown by the
// dialog as its description alone.
QStringList QtNameFilters(const std::string& filter);

}
