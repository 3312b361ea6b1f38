/*
 * Supplies the tool bar's icons by key, from the desktop's icon theme where it has them and
 * otherwise drawn in code. ToolbarIcon looks the key up in themeNames and falls back on
 * DrawnToolbarIcon, which wraps the key in an icon engine. The engine calls drawIcon for each
 * pixmap asked of it, so no finished picture is stored. All shapes are laid out on a grid of 24 by
 * 24 units, which the engine scales to the size wanted.
 */
#include "shell/ToolbarIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <array>
#include <utility>

namespace {

// The keys must be spelled as in drawIcon, which supplies the picture when the theme has none.
const std::array<std::pair<std::string_view, const char*>, 14> themeNames{{
    {"Open", "document-open"},       {"Save", "document-save"},
    {"Print", "document-print"},     {"Cut", "edit-cut"},
    {"Copy", "edit-copy"},           {"Paste", "edit-paste"},
    {"Scroll", "transform-move"},    {"Select", "edit-select"},
    {"Zoom+", "zoom-in"},            {"Zoom-", "zoom-out"},
    {"Option", "preferences-system"}, {"Stop", "process-stop"},
    {"Pause", "media-playback-pause"}, {"Reopen", "view-refresh"},
}};

const QColor paper(250, 250, 246);
const QColor accent(38, 110, 190);

// The top right corner is cut off by 5 units: for the rectangle (7, 2.5, 10, 8) the edge runs from
// (12, 2.5) to (17, 7.5). The outline uses the pen the caller has set.
void page(QPainter& p, QRectF r)
{
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 5, r.top());
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setBrush(paper);
    p.drawPath(path);
}

void magnifier(QPainter& p, bool plus, const QColor& ink)
{
    // The lens takes the caller's pen, so it comes before the pens for the handle and the sign.
    // Its rim at 45 degrees lies near (15, 15), where the handle starts.
    p.setBrush(paper);
    p.drawEllipse(QPointF(10, 10), 7, 7);
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(QPen(accent, 2));
    p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
    if (plus)
        p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
}

// The direction should have a length of about 1, since it scales the head: 4 units long and 3 to
// each side. Tip (12, 2) with direction (0, -1) gives the base corners (15, 6) and (9, 6).
void arrowHead(QPainter& p, QPointF tip, QPointF dir)
{
    const QPointF side(-dir.y(), dir.x());
    p.drawPolygon(QPolygonF{tip, tip - dir * 4 + side * 3, tip - dir * 4 - side * 3});
}

