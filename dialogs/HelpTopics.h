#pragma once
// The sections of the program's help page that the dialogs' Help buttons
// open: each is the id of a section about its dialog on every help page
// (the template's own and each program's).
#include <array>

inline constexpr const char* OptionDialogHelpTopic = "Tool―Option";

inline constexpr std::array<const char*, 1> HelpTopics{OptionDialogHelpTopic};
