/*
 * Builds the page for zoom, step, origin, grid and snap, and carries their values from the
 * settings into the controls and back. The constructor makes and connects the controls but reads
 * no setting; load or applyDefaults fills them, and save writes what they show. Zoom and step
 * share one mechanism, LinkedPair, in which a ticked link keeps two text boxes equal and an
 * unticked one lets Y differ. The paper size has no control of its own: it lives in the maxima of
 * the origin bars, so load and applyDefaults set the maxima before the origins.
 */
#include "dialogs/OptionDisplayTab.h"

#include "dialogs/ControlHandlers.h"
#include "dialogs/DesignControls.h"
#include "dialogs/OptionRules.h"
#include "engine/ZoomView.h"
#include "settings/SettingsReader.h"
#include "settings/SettingsWriter.h"
#include "util/NumberText.h"
#include "util/widgets/TextBoxHelpers.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace {

constexpr int MaximumPaperMillimetres = 32767;   // a scroll bar's classic range

QString qs(const std::string& text) { return QString::fromStdString(text); }

// 215.9 becomes 216, 40000 becomes 32767, and a negative size becomes 0.
int wholePaper(float millimetres) { return BarValue(millimetres, 0, MaximumPaperMillimetres); }

}

DisplayTab::DisplayTab(QWidget* dialog) : QWidget(dialog)
{
    setObjectName(ElementName("Picture1", 0));
    makeZoomFrame();
    makeOriginFrame();
    makeGridFrame();
}

// The lambdas below keep a reference to pair, so it has to be a member, as zoom_ and step_ are,
// and not a local or a copy.
void DisplayTab::makePair(LinkedPair& pair, QWidget* frame, const char* linkName, const char* labelName,
                          const char* boxName, int linkLeft, int labelLeft, int boxLeft, const char* xCaption,
                          const char* yCaption, int labelWidth)
{
    pair.link = DesignCheck(frame, linkName, "X = Y", {linkLeft, 180, 855, 255}, true);
    const std::array<const char*, 2> captions{xCaption, yCaption};
    for (int i = 0; i < 2; ++i) {
        pair.labels[i] = DesignLabel(frame, ElementName(labelName, i), captions[i],
                                     {labelLeft, 540 + 345 * i, labelWidth, 180});
        pair.boxes[i] = DesignTextBox(frame, ElementName(boxName, i), {boxLeft, 480 + 360 * i, 975, 270});
        FocusOnClick(pair.labels[i], pair.boxes[i]);
    }
    pair.labels[1]->setEnabled(false);
    pair.boxes[1]->setEnabled(false);

    connect(pair.link, &QCheckBox::toggled, this, [this, &pair] { linkSwitch(pair); });
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = pair.boxes[i];
        connect(box, &QLineEdit::textChanged, this, [this, &pair, i] { linkCopy(pair, i); });
        FilterTyping(box, "-Single");
        HookEvents(box, [this, &pair, box](QEvent* event) {
            if (event->type() == QEvent::FocusIn) {
                SelectAllText(box);
            } else if (event->type() == QEvent::FocusOut) {
                // Another window taking the focus is no leaving of the box.
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                // A popup such as the box's context menu gives the focus back afterwards, so a
                // half-typed "-" must not be replaced by the stored value while it is open.
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                    restoreZeros(pair);
            }
            return false;
        });
    }
}

void DisplayTab::makeZoomFrame()
{
    QGroupBox* frame = DesignFrame(this, "Frame11", "Zoom", {0, 0, 3855, 1215});
    makePair(zoom_, frame, "Check11", "Label11", "Text11", 960, 240, 960, "X Zoom", "Y Zoom", 585);
    makePair(step_, frame, "Check12", "Label12", "Text12", 2760, 2160, 2760, "Step", "Step", 345);
}

// valueChanged stays silent when a bar is set to the value it already has, so this connection
// alone could leave a readout without its first text; showReadouts covers that case.
void DisplayTab::hookBar(QScrollBar* bar, QLabel* readout)
{
    // valueChanged comes while the thumb is dragged too.
    connect(bar, &QScrollBar::valueChanged, readout, [readout](int value) { readout->setText(QString::number(value)); });
    LargeStepsOnShiftArrows(bar);
    FocusOnClick(readout, bar);
}

void DisplayTab::makeOriginFrame()
{
    QGroupBox* frame = DesignFrame(this, "Frame12", "Origin (from left-bottom, mm)", {0, 1320, 3855, 975});
    const std::array<const char*, 2> captions{"X Axis", "Y Axis"};
    for (int i = 0; i < 2; ++i) {
        const int top = 240 + 360 * i;
        axes_[i] = DesignCheck(frame, ElementName("Check14", i), captions[i], {120, top, 855, 255}, true);
        originReadouts_[i] = DesignReadout(frame, ElementName("Label14", i), {1080, top, 735, 255});
        originBars_[i] = DesignBar(frame, ElementName("HScroll11", i), {1920, top, 1815, 255}, 0, 100, 1, 10, 0);
        hookBar(originBars_[i], originReadouts_[i]);
    }
}

