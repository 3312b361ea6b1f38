#pragma once
// The first page of a PDF file as an image, rendered by poppler's pdftoppm
// without smoothing, so that a printed drawing is checked by its pixels.
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A null image when the file cannot be rendered (no pdftoppm, a broken file).
inline QImage RenderPdfPage(const QString& pdf, int dpi)
{
    QTemporaryDir out;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                  QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                  QStringLiteral("-png"), pdf, out.filePath(QStringLiteral("page"))});
    if (!render.waitForFinished(60000) || render.exitStatus() != QProcess::NormalExit || render.exitCode() != 0)
        return {};
    return QImage(out.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
}
