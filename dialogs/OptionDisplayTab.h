#pragma once
// The options dialog's "Display" tab (page Picture1(0)): zoom factors and
// steps with their "X = Y" links, the origin on the paper, axes, grid and
// snap. It only edits its controls; the dialog's load fills them and its OK
// writes them.
#include "settings/SettingKeys.h"

#include <QWidget>

#include <array>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class SettingsReader;
class SettingsWriter;

class DisplayTab : public QWidget {
public:
    explicit DisplayTab(QWidget* dialog);

    // From section "Obj", in the order of the keys (the link boxes first).
    void load(SettingsReader& settings);
    // OK's writes, in their order; a zoom or step box is settled first, as
    // when the focus leaves it.
    void save(SettingsWriter& writer);
    // The tab's defaults, in their order; nothing is written.
    void applyDefaults();
    // The paper in millimetres as the origin bars' maxima; a bar beyond its
    // new maximum drops to it.
    void setOriginMaxima(int width, int height);

private:
    // A pair of X (0) and Y (1) boxes under an "X = Y" link.
    struct LinkedPair {
        const IntSetting* sameKey;
        std::array<const SingleSetting*, 2> keys;
        QCheckBox* link = nullptr;
        std::array<QLabel*, 2> labels{};
        std::array<QLineEdit*, 2> boxes{};
    };

    void makeZoomFrame();
    void makeOriginFrame();
    void makeGridFrame();
    void makePair(LinkedPair& pair, QWidget* frame, const char* linkName, const char* labelName,
                  const char* boxName, int linkLeft, int labelLeft, int boxLeft, const char* xCaption,
                  const char* yCaption, int labelWidth);
    void hookBar(QScrollBar* bar, QLabel* readout);

    void linkCopy(LinkedPair& pair, int from);
    void linkSwitch(LinkedPair& pair);
    void enableY(LinkedPair& pair);
    void restoreZeros(LinkedPair& pair);
    void loadPair(LinkedPair& pair, SettingsReader& settings);
    void showReadouts();

    LinkedPair zoom_{&keys::ZoomFactorSame, {&keys::ZoomFactorX, &keys::ZoomFactorY}};
    LinkedPair step_{&keys::ZoomStepSame, {&keys::ZoomStepX, &keys::ZoomStepY}};
    std::array<QCheckBox*, 2> axes_{};          // Check14
    std::array<QLabel*, 2> originReadouts_{};   // Label14
    std::array<QScrollBar*, 2> originBars_{};   // HScroll11
    // The stored origin while its bar is untouched: an origin that a view
    // command put beside the paper, or between millimetres, stays as it is.
    std::array<std::optional<std::string>, 2> keptOrigins_{};
    std::array<QCheckBox*, 2> grids_{};         // Check13
    std::array<QLabel*, 2> gridReadouts_{};     // Label15
    std::array<QScrollBar*, 2> gridBars_{};     // HScroll12
    std::array<QCheckBox*, 2> snaps_{};         // Check15
};
