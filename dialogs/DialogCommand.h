#pragma once
// The buttons the options and printer dialogs share, in their column from
// the top: OK, Cancel, "Default..." and Help.
enum class DialogCommand { Ok, Cancel, Defaults, Help };
