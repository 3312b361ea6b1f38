/*
 * Builds and runs a page with two ways of saving. Mode, style, width and fill pattern travel from
 * the settings into controls by load and back by save, which the dialog calls with its shared
 * writer. Font and colours have no control: their buttons read the stored value, show a chooser
 * and write the answer with a writer of their own. applyDefaults mixes both ways, so cancelling
 * the dialog afterwards drops the reset lists and width but not the reset font and colours.
 */
#include "dialogs/OptionDefaultTab.h"

#include "dialogs/ControlHandlers.h"
#include "dialogs/DesignControls.h"
#include "dialogs/OptionRules.h"
#include "platform/Ui.h"
#include "settings/SettingsReader.h"
#include "settings/SettingsWriter.h"
#include "util/AppError.h"
#include "util/NumberText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Entries are appended in array order, so a list index is also an index into the array. Nothing is
// cleared first: a second load on the same tab would double the entries.
template <std::size_t N>
void fill(QComboBox* list, const std::array<const char*, N>& entries)
{
    for (const char* entry : entries)
        list->addItem(QString::fromUtf8(entry));
}

// Colours are stored as signed 32-bit numbers: 0x80000005 becomes -2147483643. The choosers'
// callers cast back to unsigned, which restores the same bits.
std::string colourText(std::uint32_t colour) { return std::to_string(static_cast<std::int32_t>(colour)); }

void writeFont(SettingsWriter& writer, const platform::FontChoice& font)
{
    writer.put(keys::FontName, font.name);
    writer.put(keys::FontSize, SingleText(static_cast<float>(font.size)));
    writer.put(keys::FontBold, SwitchText(font.bold));
    writer.put(keys::FontItalic, SwitchText(font.italic));
    writer.put(keys::FontStrikeThru, SwitchText(font.strikethru));
    writer.put(keys::FontUnderline, SwitchText(font.underline));
    // The chooser's result has no say here: choosing a font always switches this key on.
    writer.put(keys::FontTransparent, SwitchText(true));
    writer.put(keys::FontColor, colourText(font.color));
    // One chosen colour goes under both keys, in step with what chooseColour does for button 1.
    writer.put(keys::ForeColor, colourText(font.color));
}

// Called once after a group of writes, so that several failed keys bring up a single notice.
void sayIfUnsaved(const SettingsWriter& writer)
{
    if (writer.failed() > 0)
        platform::Notice(SettingsWriter::failureMessage());
}

}

DefaultTab::DefaultTab(QWidget* dialog) : QWidget(dialog)
{
    setObjectName(ElementName("Picture1", 1));
    QGroupBox* draw = DesignFrame(this, "Frame21", "Draw", {0, 0, 3852, 1332});
    QLabel* mode = DesignLabel(draw, "Label21", "Mode", {120, 300, 405, 180});
    modes_ = DesignList(draw, "Combo21", {1080, 240, 2655, 300});
    QLabel* style = DesignLabel(draw, "Label22", "Style", {120, 645, 390, 180});
    styles_ = DesignList(draw, "Combo22", {1080, 600, 2655, 300});
    QLabel* width = DesignLabel(draw, "Label23", "Width", {120, 1005, 420, 180});
    widthReadout_ = DesignReadout(draw, "Label24", {1080, 960, 732, 255});
    width_ = DesignBar(draw, "HScroll21", {1920, 960, 1815, 255}, 1, 20, 1, 1, 1);
    // The change signal is not connected yet, so the first text is set by hand.
    widthReadout_->setText(QString::number(width_->value()));

    QGroupBox* fill = DesignFrame(this, "Frame22", "Fill", {0, 1440, 3855, 615});
    fills_ = DesignList(fill, "Combo23", {120, 240, 2775, 300});
    auto* fillColour = DesignButton(fill, ElementName("Command21", 3), "Color...", {3000, 240, 732, 300});
    // The indexes 1 to 3 of the colour buttons are also the numbers chooseColour expects; element
    // 0 is the font button, which has its own method.
    auto* font = DesignButton(this, ElementName("Command21", 0), "Font...", {0, 3000, 1095, 372});
    auto* foreColour = DesignButton(this, ElementName("Command21", 1), "Forecolor...", {1560, 3000, 1095, 372});
    auto* backColour = DesignButton(this, ElementName("Command21", 2), "Backcolor...", {2760, 3000, 1095, 372});

    FocusOnClick(mode, modes_);
    FocusOnClick(style, styles_);
    FocusOnClick(width, width_);
    // A click on the number itself leads to the bar as well, since the read-out takes no input.
    FocusOnClick(widthReadout_, width_);
    connect(width_, &QScrollBar::valueChanged, widthReadout_,
            [this](int value) { widthReadout_->setText(QString::number(value)); });
    // Shift+arrows take the large step, which is one here: a plain arrow's.
    LargeStepsOnShiftArrows(width_);
    OnClick(font, [this] { chooseFont(); });
    OnClick(foreColour, [this] { chooseColour(1); });
    OnClick(backColour, [this] { chooseColour(2); });
    OnClick(fillColour, [this] { chooseColour(3); });
}

