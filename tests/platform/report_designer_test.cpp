/*
 * Drives the layout designer without a user and judges it mainly by the file it leaves behind. A
 * small two-band layout is saved to a temporary directory, editLayout opens the designer on it,
 * and an installed modal handler receives the dialog, selects nodes, edits cells of the property
 * table and calls save or close. Afterwards the file is loaded again and compared with what was
 * expected. Edits reach the file only through save, so closing with a refused prompt must leave it
 * as it was. A file that is no layout must end in a message, with no designer shown.
 */
#include "platform/report/layoutfile.h"
#include "platform/report/reportdesigner.h"
#include "platform/report/reporterror.h"
#include "support/messagerecorder.h"
#include "support/modalhandler.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace report;
using testsupport::MessageRecorder;
using testsupport::ScopedModalHandler;

namespace {

// Two bands, each with one object: select(0, 0) reaches the caption and select(1, 0) the sum, so
// the tests' indexes depend on this order. Sizes are in millimetres.
Layout orderLayout()
{
    Layout layout;
    Band title;
    title.kind = BandKind::ReportTitle;
    title.name = QStringLiteral("Title");
    title.height = 12;
    ReportObject caption;
    caption.name = QStringLiteral("Caption");
    caption.rect = QRectF(0, 0, 120, 8);
    caption.text = QStringLiteral("ПЛАТІЖНА ІНСТРУКЦІЯ № [P_NUMBER]");
    title.objects.push_back(caption);
    Band master;
    master.kind = BandKind::MasterData;
    master.name = QStringLiteral("Order");
    ReportObject sum;
    sum.name = QStringLiteral("Sum");
    sum.rect = QRectF(150, 0, 40, 6);
    sum.text = QStringLiteral("[P_TOTAL]");
    master.objects.push_back(sum);
    layout.bands = {title, master};
    return layout;
}

class ReportDesignerTest : public ::testing::Test {
protected:
    ReportDesignerTest() : path(dir.filePath(QStringLiteral("plat_1.FRF"))) { saveLayout(orderLayout(), path); }

    // Runs the designer on the file, played by `user`.
    void design(const std::function<void(ReportDesigner&)>& user)
    {
        // editLayout hands its dialog to this handler, so the user's steps run while that call is
        // still in progress.
        ScopedModalHandler handler([&user](QDialog* dialog) {
            auto* designer = qobject_cast<ReportDesigner*>(dialog);
            EXPECT_NE(designer, nullptr);
            if (designer)
                user(*designer);
            return int(QDialog::Rejected);
        });
        editLayout(path, nullptr);
    }

    // Finds the value cell by the label in column 0. The search runs anew at each call, so no item
    // pointer is kept across an edit or a new selection.
    static QTableWidgetItem* valueOf(ReportDesigner& designer, const QString& label)
    {
        QTableWidget* table = designer.PropertyTable;
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == label)
                return table->item(row, 1);
        // A missing label fails the test but still returns an item, so the chained call on the
        // result has something to work on.
        ADD_FAILURE() << "no property " << label.toStdString();
        static QTableWidgetItem none;
        return &none;
    }

    // Must stay declared before path, whose initialiser asks it for a file name.
    QTemporaryDir dir;
    QString path;
};

TEST_F(ReportDesignerTest, PropertiesEditedInTheTableAreSavedIntoTheFile)
{
    design([](ReportDesigner& designer) {
        EXPECT_EQ(designer.LayoutTree->topLevelItemCount(), 2);
        EXPECT_FALSE(designer.PreviewLabel->pixmap().isNull()) << "the page is previewed";
        designer.select(0, 0);
        EXPECT_EQ(valueOf(designer, QStringLiteral("Текст"))->text(), QStringLiteral("ПЛАТІЖНА ІНСТРУКЦІЯ № [P_NUMBER]"));
        valueOf(designer, QStringLiteral("Текст"))->setText(QStringLiteral("ПЛАТІЖНЕ ДОРУЧЕННЯ № [P_NUMBER]"));
        valueOf(designer, QStringLiteral("Ширина, мм"))->setText(QStringLiteral("95,5"));
        valueOf(designer, QStringLiteral("Вирівнювання"))->setText(QStringLiteral("center middle"));
        valueOf(designer, QStringLiteral("Жирний"))->setCheckState(Qt::Checked);
        // Texts the property cannot take leave it as it was.
        valueOf(designer, QStringLiteral("Висота, мм"))->setText(QStringLiteral("вісім"));
        EXPECT_EQ(valueOf(designer, QStringLiteral("Висота, мм"))->text(), QStringLiteral("8"));
        // One unknown letter refuses the whole text: the l in lx is not applied, and the frame
        // stays 0.
        valueOf(designer, QStringLiteral("Рамка (ltrb)"))->setText(QStringLiteral("lx"));
        EXPECT_EQ(valueOf(designer, QStringLiteral("Рамка (ltrb)"))->text(), QString());
        designer.select(1);
        valueOf(designer, QStringLiteral("Вид"))->setText(QStringLiteral("summary"));
        valueOf(designer, QStringLiteral("Розтягується"))->setCheckState(Qt::Checked);
        EXPECT_TRUE(designer.isModified());
        EXPECT_TRUE(designer.save());
        EXPECT_FALSE(designer.isModified());
    });

    const Layout saved = loadLayout(path);
    ASSERT_EQ(saved.bands.size(), 2u);
    const ReportObject& caption = saved.bands[0].objects.at(0);
    EXPECT_EQ(caption.text, QStringLiteral("ПЛАТІЖНЕ ДОРУЧЕННЯ № [P_NUMBER]"));
    EXPECT_DOUBLE_EQ(caption.rect.width(), 95.5);
    EXPECT_DOUBLE_EQ(caption.rect.height(), 8);
    EXPECT_EQ(caption.alignment, Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_TRUE(caption.bold);
    EXPECT_EQ(caption.frame, 0);
    EXPECT_EQ(saved.bands[1].kind, BandKind::Summary);
    EXPECT_TRUE(saved.bands[1].stretch);
}

TEST_F(ReportDesignerTest, TheShippedPaymentOrderIsPreviewedAndItsEditKeptWhole)
{
    // QFile::copy does not overwrite, and the fixture has already written a layout at this path.
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVX_SHIPPED_TEMPLATES_DIR "/10/plat_1.frf"), path));
    // The same edit is made twice, here in memory and below in the designer, so the two results
    // can be compared whole.
    Layout expected = loadLayout(path);
    ReportObject* title = nullptr;
    int band = 0, object = 0;
    for (size_t b = 0; b < expected.bands.size() && !title; ++b)
        for (size_t o = 0; o < expected.bands[b].objects.size() && !title; ++o)
            if (expected.bands[b].objects[o].name == QStringLiteral("Title")) {
                // The pointer goes into expected's own vectors, so nothing may be added or removed
                // there before the text is set.
                title = &expected.bands[b].objects[o];
                band = int(b);
                object = int(o);
            }
    ASSERT_NE(title, nullptr);
    title->text = QStringLiteral("ПЛАТІЖНЕ ДОРУЧЕННЯ № [P_NUMBER]");

    design([band, object](ReportDesigner& designer) {
        EXPECT_FALSE(designer.PreviewLabel->pixmap().isNull()) << designer.PreviewLabel->text().toStdString();
        designer.select(band, object);
        EXPECT_EQ(valueOf(designer, QStringLiteral("Назва"))->text(), QStringLiteral("Title"));
        valueOf(designer, QStringLiteral("Текст"))->setText(QStringLiteral("ПЛАТІЖНЕ ДОРУЧЕННЯ № [P_NUMBER]"));
        EXPECT_FALSE(designer.PreviewLabel->pixmap().isNull());
        EXPECT_TRUE(designer.save());
    });
    // Both sides go through loadLayout and layoutToXml, so differences in the shipped file's own
    // formatting do not count.
    EXPECT_EQ(layoutToXml(loadLayout(path)), layoutToXml(expected)) << "the one text changed, nothing else";
}

