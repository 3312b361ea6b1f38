/*
 * Routes notices and yes/no questions, built here as requests, to whichever service is installed
 * at the moment of the call.
 */
#include "platform/Ui.h"

#include "platform/QtUi.h"
#include "util/Application.h"

namespace platform {

namespace {
// Not owned: a service must stay alive until setUi replaces it.
Ui* installed = nullptr;
}

Ui& ui()
{
    // Constructed on the first call, even while another service is installed.
    static QtUi real;
    return installed ? *installed : real;
}

void setUi(Ui* service) { installed = service; }

void Notice(const std::string& text) { Notice(text, Application().title); }

void Notice(const std::string& text, const std::string& title)
{
    MessageRequest request;
    request.text = text;
    request.title = title;
    ui().messageBox(request);
}

bool AskYesNo(const std::string& text)
{
    MessageRequest request;
    request.text = text;
    request.title = Application().title;
    request.icon = MsgIcon::Question;
    request.buttons = MsgButtons::YesNo;
    request.defaultAnswer = MsgAnswer::No;
    // Any answer other than Yes counts as a refusal.
    return ui().messageBox(request) == MsgAnswer::Yes;
}

}