void DefaultTab::load(SettingsReader& settings)
{
    // Filling comes first: an index can only be selected once its entry exists, and Qt selects the
    // first entry when an empty list gets one. Setting the index afterwards replaces that choice,
    // also with "no entry".
    fill(modes_, DrawModeEntries);
    modes_->setCurrentIndex(DrawModeIndex(settings.read(keys::DrawMode)));
    fill(styles_, DrawStyleEntries);
    styles_->setCurrentIndex(DrawStyleIndex(settings.read(keys::DrawStyle)));
    width_->setValue(settings.read(keys::DrawWidth));   // held within 1..20
    // valueChanged is silent when the value stays the same, so the text does not rely on it.
    widthReadout_->setText(QString::number(width_->value()));
    fill(fills_, FillStyleEntries);
    fills_->setCurrentIndex(FillStyleIndex(settings.read(keys::FillStyle)));
}

void DefaultTab::save(SettingsWriter& writer) const
{
    // The mode is stored counting from 1, style and fill pattern from 0: the first entry of each
    // list gives "1", "0" and "0". An index of -1 means nothing is selected.
    if (modes_->currentIndex() >= 0)
        writer.put(keys::DrawMode, std::to_string(modes_->currentIndex() + 1));
    if (styles_->currentIndex() >= 0)
        writer.put(keys::DrawStyle, std::to_string(styles_->currentIndex()));
    writer.put(keys::DrawWidth, std::to_string(width_->value()));
    if (fills_->currentIndex() >= 0)
        writer.put(keys::FillStyle, std::to_string(fills_->currentIndex()));
}

// The lists and the bar only change on screen and wait for save, whereas the writer below stores
// the font and colour defaults without waiting for OK.
void DefaultTab::applyDefaults()
{
    modes_->setCurrentIndex(DrawModeIndex(keys::DrawMode.def));
    styles_->setCurrentIndex(DrawStyleIndex(keys::DrawStyle.def));
    width_->setValue(keys::DrawWidth.def);
    widthReadout_->setText(QString::number(width_->value()));
    // This writer is separate from the one the dialog makes for OK, so its failures have to be
    // reported here.
    SettingsWriter writer;
    writer.put(keys::FontName, DefaultText(keys::FontName));
    writer.put(keys::FontSize, DefaultText(keys::FontSize));
    writer.put(keys::FontBold, DefaultText(keys::FontBold));
    writer.put(keys::FontItalic, DefaultText(keys::FontItalic));
    writer.put(keys::FontStrikeThru, DefaultText(keys::FontStrikeThru));
    writer.put(keys::FontUnderline, DefaultText(keys::FontUnderline));
    writer.put(keys::FontTransparent, DefaultText(keys::FontTransparent));
    writer.put(keys::FontColor, DefaultText(keys::FontColor));
    writer.put(keys::ForeColor, DefaultText(keys::ForeColor));
    writer.put(keys::BackColor, DefaultText(keys::BackColor));
    writer.put(keys::FillColor, DefaultText(keys::FillColor));
    fills_->setCurrentIndex(FillStyleIndex(keys::FillStyle.def));
    sayIfUnsaved(writer);
}

// The dialog opens with the stored font; a stored value that is no number
// presets the default, so that the user's choice can replace it.
void DefaultTab::chooseFont()
{
    // The settings are read at each click, so the chooser starts from what an earlier click
    // stored.
    SettingsReader settings;
    platform::FontChoice font;
    font.name = settings.read(keys::FontName);
    font.size = settings.read(keys::FontSize);
    // Any number other than 0 counts as on.
    font.bold = settings.read(keys::FontBold) != 0;
    font.italic = settings.read(keys::FontItalic) != 0;
    font.strikethru = settings.read(keys::FontStrikeThru) != 0;
    font.underline = settings.read(keys::FontUnderline) != 0;
    font.color = static_cast<std::uint32_t>(settings.read(keys::FontColor));
    platform::FontChoice chosen;
    // An AppError from the chooser ends the method before a writer exists. Other errors leave the
    // method and are stopped by the OnClick wrapper.
    try {
        chosen = platform::ui().chooseFont(font);
    } catch (const AppError&) {
        return;   // cancelled: nothing is written
    }
    SettingsWriter writer;
    writeFont(writer, chosen);
    sayIfUnsaved(writer);
}

void DefaultTab::chooseColour(int button)
{
    // Without this check any other number would fall through to the fill colour below.
    if (button < 1 || button > 3)
        throw AppError(err::Internal, "colour button");
    const LongSetting& key = button == 1 ? keys::ForeColor : button == 2 ? keys::BackColor : keys::FillColor;
    SettingsReader settings;
    std::uint32_t colour = 0;
    try {
        // The stored signed number is cast to the unsigned form of the chooser, the reverse of
        // colourText.
        colour = platform::ui().chooseColor(static_cast<std::uint32_t>(settings.read(key)));
    } catch (const AppError&) {
        return;
    }
    SettingsWriter writer;
    // The pen and the text are one colour for the user.
    if (button == 1)
        writer.put(keys::FontColor, colourText(colour));
    // Button 1 has written the text colour just before, so both keys hold the same value; buttons
    // 2 and 3 touch one key only.
    writer.put(key, colourText(colour));
    sayIfUnsaved(writer);
}
