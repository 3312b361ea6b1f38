#include "platform/Ui.h"

#include "platform/QtUi.h"
#include "util/Application.h"

namespace platform {

namespace {
Ui* installed = nullptr;
}

Ui& ui()
{
    static QtUi real;
    return installed ? *installed : real;
}

void setUi(Ui* service) { installed = service; }

void Notice(const std::string& text) { Notice(text, Application().title); }

void Notice(const std::string& text, const std::string& title)
{
    ui().messageBox({text, title, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok});
}

bool AskYesNo(const std::string& text)
{
    return ui().messageBox({text, Application().title, MsgIcon::Question, MsgButtons::YesNo,
                            MsgAnswer::No})
        == MsgAnswer::Yes;
}

}