// The outlines and marks in ink, the palette's text colour, so that they
// stand out on a light and a dark tool bar alike.
void drawIcon(QPainter& p, std::string_view key, const QColor& ink)
{
    // The starting pen for each picture; a branch that needs another sets its own. A key that
    // matches no branch draws nothing and leaves the icon transparent.
    p.setPen(QPen(ink, 1.4));
    if (key == "Open") {
        p.setBrush(QColor(232, 196, 96));
        p.drawRect(QRectF(2.5, 7.5, 19, 13));
        p.setBrush(QColor(246, 218, 130));
        p.drawPolygon(QPolygonF{{5, 11}, {23, 11}, {20, 20.5}, {2.5, 20.5}});
    } else if (key == "Save") {
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
        p.setBrush(paper);
        p.drawRect(QRectF(7, 3.5, 10, 6));
        p.drawRect(QRectF(6.5, 13, 11, 7.5));
    } else if (key == "Print") {
        // Painted from back to front: the body, from 9.5 down, covers the lower edge of this sheet
        // at 10.5, and the second sheet then lies over the body.
        page(p, QRectF(7, 2.5, 10, 8));
        p.setBrush(QColor(150, 150, 160));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 2, 2);
        page(p, QRectF(7, 14.5, 10, 7));
    } else if (key == "Cut") {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(7, 18), 3, 3);
        p.drawEllipse(QPointF(17, 18), 3, 3);
        p.drawLine(QPointF(9, 16), QPointF(16, 3));
        p.drawLine(QPointF(15, 16), QPointF(8, 3));
    } else if (key == "Copy") {
        page(p, QRectF(3.5, 2.5, 11, 14));
        page(p, QRectF(9.5, 7.5, 11, 14));
    } else if (key == "Paste") {
        p.setBrush(QColor(190, 150, 90));
        p.drawRoundedRect(QRectF(3.5, 4.5, 14, 17), 2, 2);
        p.setBrush(QColor(150, 150, 160));
        p.drawRect(QRectF(7.5, 2.5, 6, 4));
        page(p, QRectF(10.5, 9.5, 10, 12));
    } else if (key == "Scroll") {
        p.setBrush(ink);
        p.drawLine(QPointF(12, 3), QPointF(12, 21));
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        arrowHead(p, {12, 2}, {0, -1});
        arrowHead(p, {12, 22}, {0, 1});
        arrowHead(p, {2, 12}, {-1, 0});
        arrowHead(p, {22, 12}, {1, 0});
    } else if (key == "Select") {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 1.4, Qt::DotLine));
        p.drawRect(QRectF(3.5, 3.5, 15, 12));
        p.setPen(QPen(ink, 1.2));
        p.setBrush(paper);
        p.drawPolygon(QPolygonF{{13, 11}, {13, 23}, {16, 20}, {19, 23.5}, {21, 22}, {18, 18.5}, {22, 18}});
    } else if (key == "Zoom+" || key == "Zoom-") {
        magnifier(p, key == "Zoom+", ink);
    } else if (key == "Option") {
        p.setBrush(QColor(150, 150, 160));
        QPainterPath gear;
        // Eight teeth, 45 degrees apart. Each is a rectangle above the origin, turned first and
        // then moved to the centre (12, 12); its inner end, 5.5 units out, reaches into the disc
        // of radius 7.
        for (int i = 0; i < 8; ++i) {
            QTransform t;
            t.translate(12, 12);
            t.rotate(i * 45);
            gear.addPolygon(t.map(QPolygonF(QRectF(-2, -10.5, 4, 5))));
        }
        gear.addEllipse(QPointF(12, 12), 7, 7);
        // With the default odd-even rule the overlaps of teeth and disc would be holes.
        // simplified() then merges the shapes, so that no inner lines are stroked.
        gear.setFillRule(Qt::WindingFill);
        p.drawPath(gear.simplified());
        p.setBrush(paper);
        p.drawEllipse(QPointF(12, 12), 3, 3);
    } else if (key == "Stop") {
        p.setBrush(QColor(204, 46, 46));
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            QTransform t;
            // The extra 22.5 degrees, half a step, give the octagon a flat top: its first corner
            // is near (15.8, 2.8) and its last near (8.2, 2.8).
            t.rotate(22.5 + i * 45);
            octagon << t.map(QPointF(0, -10)) + QPointF(12, 12);
        }
        p.drawPolygon(octagon);
        p.setPen(QPen(Qt::white, 2.5));
        p.drawLine(QPointF(7, 12), QPointF(17, 12));
    } else if (key == "Pause") {
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(5.5, 4.5, 5, 15), 1, 1);
        p.drawRoundedRect(QRectF(13.5, 4.5, 5, 15), 1, 1);
    } else if (key == "Reopen") {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(accent, 2.6, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock: this one
        // runs from 30 to 310 degrees and leaves a gap of 80 at the right. The arrow head sits at
        // its start.
        p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 280 * 16);
        p.setPen(QPen(accent, 1));
        p.setBrush(accent);
        arrowHead(p, {19.5, 4.5}, {0.4, -0.9});
    }
}

// Draws its icon anew for each size asked, in the application palette's
// text colour of that moment: after a change of palette the tool bar's
// repaint shows the icons in the new colour.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(std::string key) : key_(std::move(key)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // At 48 by 48 pixels the factor is 2, so pen widths double along with the shapes.
        p.scale(size.width() / 24.0, size.height() / 24.0);
        drawIcon(p, key_, QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText));
        // The painter has to let go of the pixmap before the style reads it or it is returned.
        p.end();
        // Greyed as the style greys any icon; hover and selection show it as it is.
        if (mode == QIcon::Disabled && qApp && QApplication::style()) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            return QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
        // Drawn in device pixels and then marked with the ratio: a 24-unit rectangle at ratio 2
        // gets a 48-pixel pixmap that still covers 24 units, and stays sharp.
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), drawn);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{24, 24}, {48, 48}}; }
    QIconEngine* clone() const override { return new DrawnIconEngine(key_); }
    // Names the kind of engine, the same for every icon; the icon's own key is key_.
    QString key() const override { return QStringLiteral("DrawnToolbarIcon"); }

private:
    std::string key_;
};

}

QIcon DrawnToolbarIcon(std::string_view key)
{
    // QIcon takes ownership of the engine. The key is copied into a string, since the engine can
    // outlive the text behind the view.
    return QIcon(new DrawnIconEngine(std::string(key)));
}

QIcon ToolbarIcon(std::string_view key)
{
    for (const auto& [name, theme] : themeNames) {
        if (name == key) {
            const QIcon themed = QIcon::fromTheme(QString::fromLatin1(theme));
            // A theme icon that offers no sizes would show as blank, so it too gives way to the
            // drawn one.
            if (!themed.isNull() && !themed.availableSizes().isEmpty())
                return themed;
        }
    }
    return DrawnToolbarIcon(key);
}
