#pragma once
// The utility library's helpers for widgets and the event loop in one
// header: list, combo, text box, form, tab strip and window helpers, help
// and waiting. Free functions at global scope, under their classic names.
#include "util/AppError.h"
#include "util/widgets/ComboHelpers.h"    // AutoCompleteCombo
#include "util/widgets/FormLayout.h"      // ScaleFormToFont, ScaleWidgetTree, FontScaleFactors, CenterForm
#include "util/widgets/HelpKeyword.h"     // ShowHelpKeyword, HelpKeywordUrl
#include "util/widgets/KeyFilter.h"       // FilterKeyAscii, KeyAccepted
#include "util/widgets/LayoutHelpers.h"   // FitToParent, FitToParentSize
#include "util/widgets/ListHelpers.h"     // SelectListItem, RemoveSelectedItems
#include "util/widgets/OptionHelpers.h"   // SelectedOptionIndex, FlagToMark, MarkToFlag
#include "util/widgets/TabStripHelpers.h" // ShowTabPage, TabStripKeyDown
#include "util/widgets/TextBoxHelpers.h"  // ResetIfNotNumeric, SelectAllText
#include "util/widgets/TextLimit.h"       // LimitTextLength
#include "util/widgets/TextLines.h"       // CountTextLines
#include "util/widgets/Waiting.h"         // WaitMilliseconds
#include "util/widgets/WindowHelpers.h"   // RemoveSizeCommand, DisableCloseCommand, SetTopMost
