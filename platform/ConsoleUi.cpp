/*
 * Stands in for a user at dialogs: a message goes to standard error and returns its preset answer
 * at once, while a request for a file name ends in a Cancel exception, not an empty name.
 */
#include "platform/ConsoleUi.h"

#include "util/AppError.h"

#include <cstdio>

namespace platform {

MsgAnswer ConsoleUi::messageBox(const MessageRequest& request)
{
    if (request.informativeText.empty())
        std::fprintf(stderr, "%s: %s\n", request.title.c_str(), request.text.c_str());
    else
        std::fprintf(stderr, "%s: %s %s\n", request.title.c_str(), request.text.c_str(),
                     request.informativeText.c_str());
    std::fflush(stderr);
    return request.defaultAnswer;
}

std::string ConsoleUi::openFileName(const FileDialogRequest&)
{
    throw AppError(err::Cancel, "cancelled");
}

std::string ConsoleUi::saveFileName(const FileDialogRequest&)
{
    throw AppError(err::Cancel, "cancelled");
}

}
