#pragma once
// Golden pictures: a module's figure, exported as "--export" exports it, is
// compared pixel by pixel with a PNG committed beside its test. After an
// intended change of the drawing, refresh the PNG with
//
//   PT_REFRESH_GOLDEN=1 ctest --test-dir build -R Golden
//
// and look at it before committing it. A picture that differs is kept in
// the temporary folder for a look, and the failure says where.
#include "platform/Fonts.h"
#include "shell/CommandLineExport.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The golden PNG of this name in tests/<folder>/golden/ of the source tree.
inline std::string GoldenPath(const std::string& folder, const std::string& name)
{
    return (std::filesystem::path(PT_SOURCE_DIR) / "tests" / folder / "golden" / name).string();
}

// The figure of a data file as "PROGRAM --export picture.png DATAFILE"
// draws it: on the default printer's page (the built-in PDF printer's A4
// in the tests), at 96 pixels to the inch, with the settings' defaults.
// A null image when the export failed.
inline QImage ExportedPicture(const std::string& dataPath)
{
    platform::RegisterFontSubstitutes();
    QTemporaryDir dir;
    const std::string picture = dir.filePath("export.png").toStdString();
    const char* argv[] = {"program", "--export", picture.c_str(), dataPath.c_str()};
    if (ExportFromCommandLine(4, argv) != export_exit::Written)
        return {};
    return QImage(QString::fromStdString(picture)).convertToFormat(QImage::Format_ARGB32);
}

// The picture is the golden one, to the pixel; with PT_REFRESH_GOLDEN=1 it
// becomes the golden one.
inline ::testing::AssertionResult SameAsGolden(const QImage& picture, const std::string& goldenPath)
{
    if (picture.isNull())
        return ::testing::AssertionFailure() << "no picture to compare with " << goldenPath;
    const QString golden = QString::fromStdString(goldenPath);
    if (qEnvironmentVariableIntValue("PT_REFRESH_GOLDEN") == 1) {
        std::filesystem::create_directories(std::filesystem::path(goldenPath).parent_path());
        if (!picture.save(golden, "PNG"))
            return ::testing::AssertionFailure() << "could not write " << goldenPath;
        return ::testing::AssertionSuccess() << "refreshed " << goldenPath;
    }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_ARGB32);
    if (expected.isNull())
        return ::testing::AssertionFailure() << "no golden picture " << goldenPath
                                             << " (PT_REFRESH_GOLDEN=1 writes it)";
    const QImage actual = picture.convertToFormat(QImage::Format_ARGB32);
    const QString kept = QDir::temp().filePath(QFileInfo(golden).completeBaseName() + ".actual.png");
    if (actual.size() != expected.size()) {
        actual.save(kept, "PNG");
        return ::testing::AssertionFailure() << "the picture is " << actual.width() << " x " << actual.height()
                                             << " pixels, the golden one " << expected.width() << " x "
                                             << expected.height() << "; the picture is in " << kept.toStdString();
    }
    long differing = 0;
    QPoint first;
    for (int y = 0; y < actual.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            if (a[x] != e[x] && differing++ == 0)
                first = {x, y};
        }
    }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    actual.save(kept, "PNG");
    return ::testing::AssertionFailure() << differing << " pixels differ from " << goldenPath << ", the first at ("
                                         << first.x() << ", " << first.y() << "); the picture is in "
                                         << kept.toStdString();
}
