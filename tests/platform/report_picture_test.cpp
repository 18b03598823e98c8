/*
 * Follows a picture object from the saved layout to the printed page. The first test checks that
 * the image path is stored as written and resolved against the folder of the layout file. The
 * second one paints a page into an image and probes single pixels, then writes the same report as
 * a PDF, for an image that exists, one that does not and an empty path.
 */
#include "platform/report/layoutfile.h"
#include "platform/report/report.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

ReportObject picture(const QString& imagePath)
{
    ReportObject object;
    object.kind = ObjectKind::Picture;
    object.name = QStringLiteral("Stamp");
    object.rect = QRectF(10, 5, 40, 20);
    object.frame = FrameAll;
    object.imagePath = imagePath;
    return object;
}

Layout pictureLayout(const QString& imagePath)
{
    Layout layout;
    Band title;
    title.kind = BandKind::ReportTitle;
    // The picture starts at 5 mm and is 20 mm high, so it ends at 25 and fits into the band.
    title.height = 30;
    title.objects.push_back(picture(imagePath));
    layout.bands.push_back(title);
    return layout;
}

// A picture of a size the rectangle does not have, so it is scaled into it.
void writeImage(const QString& path)
{
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // This leaves a white border of 20 dots around the blue area, while the middle of the image is
    // blue.
    painter.fillRect(QRect(20, 20, 260, 60), QColor(QStringLiteral("#1f4e9a")));
    // The painter has to finish before the image is saved.
    painter.end();
    ASSERT_TRUE(image.save(path));
}

PreparedReport prepared(const QString& layoutPath)
{
    // The Report is destroyed on return, so the prepared pages must not depend on it.
    Report report(loadLayout(layoutPath));
    return report.prepare();
}

} // namespace

TEST(ReportPicture, ThePathIsKeptAndReadFromTheLayoutsFolder)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("img")));
    const QString path = dir.filePath(QStringLiteral("stamp.frf"));
    saveLayout(pictureLayout(QStringLiteral("img/stamp.png")), path);

    const Layout loaded = loadLayout(path);
    const ReportObject& object = loaded.bands.at(0).objects.at(0);
    EXPECT_EQ(object.kind, ObjectKind::Picture);
    EXPECT_EQ(object.imagePath, QStringLiteral("img/stamp.png"));
    EXPECT_EQ(object.rect, QRectF(10, 5, 40, 20));
    // No image is written in this test: the path is worked out from the layout's folder whether or
    // not the file exists.
    EXPECT_EQ(QFileInfo(imageFilePath(loaded, object)), QFileInfo(dir.filePath(QStringLiteral("img/stamp.png"))));
    // The folder the loader remembers must not get into the XML, or a layout built in memory would
    // differ here.
    EXPECT_EQ(layoutToXml(loaded), layoutToXml(pictureLayout(QStringLiteral("img/stamp.png"))));

    const QString absolute = dir.filePath(QStringLiteral("elsewhere.png"));
    // An absolute path is used as it is, without the layout's folder in front.
    EXPECT_EQ(imageFilePath(loaded, picture(absolute)), absolute);
}

TEST(ReportPicture, AnImagePrintsScaledAndAMissingOneAsAnEmptyFrame)
{
    QTemporaryDir dir;
    writeImage(dir.filePath(QStringLiteral("stamp.png")));
    const struct {
        const char* image;
        bool painted;
    } cases[] = {{"stamp.png", true}, {"missing.png", false}, {"", false}};
    for (const auto& c : cases) {
        const QString layoutPath = dir.filePath(QStringLiteral("layout.frf"));
        saveLayout(pictureLayout(QString::fromLatin1(c.image)), layoutPath);
        const PreparedReport report = prepared(layoutPath);
        ASSERT_EQ(report.pageCount(), 1) << c.image;

        // On a page of 10 dots to the millimetre, inside margins of 10 mm, the rectangle is
        // (200, 150)-(600, 350): the image, three times as wide as high, fills its width and 133 dots
        // of its height around the middle.
        QImage page(2100, 2970, QImage::Format_RGB32);
        // 10000 dots to the metre are 10 to the millimetre, so 2100 x 2970 dots make a page of 210
        // x 297 mm.
        page.setDotsPerMeterX(10000);
        page.setDotsPerMeterY(10000);
        page.fill(Qt::white);
        QPainter painter(&page);
        report.paintPage(painter, 0);
        painter.end();
        // The point (400, 250) is the centre of the rectangle, which only a painted image turns
        // blue.
        const bool blue = page.pixelColor(400, 250) == QColor(QStringLiteral("#1f4e9a"));
        EXPECT_EQ(blue, c.painted) << c.image;
        // The scaled image starts at about 150 + (200 - 133) / 2 = 183, so row 170 is inside the
        // rectangle but above the image.
        EXPECT_EQ(page.pixelColor(400, 170), QColor(Qt::white)) << c.image << ": above the scaled image";
        // Column 200 is the left edge of the rectangle, where the frame is drawn in all three
        // cases.
        EXPECT_NE(page.pixelColor(200, 250), QColor(Qt::white)) << c.image << ": the frame";

        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        // Without this the size check could pass on the file left by the case before.
        QFile::remove(pdf);
        EXPECT_NO_THROW(report.writePdf(pdf)) << c.image;
        EXPECT_GT(QFileInfo(pdf).size(), 0) << c.image;
    }
}
