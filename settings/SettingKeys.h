#pragma once
// The catalogue of the settings file: every section and key the template
// reads or writes, with the kind of read its readers use and the default a
// missing key gives. A default is stated here and nowhere else; a new
// setting gets its line here.
//
// Kinds, as the readers of Settings.h read them (SettingAccess.h reads and
// writes a key of the catalogue through them):
//   Int     ReadIniInt, the leading integer ("215.9" gives 215)
//   Long    ReadIniLong, a number rounded to an integer (colours)
//   Single  ReadIniSingle
//   String  ReadIniString
//   Number  a length in millimetres that the drawing reads whole (Int) and
//           the options dialog as a Single rounded to whole millimetres
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum class SettingKind { Int, Long, Single, String, Number };

template <SettingKind Kind> struct SettingDefault;
template <> struct SettingDefault<SettingKind::Int> { using type = std::int32_t; };
template <> struct SettingDefault<SettingKind::Long> { using type = std::int32_t; };
template <> struct SettingDefault<SettingKind::Single> { using type = float; };
template <> struct SettingDefault<SettingKind::String> { using type = std::string_view; };
template <> struct SettingDefault<SettingKind::Number> { using type = float; };

template <SettingKind Kind>
struct Setting {
    static constexpr SettingKind kind = Kind;
    std::string_view section;
    std::string_view key;
    typename SettingDefault<Kind>::type def;

    // The same key in a section named at run time (a window's form name).
    constexpr Setting in(std::string_view name) const { return {name, key, def}; }
};

using IntSetting = Setting<SettingKind::Int>;
using LongSetting = Setting<SettingKind::Long>;
using SingleSetting = Setting<SettingKind::Single>;
using StringSetting = Setting<SettingKind::String>;
using NumberSetting = Setting<SettingKind::Number>;

// A key whose default is worked out where it is read (from the screen, or
// from the user's folders); the reader passes it.
template <SettingKind Kind>
struct ComputedSetting {
    static constexpr SettingKind kind = Kind;
    std::string_view section;
    std::string_view key;

    constexpr ComputedSetting in(std::string_view name) const { return {name, key}; }
};

// Keys "0", "1", ... of one section, all of one kind: String, default empty.
struct NumberedSetting {
    std::string_view section;
    std::string_view def;
};

// The sections of the template's own settings, and the forms whose
// placement it keeps (a section per form name).
namespace sections {
inline constexpr std::string_view Obj = "Obj";
inline constexpr std::string_view Tool = "Tool";
inline constexpr std::string_view Print = "Print";
inline constexpr std::string_view RecentPath = "RecentPath";
inline constexpr std::string_view About = "About";
inline constexpr std::string_view Help = "Help";
inline constexpr std::string_view Printer = "Printer";
inline constexpr std::string_view MainForm = "mdiMain";
inline constexpr std::string_view FigureForm = "frmFigure";
inline constexpr std::array All{Obj, Tool, Print, RecentPath, About, Help, Printer, MainForm, FigureForm};
}

