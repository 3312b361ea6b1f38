#pragma once
// The first page of a PDF file as an image, rendered by poppler's pdftoppm
// (without smoothing unless asked), so that a printed drawing is checked by
// its pixels.
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QTemporaryDir>

// What poppler smooths: nothing, or the glyphs of text as Qt's raster
// painter does (poppler smooths the glyphs of Type 3 fonts, which are
// outlines, with the shapes: the lines are then smoothed too).
enum class PdfSmoothing { None, Glyphs };

// A null image when the file cannot be rendered (no pdftoppm, a broken file).
inline QImage RenderPdfPage(const QString& pdf, int dpi, PdfSmoothing smoothing = PdfSmoothing::None)
{
    QTemporaryDir out;
    QProcess render;
    const QString smooth = smoothing == PdfSmoothing::None ? QStringLiteral("no") : QStringLiteral("yes");
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                  QStringLiteral("-aa"), smooth, QStringLiteral("-aaVector"), smooth,
                  QStringLiteral("-png"), pdf, out.filePath(QStringLiteral("page"))});
    if (!render.waitForFinished(60000) || render.exitStatus() != QProcess::NormalExit || render.exitCode() != 0)
        return {};
    return QImage(out.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
}

// The first page's size in points as a viewer shows it: pdfinfo's page size
// turned by the page's rotation. Empty when poppler cannot read the file.
inline QSizeF ShownPdfPage(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(60000) || info.exitStatus() != QProcess::NormalExit || info.exitCode() != 0)
        return {};
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    const auto size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(text);
    if (!size.hasMatch())
        return {};
    const auto rotation = QRegularExpression(QStringLiteral("Page rot:\\s+(-?\\d+)")).match(text);
    const QSizeF page(size.captured(1).toDouble(), size.captured(2).toDouble());
    return rotation.hasMatch() && rotation.captured(1).toInt() % 180 != 0 ? page.transposed() : page;
}
