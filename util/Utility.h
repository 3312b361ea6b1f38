#pragma once
// The pure rules of the utility library in one header: text, number, path
// and version routines, no Qt. All routines are free functions at global
// scope, under their classic names. The helpers that work on widgets are in
// util/widgets/WidgetHelpers.h.
#include "util/AgeText.h"        // AgeText
#include "util/AppError.h"
#include "util/CommandLine.h"    // CommandLine, SetCommandLine, SplitCommandLine, SplitArguments
#include "util/Number.h"         // Number, Currency
#include "util/Paths.h"          // JoinPath, FileNameOfPath, DirectoryOfPath
#include "util/Rounding.h"       // RoundDown, RoundOff, RoundToInteger, MinValue, MaxValue
#include "util/SystemFolders.h"  // WindowsDirectory, SystemDirectory, DesktopFolder
#include "util/TextFiles.h"      // CountFirstLineFields, CountDataLines
#include "util/Tokens.h"         // CutToken, SplitTokens, GetToken, GetField
#include "util/Trimming.h"       // TrimLeftSpaces, TrimRightSpaces, TrimSpaces
#include "util/Versions.h"       // GetVersion, WindowsVersion, HighWordVersion