TEST_F(ReportDesignerTest, BandsAndObjectsAreAddedAndDeleted)
{
    design([](ReportDesigner& designer) {
        designer.select(1);
        // A new band goes in after the existing two and becomes the selection, so the next edit
        // and addObject apply to it without another select.
        designer.addBand();
        valueOf(designer, QStringLiteral("Вид"))->setText(QStringLiteral("pageFooter"));
        designer.addObject();
        valueOf(designer, QStringLiteral("Текст"))->setText(QStringLiteral("Сторінка [PAGE#]"));
        designer.select(0, 0);
        designer.deleteSelected();
        EXPECT_EQ(designer.LayoutTree->topLevelItem(0)->childCount(), 0);
        designer.save();
    });

    const Layout saved = loadLayout(path);
    ASSERT_EQ(saved.bands.size(), 3u);
    EXPECT_TRUE(saved.bands[0].objects.empty());
    EXPECT_EQ(saved.bands[2].kind, BandKind::PageFooter);
    ASSERT_EQ(saved.bands[2].objects.size(), 1u);
    EXPECT_EQ(saved.bands[2].objects[0].text, QStringLiteral("Сторінка [PAGE#]"));
}

TEST_F(ReportDesignerTest, AFaultyExpressionIsShownInThePreviewAndTheFileStaysUntilSaved)
{
    const QByteArray before = layoutToXml(loadLayout(path));
    MessageRecorder messages;
    // The answer is set before the designer opens, because the question comes from inside the
    // Close click below.
    messages.answer(ui::mrNo);
    design([](ReportDesigner& designer) {
        designer.select(1, 0);
        valueOf(designer, QStringLiteral("Текст"))->setText(QStringLiteral("[NOSUCH(1)]"));
        // A failed preview replaces the picture with text naming the unknown function.
        EXPECT_TRUE(designer.PreviewLabel->pixmap().isNull());
        EXPECT_TRUE(designer.PreviewLabel->text().contains(QStringLiteral("NOSUCH"))) << designer.PreviewLabel->text().toStdString();
        designer.CloseBtn->click();
    });
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Зберегти зміни макета «plat_1.FRF»?")});
    EXPECT_EQ(layoutToXml(loadLayout(path)), before);
}

TEST(ReportDesignerFile, AFileThatIsNoLayoutIsRefusedWithTheEnginesMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plat_1.frf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x01\x02 binary layout of another program");
    file.close();
    QString expected;
    // The expected text is taken from loadLayout itself, and it stays empty if the file is
    // accepted.
    try {
        loadLayout(path);
    } catch (const ReportError& e) {
        expected = e.message();
    }
    ASSERT_FALSE(expected.isEmpty());

    MessageRecorder messages;
    messages.answer(ui::mrOk);
    int designers = 0;
    const ui::ModalHandler previous = ui::setModalHandler([&designers](QDialog*) {
        ++designers;
        return int(QDialog::Rejected);
    });
    editLayout(path, nullptr);
    // The handler refers to a local counter and is installed globally, so the previous one has to
    // be back before the test returns.
    ui::setModalHandler(previous);
    EXPECT_EQ(messages.texts(), QStringList{expected});
    EXPECT_EQ(designers, 0);
}

} // namespace
