#pragma once
// The utility library in one header: text and path utilities, and list,
// menu and window helpers. All routines are free functions at
// global scope, under their classic names.
//
// Text and path utilities
#include "util/AgeText.h"        // AgeText
#include "util/CommandLine.h"    // CommandLine, SetCommandLine, SplitCommandLine, SplitArguments
#include "util/Number.h"         // Number, Currency
#include "util/Paths.h"          // JoinPath, FileNameOfPath, DirectoryOfPath
#include "util/Rounding.h"       // RoundDown, RoundOff, RoundToInteger, MinValue, MaxValue
#include "util/SystemFolders.h"  // WindowsDirectory, SystemDirectory, DesktopFolder
#include "util/TextFiles.h"      // CountFirstLineFields, CountDataLines
#include "util/Tokens.h"         // CutToken, SplitTokens, GetToken, GetField
#include "util/Trimming.h"       // TrimLeftSpaces, TrimRightSpaces, TrimSpaces
#include "util/Versions.h"       // GetVersion, WindowsVersion, HighWordVersion
#include "util/Waiting.h"        // WaitMilliseconds
// List, combo, text box and window helpers
#include "util/ComboHelpers.h"   // AutoCompleteCombo
#include "util/LayoutHelpers.h"  // FitToParent, FitToParentSize
#include "util/ListHelpers.h"    // SelectListItem, RemoveSelectedItems
#include "util/OptionHelpers.h"  // SelectedOptionIndex, FlagToMark, MarkToFlag
#include "util/TextLimit.h"      // LimitTextLength
#include "util/TextLines.h"      // CountTextLines
#include "util/WindowHelpers.h"  // RemoveSizeCommand, DisableCloseCommand, SetTopMost
// Shared
#include "util/AppError.h"
#include "util/FormLayout.h"      // ScaleFormToFont, ScaleWidgetTree, FontScaleFactors, CenterForm
#include "util/HelpKeyword.h"     // ShowHelpKeyword, HelpKeywordUrl
#include "util/KeyFilter.h"       // FilterKeyAscii, KeyAccepted
#include "util/TabStripHelpers.h" // ShowTabPage, TabStripKeyDown
#include "util/TextBoxHelpers.h"  // ResetIfNotNumeric, SelectAllText