void DisplayTab::makeGridFrame()
{
    QGroupBox* frame = DesignFrame(this, "Frame13", "Grid (real unit)", {0, 2400, 5175, 975});
    const std::array<const char*, 2> grids{"X Grid", "Y Grid"};
    const std::array<const char*, 2> snaps{"X Snap", "Y Snap"};
    for (int i = 0; i < 2; ++i) {
        const int top = 240 + 360 * i;
        grids_[i] = DesignCheck(frame, ElementName("Check13", i), grids[i], {120, top, 855, 255}, false);
        gridReadouts_[i] = DesignReadout(frame, ElementName("Label15", i), {1080, top, 735, 255});
        gridBars_[i] = DesignBar(frame, ElementName("HScroll12", i), {1920, top, 1815, 255}, 1, 100, 1, 10, 1);
        hookBar(gridBars_[i], gridReadouts_[i]);
        snaps_[i] = DesignCheck(frame, ElementName("Check15", i), snaps[i], {3960, top, 1095, 255}, true);
    }
}

// Text changed in box `from` while the link is on: the other box gets the
// same text; setting a box to the text it holds changes nothing, so the
// copying ends after one exchange.
void DisplayTab::linkCopy(LinkedPair& pair, int from)
{
    if (!pair.link->isChecked())
        return;
    QLineEdit* other = pair.boxes[1 - from];
    if (other->text() != pair.boxes[from]->text())
        other->setText(pair.boxes[from]->text());
}

// Runs on ticking and unticking alike, and X wins: with "2" and "5" in the boxes, ticking gives
// "2" in both, and the linkCopy set off by the change finds the texts already equal. After
// unticking, Y starts from X's text.
void DisplayTab::linkSwitch(LinkedPair& pair)
{
    pair.boxes[1]->setText(pair.boxes[0]->text());
    enableY(pair);
}

void DisplayTab::enableY(LinkedPair& pair)
{
    const bool separate = !pair.link->isChecked();
    pair.boxes[1]->setEnabled(separate);
    pair.labels[1]->setEnabled(separate);
}

// X, then Y: a box whose number is 0 gets the stored value back; a text that
// the settings file could not read back becomes its leading number. A zoom
// factor whose grid spacing would overflow is refused the same way (and a
// stored one that would, gives the default).
void DisplayTab::restoreZeros(LinkedPair& pair)
{
    // With the link on, a new text in X reaches Y through linkCopy, so the second pass judges that
    // text and not what Y held before.
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = pair.boxes[i];
        auto settled = SettledBoxText(box->text().toStdString());
        const bool zoom = &pair == &zoom_;
        // The grid is the bar's present position, saved or not, so a factor settled earlier can be
        // refused once its grid bar has moved. Steps are not measured against the grid.
        const auto fits = [&](float factor) { return !zoom || FactorFits(factor, float(gridBars_[i]->value())); };
        if (settled && !fits(ParseSingle(*settled)))
            settled.reset();
        // The stored value is read afresh from the settings, not remembered from load. It has to
        // fit the present grid as well, or the default text takes its place.
        if (!settled) {
            SettingsReader stored;   // a damaged stored value gives the default
            const float value = stored.read(*pair.keys[i]);
            box->setText(qs(fits(value) ? SingleText(value) : DefaultText(*pair.keys[i])));
        } else if (qs(*settled) != box->text()) {
            box->setText(qs(*settled));
        }
    }
}

void DisplayTab::loadPair(LinkedPair& pair, SettingsReader& settings)
{
    // The link first, so that filling the Y box copies into the X box.
    pair.link->setChecked(settings.read(*pair.sameKey) == 1);
    // With the link on and 2 and 3 stored, X's "2" goes to Y, then Y's "3" goes to X, and both
    // boxes end at 3. With the link off each box keeps its own number.
    for (int i = 0; i < 2; ++i)
        pair.boxes[i]->setText(qs(SingleText(settings.read(*pair.keys[i]))));
    // toggled is not emitted when the link already had the loaded state, so Y's enabling is set
    // here in any case.
    enableY(pair);
}

void DisplayTab::load(SettingsReader& settings)
{
    loadPair(zoom_, settings);
    loadPair(step_, settings);
    const PaperMillimetres paper = SoundPaper(wholePaper(settings.read(keys::Width)), wholePaper(settings.read(keys::Height)));
    // The maxima come first because the origins below are clamped to them: on a paper 210 wide an
    // origin of 150 stays, while a maximum still at 100 would cut it to 100.
    setOriginMaxima(paper.width, paper.height);
    axes_[0]->setChecked(settings.read(keys::DisplayOriginX) == 1);
    axes_[1]->setChecked(settings.read(keys::DisplayOriginY) == 1);
    originBars_[0]->setValue(BarValue(settings.read(keys::OriginX), 0, originBars_[0]->maximum()));
    originBars_[1]->setValue(BarValue(settings.read(keys::OriginY), 0, originBars_[1]->maximum()));
    grids_[0]->setChecked(settings.read(keys::DisplayGridX) == 1);
    grids_[1]->setChecked(settings.read(keys::DisplayGridY) == 1);
    // The grid bars run from 1 to 100, so a stored 0.4 becomes 1 and 250 becomes 100.
    gridBars_[0]->setValue(BarValue(settings.read(keys::GridX), 1, 100));
    gridBars_[1]->setValue(BarValue(settings.read(keys::GridY), 1, 100));
    snaps_[0]->setChecked(settings.read(keys::SnapGridX) == 1);
    snaps_[1]->setChecked(settings.read(keys::SnapGridY) == 1);
    showReadouts();
}