namespace keys {

// Section "Obj": the drawing settings, loaded again by every drawing.
inline constexpr IntSetting DrawMode{sections::Obj, "DrawMode", 13};             // 1..16, 13 copy pen
inline constexpr IntSetting DrawStyle{sections::Obj, "DrawStyle", 0};            // 0..6, 0 solid
inline constexpr IntSetting DrawWidth{sections::Obj, "DrawWidth", 1};            // pixels, 1..20
inline constexpr IntSetting FillStyle{sections::Obj, "FillStyle", 1};            // 0..7, 1 transparent
inline constexpr StringSetting FontName{sections::Obj, "FontName", "ＭＳ Ｐゴシック"};
inline constexpr SingleSetting FontSize{sections::Obj, "FontSize", 9};           // points
inline constexpr IntSetting FontBold{sections::Obj, "FontBold", 0};              // switches: "-1" / "0"
inline constexpr IntSetting FontItalic{sections::Obj, "FontItalic", 0};
inline constexpr IntSetting FontStrikeThru{sections::Obj, "FontStrikeThru", 0};
inline constexpr IntSetting FontUnderline{sections::Obj, "FontUnderline", 0};
inline constexpr IntSetting FontTransparent{sections::Obj, "FontTransparent", -1};
inline constexpr LongSetting FontColor{sections::Obj, "FontColor", 0};           // colours: 0x00BBGGRR
inline constexpr LongSetting ForeColor{sections::Obj, "ForeColor", 0};
inline constexpr LongSetting BackColor{sections::Obj, "BackColor", 16777215};
inline constexpr LongSetting FillColor{sections::Obj, "FillColor", 0};
inline constexpr IntSetting ZoomFactorSame{sections::Obj, "ZoomFactorSame", 1};  // check boxes: "1" / "0"
inline constexpr SingleSetting ZoomFactorX{sections::Obj, "ZoomFactorX", 1};     // twips per user unit
inline constexpr SingleSetting ZoomFactorY{sections::Obj, "ZoomFactorY", 1};
inline constexpr IntSetting ZoomStepSame{sections::Obj, "ZoomStepSame", 1};
inline constexpr SingleSetting ZoomStepX{sections::Obj, "ZoomStepX", 1};
inline constexpr SingleSetting ZoomStepY{sections::Obj, "ZoomStepY", 1};
inline constexpr IntSetting DisplayOriginX{sections::Obj, "DisplayOriginX", 1};
inline constexpr IntSetting DisplayOriginY{sections::Obj, "DisplayOriginY", 1};
inline constexpr SingleSetting OriginX{sections::Obj, "OriginX", 30};            // mm from the left edge
inline constexpr SingleSetting OriginY{sections::Obj, "OriginY", 30};            // mm from the bottom edge
inline constexpr IntSetting DisplayGridX{sections::Obj, "DisplayGridX", 0};
inline constexpr IntSetting DisplayGridY{sections::Obj, "DisplayGridY", 0};
inline constexpr SingleSetting GridX{sections::Obj, "GridX", 5};                 // user units
inline constexpr SingleSetting GridY{sections::Obj, "GridY", 5};
inline constexpr IntSetting SnapGridX{sections::Obj, "SnapGridX", 1};
inline constexpr IntSetting SnapGridY{sections::Obj, "SnapGridY", 1};
inline constexpr NumberSetting Width{sections::Obj, "Width", 210};               // the paper, mm, as oriented
inline constexpr NumberSetting Height{sections::Obj, "Height", 297};

// Section "Tool": the main window's tool settings and the options dialog's tab.
inline constexpr IntSetting ToolBar{sections::Tool, "ToolBar", -1};              // switches: "-1" / "0"
inline constexpr IntSetting StatusBar{sections::Tool, "StatusBar", -1};
inline constexpr IntSetting Pause{sections::Tool, "Pause", -1};
inline constexpr IntSetting Resize{sections::Tool, "Resize", -1};
inline constexpr IntSetting MouseOperation{sections::Tool, "MouseOperation", 0}; // 0 scroll, 1 select
inline constexpr IntSetting Option{sections::Tool, "Option", 1};                 // 1 Display, 2 Default, 3 Pages

// Section "Print": the figures chosen for printing. Keys at or beyond
// Pages stay as an earlier choice left them.
inline constexpr IntSetting PrintPages{sections::Print, "Pages", 0};
inline constexpr NumberedSetting PrintPaths{sections::Print, ""};

// Section "RecentPath": the recent data files, slot 0 the oldest.
inline constexpr NumberedSetting RecentPaths{sections::RecentPath, ""};

// Section "About": the About dialog's last page, 1..4.
inline constexpr IntSetting AboutSelectedTab{sections::About, "SelectedTab", 1};

// Section "Help": the program's home page; empty when it has none.
inline constexpr StringSetting HomePageAddress{sections::Help, "HomePageAddress", ""};

// Section "Printer": the built-in PDF printer's folder (default: the
// user's documents folder).
inline constexpr ComputedSetting<SettingKind::String> PdfFolder{sections::Printer, "PdfFolder"};
// Its paper code (default A4) and orientation (1 portrait, 2 landscape),
// as the printer dialog last left them.
inline constexpr IntSetting BuiltInPaper{sections::Printer, "Paper", 9};
inline constexpr IntSetting BuiltInOrientation{sections::Printer, "Orientation", 1};

// The paper cache: one section per printer (PaperCacheSection), one key
// per paper the printer accepted, the paper's catalogue name, with this
// value. Only the key names are read, in file order.
inline constexpr std::string_view PaperAccepted = "True";

// The user's main profile ("win.ini"), section "windows": the default
// printer as "device,driver,port".
inline constexpr StringSetting DefaultDevice{"windows", "device", ""};
inline constexpr const char* MainProfile = "win.ini";
// The system profile, whose section "boot.description" names the mouse,
// network, language and keyboard for the About box.
inline constexpr const char* SystemProfile = "system.ini";
// The registry's text values, a section per key path.
inline constexpr const char* RegistryProfile = "registry.ini";

// Window placement: one section per form name ("mdiMain", "frmFigure"),
// each key used as key.in(formName). The rectangle, in twips, defaults to
// one worked out from the screen.
inline constexpr IntSetting FormState{"", "State", 0};                    // 0 normal, 1 minimised, 2 maximised
inline constexpr ComputedSetting<SettingKind::Single> FormLeft{"", "Left"};
inline constexpr ComputedSetting<SettingKind::Single> FormTop{"", "Top"};
inline constexpr ComputedSetting<SettingKind::Single> FormWidth{"", "Width"};
inline constexpr ComputedSetting<SettingKind::Single> FormHeight{"", "Height"};

}

// The section of a printer's paper cache: its device name as it stands. A
// name that cannot be a section name (a "]" or "=", a line break, blanks at
// its ends) or that would be one of the template's own sections (names
// match without regard to case) is kept as "Papers/" and the name with those
// characters, "%" and blanks written as %XX: no printer queue's name holds
// a "/", so the two forms never meet.
std::string PaperCacheSection(std::string_view deviceName);

// The stored forms of a switch: menu check marks and font flags "-1" / "0",
// check boxes "1" / "0".
inline std::string SwitchText(bool on) { return on ? "-1" : "0"; }
inline std::string CheckText(bool checked) { return checked ? "1" : "0"; }

// The defaults as text, as a write of them stores them: 13, 0.5, "" ...
std::string DefaultText(const IntSetting& setting);
std::string DefaultText(const LongSetting& setting);
std::string DefaultText(const SingleSetting& setting);
std::string DefaultText(const StringSetting& setting);
std::string DefaultText(const NumberSetting& setting);
