#pragma once
// Where the picture box, the two scroll bars and the corner box of a figure
// window go after a change of size. All lengths are twips.

struct FigureLayoutInput {
    double innerWidth = 0;    // SW: the window's inner width
    double innerHeight = 0;   // SH
    double hBarHeight = 0;    // hH: thickness of HScroll1
    double vBarWidth = 0;     // vW: thickness of VScroll1
    double pictureWidth = 0;  // PW: outer size of picMain
    double pictureHeight = 0; // PH
};

struct FigureLayoutResult {
    bool hBarVisible = false;
    bool vBarVisible = false;
    bool cornerVisible = false;
    // Set where the layout puts the picture back to an edge; otherwise the
    // picture keeps the offset its bars gave it.
    bool resetPictureLeft = false;
    bool resetPictureTop = false;
    double hBarTop = 0;
    double hBarWidth = 0;
    int hBarMax = 0;
    double vBarLeft = 0;
    double vBarHeight = 0;
    int vBarMax = 0;
    double cornerLeft = 0;
    double cornerTop = 0;
};

FigureLayoutResult LayoutFigure(const FigureLayoutInput& in);

// A bar's Max: rounded half to even and held in the bar's 16-bit range.
int ScrollMax(double twips);