void DisplayTab::showReadouts()
{
    for (int i = 0; i < 2; ++i) {
        originReadouts_[i]->setText(QString::number(originBars_[i]->value()));
        gridReadouts_[i]->setText(QString::number(gridBars_[i]->value()));
    }
}

void DisplayTab::save(SettingsWriter& writer)
{
    // A box may still have the focus, and so an unsettled text, when this runs, and the grid bars
    // may have moved since the last check. Both pairs are settled before the first put, because
    // the puts take the boxes' texts as they stand.
    restoreZeros(zoom_);
    restoreZeros(step_);
    auto text = [](const QLineEdit* box) { return box->text().toStdString(); };
    auto number = [](const QScrollBar* bar, bool maximum) {
        return std::to_string(maximum ? bar->maximum() : bar->value());
    };
    writer.put(keys::ZoomFactorSame, CheckText(zoom_.link->isChecked()));
    writer.put(keys::ZoomFactorX, text(zoom_.boxes[0]));
    writer.put(keys::ZoomFactorY, text(zoom_.boxes[1]));
    writer.put(keys::ZoomStepSame, CheckText(step_.link->isChecked()));
    writer.put(keys::ZoomStepX, text(step_.boxes[0]));
    writer.put(keys::ZoomStepY, text(step_.boxes[1]));
    // Width and Height come from the bars' maxima, the one place where the tab keeps the paper, so
    // a call of setOriginMaxima changes what is written here.
    writer.put(keys::Width, number(originBars_[0], true));
    writer.put(keys::Height, number(originBars_[1], true));
    writer.put(keys::DisplayOriginX, CheckText(axes_[0]->isChecked()));
    writer.put(keys::DisplayOriginY, CheckText(axes_[1]->isChecked()));
    writer.put(keys::OriginX, number(originBars_[0], false));
    writer.put(keys::OriginY, number(originBars_[1], false));
    writer.put(keys::DisplayGridX, CheckText(grids_[0]->isChecked()));
    writer.put(keys::DisplayGridY, CheckText(grids_[1]->isChecked()));
    writer.put(keys::GridX, number(gridBars_[0], false));
    writer.put(keys::GridY, number(gridBars_[1], false));
    writer.put(keys::SnapGridX, CheckText(snaps_[0]->isChecked()));
    writer.put(keys::SnapGridY, CheckText(snaps_[1]->isChecked()));
}

void DisplayTab::applyDefaults()
{
    for (LinkedPair* pair : {&zoom_, &step_}) {
        // The link goes first: ticked after the boxes were filled, it would run linkSwitch and
        // overwrite Y's default with X's.
        pair->link->setChecked(pair->sameKey->def == 1);
        pair->boxes[0]->setText(qs(DefaultText(*pair->keys[0])));
        pair->boxes[1]->setText(qs(DefaultText(*pair->keys[1])));
        enableY(*pair);
    }
    setOriginMaxima(wholePaper(keys::Width.def), wholePaper(keys::Height.def));
    axes_[0]->setChecked(keys::DisplayOriginX.def == 1);
    axes_[1]->setChecked(keys::DisplayOriginY.def == 1);
    originBars_[0]->setValue(BarValue(keys::OriginX.def, 0, originBars_[0]->maximum()));
    originBars_[1]->setValue(BarValue(keys::OriginY.def, 0, originBars_[1]->maximum()));
    grids_[0]->setChecked(keys::DisplayGridX.def == 1);
    grids_[1]->setChecked(keys::DisplayGridY.def == 1);
    gridBars_[0]->setValue(BarValue(keys::GridX.def, 1, 100));
    gridBars_[1]->setValue(BarValue(keys::GridY.def, 1, 100));
    snaps_[0]->setChecked(keys::SnapGridX.def == 1);
    snaps_[1]->setChecked(keys::SnapGridY.def == 1);
    showReadouts();
}

// A value lowered by a smaller maximum does not come back when the maximum grows: an origin of 200
// becomes 150 on a paper 150 wide and stays 150 when the width returns to 210.
void DisplayTab::setOriginMaxima(int width, int height)
{
    originBars_[0]->setMaximum(width);
    originBars_[1]->setMaximum(height);
    showReadouts();
}
