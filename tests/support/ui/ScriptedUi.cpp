/*
 * Plays the user for the program's dialogs: a dialog call first records its request, then takes
 * the front of the matching queue, so tests fill queues beforehand and read the records
 * afterwards.
 */
#include "ScriptedUi.h"

#include "util/AppError.h"

ScriptedUi::ScriptedUi() { platform::setUi(this); }

ScriptedUi::~ScriptedUi() { platform::setUi(nullptr); }

platform::MsgAnswer ScriptedUi::messageBox(const platform::MessageRequest& request)
{
    messages.push_back(request);
    // Runs before the queue is read, so the hook can still push this box's answer.
    if (onMessage)
        onMessage(request);
    // An OK-only box uses up no answer: with one queued, an OK box and then a question, the
    // question gets it.
    if (request.buttons == platform::MsgButtons::Ok)
        return platform::MsgAnswer::Ok;
    if (answers.empty())
        return platform::MsgAnswer::No;
    const auto answer = answers.front();
    answers.pop_front();
    return answer;
}

std::string ScriptedUi::openFileName(const platform::FileDialogRequest& request)
{
    fileDialogs.push_back(request);
    if (fileNames.empty())
        throw AppError(err::Cancel, "cancelled");
    std::string name = fileNames.front();
    fileNames.pop_front();
    return name;
}

std::string ScriptedUi::saveFileName(const platform::FileDialogRequest& request)
{
    // Shares fileNames and fileDialogs with opening, so a script mixes both kinds in call order.
    return openFileName(request);
}

std::uint32_t ScriptedUi::chooseColor(std::uint32_t initial)
{
    colorPresets.push_back(initial);
    if (colors.empty())
        throw AppError(err::Cancel, "cancelled");
    const std::uint32_t color = colors.front();
    colors.pop_front();
    return color;
}

platform::FontChoice ScriptedUi::chooseFont(const platform::FontChoice& initial)
{
    fontPresets.push_back(initial);
    if (fonts.empty())
        throw AppError(err::Cancel, "cancelled");
    platform::FontChoice font = fonts.front();
    fonts.pop_front();
    return font;
}

std::vector<std::string> ScriptedUi::texts() const
{
    std::vector<std::string> result;
    for (const auto& message : messages)
        result.push_back(message.text);
    return result;
}

std::vector<std::string> ScriptedUi::informativeTexts() const
{
    std::vector<std::string> result;
    // Blank texts are kept, so an index here matches messages and texts().
    for (const auto& message : messages)
        result.push_back(message.informativeText);
    return result;
}
