#pragma once
// frmFigure: one open figure. The picture box picMain, as large as the paper,
// lies behind the window's client area; the scroll bars HScroll1 and VScroll1
// move it, and picBuf fills the corner between them.
#include "engine/FigureHost.h"
#include "engine/FigureSettings.h"
#include "figure/PictureSource.h"
#include "figure/ViewHistory.h"
#include "figure/WheelSteps.h"

#include <QWidget>

#include <optional>
#include <string>

class FigureWindowHost;
class QScrollBar;

namespace platform { class PictureBox; }

class FigureWindow : public QWidget {
    Q_OBJECT
public:
    explicit FigureWindow(QWidget* parent = nullptr);

    platform::PictureBox& picMain() const { return *picMain_; }
    platform::PictureBox& picBuf() const { return *picBuf_; }
    QScrollBar& hScroll() const { return *hScroll_; }
    QScrollBar& vScroll() const { return *vScroll_; }

    // The window's first use: scaled to the font, path empty, slot closed,
    // the view at the picture's bottom-left corner, nothing of an earlier
    // figure left (picture, band, drawing record).
    void load();
    // Loaded from load() until the window is closed; a window made for a
    // slot whose open failed was never loaded.
    bool Loaded() const { return loaded_; }

    const std::string& Path() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }
    bool Closed() const { return closed_; }
    void setClosed(bool closed) { closed_ = closed; }

    // The window's slot in the figure registry (its Tag).
    int tag() const { return tag_; }
    void setTag(int slot) { tag_ = slot; }

    // The last press point of the left button, twips in picMain.
    float AnchorX = 0;
    float AnchorY = 0;

    void setHost(FigureWindowHost* host) { host_ = host; }

    // The record of this window's last drawing, kept so that its pointer
    // read-out, snapping and zoom follow its own picture; none before its
    // first drawing.
    const std::optional<FigureSettingsRecord>& drawnSettings() const { return drawnSettings_; }
    void setDrawnSettings(const FigureSettingsRecord& record) { drawnSettings_ = record; }

    // The views this figure was drawn in before its current one.
    ViewHistory& history() { return history_; }
    // What of the picture the window shows, in twips of the picture.
    QRectF visiblePart() const;

    // The source of the picture when a drawing of it ran to its end; none
    // while one runs, after one was stopped or failed, and before the first.
    const std::optional<PictureSource>& pictureSource() const { return pictureSource_; }
    void setPictureSource(std::optional<PictureSource> source) { pictureSource_ = std::move(source); }

    // The arrow keys (37..40) with the shift mask (1 Shift, 2 Ctrl).
    void ScrollByKey(int keyCode, int shift);
    // The whole picture, or the band's region (which ends the selection),
    // onto the clipboard. A band of no width or height copies nothing and
    // leaves the clipboard as it was: false.
    bool CopyToClipboard();

    // The mouse in picMain, positions in its twips.
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int buttons, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);

    // Places the picture, the bars and the corner box for the window's size.
    void LayoutFigureWindow();
    // What the window shows of its picture, and its bars set to new values.
    FigureView view() const;
    void setScrollValues(int hValue, int vValue);
    // The inner size in twips.
    double innerWidth() const;
    double innerHeight() const;
    double twipsPerPixel() const;

signals:
    // The window was closed; it stays alive for the next figure of its slot.
    void unloaded(FigureWindow* window);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Scrolls through the bars; with Ctrl, zooms a step per notch.
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scrolled();
    void turnWheel(QWheelEvent& event, bool overHorizontalBar);
    void DragScroll(double x, double y);
    void TrackSelection(float& x, float& y);
    void setBar(QScrollBar& bar, double value);
    int pixels(double twips) const;
    // The record the conversions use: the window's own, else the program's.
    const FigureSettingsRecord& record() const { return drawnSettings_ ? *drawnSettings_ : FigureSettings; }
    void clearReadOut();

    platform::PictureBox* picMain_;
    QScrollBar* hScroll_;
    QScrollBar* vScroll_;
    platform::PictureBox* picBuf_;
    FigureWindowHost* host_ = nullptr;
    std::string path_;
    bool closed_ = false;   // a window that was never loaded answers "not closed"
    bool loaded_ = false;
    int tag_ = -1;
    std::optional<FigureSettingsRecord> drawnSettings_;
    std::optional<PictureSource> pictureSource_;
    WheelNotches zoomNotches_;
    ViewHistory history_;
};
