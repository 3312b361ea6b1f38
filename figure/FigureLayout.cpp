/*
 * Decides which scroll bars a figure window needs and how far each may scroll. A bar takes room
 * from the other axis, so LayoutFigure tests the width beside a vertical bar first, then the
 * height, and hands over to one helper for each arrangement of bars. The helpers add to the result
 * passed in, so reset flags set earlier survive.
 */
#include "figure/FigureLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// A length fits a room when it exceeds it by less than one twip.
bool fits(double length, double room) { return length - room < 1; }

FigureLayoutResult horizontalOnly(const FigureLayoutInput& in, FigureLayoutResult r)
{
    r.hBarVisible = true;
    r.hBarTop = in.innerHeight - in.hBarHeight;
    r.hBarWidth = in.innerWidth;
    r.hBarMax = ScrollMax(in.pictureWidth - in.innerWidth);
    return r;
}

FigureLayoutResult verticalOnly(const FigureLayoutInput& in, FigureLayoutResult r)
{
    r.vBarVisible = true;
    r.vBarLeft = in.innerWidth - in.vBarWidth;
    r.vBarHeight = in.innerHeight;
    r.vBarMax = ScrollMax(in.pictureHeight - in.innerHeight);
    return r;
}

FigureLayoutResult bothBars(const FigureLayoutInput& in, FigureLayoutResult r)
{
    r.hBarVisible = r.vBarVisible = r.cornerVisible = true;
    r.hBarTop = in.innerHeight - in.hBarHeight;
    r.hBarWidth = in.innerWidth - in.vBarWidth;
    r.vBarLeft = in.innerWidth - in.vBarWidth;
    r.vBarHeight = in.innerHeight - in.hBarHeight;
    // A picture 12000 wide in a window of 9000 with a bar of 255 gives 12000 - 8745 = 3255, the
    // part that stays out of view.
    r.hBarMax = ScrollMax(in.pictureWidth - (in.innerWidth - in.vBarWidth));
    r.vBarMax = ScrollMax(in.pictureHeight - (in.innerHeight - in.hBarHeight));
    r.cornerLeft = in.innerWidth - in.vBarWidth;
    r.cornerTop = in.innerHeight - in.hBarHeight;
    return r;
}

}

int ScrollMax(double twips)
{
    // A picture smaller than its room gives 0, not a negative Max.
    return static_cast<int>(std::clamp(std::nearbyint(twips), 0.0, 32767.0));
}

FigureLayoutResult LayoutFigure(const FigureLayoutInput& in)
{
    FigureLayoutResult r;
    // The untouched result hides the bars and resets no offset.
    if (in.innerHeight == 0)   // minimised
        return r;
    if (in.hBarHeight > in.innerHeight)
        return verticalOnly(in, r);
    // Narrow enough even beside a vertical bar, the picture can't need a horizontal one, so only
    // the height is left to decide.
    if (fits(in.pictureWidth, in.innerWidth - in.vBarWidth)) {
        r.resetPictureLeft = true;
        if (fits(in.pictureHeight, in.innerHeight)) {
            r.resetPictureTop = true;
            return r;
        }
        return verticalOnly(in, r);
    }
    if (!fits(in.pictureHeight, in.innerHeight - in.hBarHeight))
        return bothBars(in, r);
    // From here the height fits even above a horizontal bar, so no vertical bar is needed.
    r.resetPictureTop = true;
    if (fits(in.pictureWidth, in.innerWidth)) {
        r.resetPictureLeft = true;
        return r;
    }
    return horizontalOnly(in, r);
}
