/*
 * Writes a layout as XML and reads it back, either in memory or through a file. Writing walks the
 * layout in order and leaves out most attributes that hold their default, and reading starts from
 * default-constructed structures and overwrites what the XML gives, so the defaults in the
 * structures are part of the format. Reading is a single forward pass: each element's attributes
 * are taken before the stream moves into its content. The first fault throws ReportError, so a
 * caller gets a whole layout or none.
 */
#include "platform/report/layoutfile.h"

#include "platform/report/reporterror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace report {

namespace {

const QString kRoot = QStringLiteral("kvx-report");
// The newest version the reader accepts, and the one the writer puts on the root element.
constexpr int kVersion = 1;

QString number(double value)
{
    return QString::number(value, 'g', 10);
}

void writeObject(QXmlStreamWriter& xml, const ReportObject& object)
{
    // A fresh object supplies the default text colour to compare with, so the test follows the
    // structure if that default changes.
    const ReportObject defaults;
    xml.writeStartElement(objectKindName(object.kind));
    if (!object.name.isEmpty())
        xml.writeAttribute(QStringLiteral("name"), object.name);
    xml.writeAttribute(QStringLiteral("left"), number(object.rect.left()));
    xml.writeAttribute(QStringLiteral("top"), number(object.rect.top()));
    xml.writeAttribute(QStringLiteral("width"), number(object.rect.width()));
    xml.writeAttribute(QStringLiteral("height"), number(object.rect.height()));
    xml.writeAttribute(QStringLiteral("font"), object.fontFamily);
    xml.writeAttribute(QStringLiteral("size"), number(object.fontSize));
    if (object.bold)
        xml.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
    if (object.italic)
        xml.writeAttribute(QStringLiteral("italic"), QStringLiteral("1"));
    if (object.color != defaults.color)
        xml.writeAttribute(QStringLiteral("color"), object.color.name());
    if (object.fill.isValid())
        xml.writeAttribute(QStringLiteral("fill"), object.fill.name());
    xml.writeAttribute(QStringLiteral("align"), alignmentText(object.alignment));
    if (object.wordWrap)
        xml.writeAttribute(QStringLiteral("wrap"), QStringLiteral("1"));
    if (object.frame)
        xml.writeAttribute(QStringLiteral("frame"), frameText(object.frame));
    xml.writeAttribute(QStringLiteral("frame-width"), number(object.frameWidth));
    if (!object.displayFormat.isEmpty())
        xml.writeAttribute(QStringLiteral("format"), object.displayFormat);
    // The colour has no effect without a condition, so the two are written together. An object
    // without a condition gets the default highlight colour when it is read back.
    if (!object.highlight.isEmpty()) {
        xml.writeAttribute(QStringLiteral("highlight"), object.highlight);
        xml.writeAttribute(QStringLiteral("highlight-color"), object.highlightColor.name());
    }
    if (object.kind == ObjectKind::Picture)
        xml.writeAttribute(QStringLiteral("image"), object.imagePath);
    // A text is the element's content, not an attribute, and readObject() takes it from there. The
    // attributes must all be written before it, since the writer closes the start tag here.
    if (object.kind == ObjectKind::Text)
        xml.writeCharacters(object.text);
    xml.writeEndElement();
}

// Reads one file's elements; every fault names the file.
class Reader {
public:
    Reader(const QByteArray& data, const QString& fileName) : m_xml(data), m_fileName(fileName) {}

    // Checks the root and version first, then takes the children in any order. Variables and bands
    // keep the order of the file, which matters for group headers: the preparation nests them in
    // that order.
    Layout read()
    {
        if (!m_xml.readNextStartElement() || m_xml.name() != kRoot)
            fail(QStringLiteral("це не макет звіту цієї програми"));
        // A missing or non-numeric version converts to 0 and is refused by the same test as a
        // version that is too new.
        const int version = m_xml.attributes().value(QStringLiteral("version")).toInt();
        if (version < 1 || version > kVersion)
            fail(QStringLiteral("невідома версія макета"));
        Layout layout;
        while (m_xml.readNextStartElement()) {
            const auto name = m_xml.name();
            if (name == QLatin1String("page"))
                readPage(layout.page);
            else if (name == QLatin1String("variable")) {
                // The attributes are read before skipCurrentElement(), which moves the stream to
                // the end tag, where they are gone.
                layout.variables.push_back({text("name"), text("expression")});
                m_xml.skipCurrentElement();
            } else if (name == QLatin1String("band"))
                layout.bands.push_back(readBand());
            else
                fail(QStringLiteral("невідомий елемент «%1»").arg(name.toString()));
        }
        // readNextStartElement() returns false both at the root's end tag and on broken XML.
        // Without this test a file cut short would load as a layout with fewer bands.
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return layout;
    }

private:
    // Throws in every case, so code after a failed check may rely on the checked value. The line
    // is where the stream stands now, which can be past the start of the faulty element.
    [[noreturn]] void fail(const QString& why) const
    {
        QString where;
        if (m_xml.lineNumber() > 0)
            where = QStringLiteral(" (рядок %1)").arg(m_xml.lineNumber());
        throw ReportError(QStringLiteral("Файл «%1» не є макетом звіту: %2%3.").arg(m_fileName, why, where));
    }

    // A missing attribute and an empty one both give an empty string, so callers cannot tell them
    // apart.
    QString text(const char* attribute) const
    {
        return m_xml.attributes().value(QLatin1String(attribute)).toString();
    }

    // A missing or empty attribute gives the fallback. Text that is no number, or a value below
    // zero, ends the reading; zero is accepted, so a caller that needs more than zero checks for
    // it.
    double length(const char* attribute, double fallback) const
    {
        const auto value = m_xml.attributes().value(QLatin1String(attribute));
        if (value.isEmpty())
            return fallback;
        bool ok = false;
        const double result = value.toDouble(&ok);
        if (!ok || result < 0)
            fail(QStringLiteral("значення «%1» атрибута %2 не є розміром").arg(value.toString(), QLatin1String(attribute)));
        return result;
    }

    // Only "1" sets a flag; a missing attribute or another word such as "true" reads as false.
    bool flag(const char* attribute) const { return text(attribute) == QLatin1String("1"); }

    QColor color(const char* attribute, QColor fallback) const
    {
        const QString value = text(attribute);
        if (value.isEmpty())
            return fallback;
        QColor result = QColor::fromString(value);
        if (!result.isValid())
            fail(QStringLiteral("«%1» не є кольором").arg(value));
        return result;
    }

    void readPage(PageSetup& page)
    {
        page.width = length("width", page.width);
        page.height = length("height", page.height);
        // Width and height stay those of the portrait page, and PageSetup swaps them. A 210 by 297
        // page marked landscape is therefore 297 wide, with the stored numbers unchanged.
        page.landscape = text("orientation") == QLatin1String("landscape");
        page.leftMargin = length("left", page.leftMargin);
        page.topMargin = length("top", page.topMargin);
        page.rightMargin = length("right", page.rightMargin);
        page.bottomMargin = length("bottom", page.bottomMargin);
        // length() lets zero through, but a page needs an area, so zero is refused here.
        if (page.width <= 0 || page.height <= 0)
            fail(QStringLiteral("розмір сторінки не задано"));
        // Moves past the end tag; otherwise the loop in read() would take this end tag for the
        // root's and stop before the bands.
        m_xml.skipCurrentElement();
    }

    Band readBand()
    {
        Band band;
        const QString kindText = text("kind");
        const auto kind = bandKindFromName(kindText);
        if (!kind)
            fail(QStringLiteral("невідомий вид смуги «%1»").arg(kindText));
        band.kind = *kind;
        band.name = text("name");
        band.height = length("height", band.height);
        band.condition = text("condition");
        band.group = text("group");
        band.child = text("child");
        band.stretch = flag("stretch");
        // Every child element of a band is an object. The loop consumes the band's end tag, which
        // leaves the stream ready for the next element in read().
        while (m_xml.readNextStartElement())
            band.objects.push_back(readObject());
        return band;
    }

    ReportObject readObject()
    {
        ReportObject object;
        // The element's own name gives the kind, as in writeObject(): there is no kind attribute
        // as there is for a band.
        const QString element = m_xml.name().toString();
        const auto kind = objectKindFromName(element);
        if (!kind)
            fail(QStringLiteral("невідомий об'єкт «%1»").arg(element));
        object.kind = *kind;
        object.name = text("name");
        object.rect = QRectF(length("left", 0), length("top", 0), length("width", 0), length("height", 0));
        if (!text("font").isEmpty())
            object.fontFamily = text("font");
        object.fontSize = length("size", object.fontSize);
        object.bold = flag("bold");
        object.italic = flag("italic");
        object.color = color("color", object.color);
        object.fill = color("fill", QColor());
        const QString align = text("align");
        // Without the attribute the object keeps its left and top alignment. Passing the empty
        // text on would succeed with no flags and lose that default.
        if (!align.isEmpty()) {
            const auto alignment = alignmentFromText(align);
            if (!alignment)
                fail(QStringLiteral("невідоме вирівнювання «%1»").arg(align));
            object.alignment = *alignment;
        }
        object.wordWrap = flag("wrap");
        // No default has to be kept here: a missing attribute reads as an empty text, which gives
        // 0, no sides.
        const auto frame = frameFromText(text("frame"));
        if (!frame)
            fail(QStringLiteral("невідомі сторони рамки «%1»").arg(text("frame")));
        object.frame = *frame;
        object.frameWidth = length("frame-width", object.frameWidth);
        object.displayFormat = text("format");
        object.highlight = text("highlight");
        object.highlightColor = color("highlight-color", object.highlightColor);
        object.imagePath = text("image");
        // The last step, because reading the content moves the stream off the start tag and its
        // attributes. An element nested in a text is an error, not something to skip.
        if (object.kind == ObjectKind::Text)
            object.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        else
            m_xml.skipCurrentElement();
        // Reading the content can fail without a return value to show it, for example on a nested
        // element or a file that ends early, so the stream is asked.
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return object;
    }

    QXmlStreamReader m_xml;
    QString m_fileName;
};

} // namespace

// Writes the page, then the variables, then the bands. The layout's folder is not written: it
// depends on where the file lies, and loadLayout() sets it.
QByteArray layoutToXml(const Layout& layout)
{
    QByteArray data;
    QXmlStreamWriter xml(&data);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(kRoot);
    xml.writeAttribute(QStringLiteral("version"), QString::number(kVersion));
    const PageSetup& page = layout.page;
    xml.writeStartElement(QStringLiteral("page"));
    xml.writeAttribute(QStringLiteral("width"), number(page.width));
    xml.writeAttribute(QStringLiteral("height"), number(page.height));
    xml.writeAttribute(QStringLiteral("orientation"), page.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    xml.writeAttribute(QStringLiteral("left"), number(page.leftMargin));
    xml.writeAttribute(QStringLiteral("top"), number(page.topMargin));
    xml.writeAttribute(QStringLiteral("right"), number(page.rightMargin));
    xml.writeAttribute(QStringLiteral("bottom"), number(page.bottomMargin));
    xml.writeEndElement();
    for (const Variable& variable : layout.variables) {
        xml.writeStartElement(QStringLiteral("variable"));
        xml.writeAttribute(QStringLiteral("name"), variable.name);
        xml.writeAttribute(QStringLiteral("expression"), variable.expression);
        xml.writeEndElement();
    }
    // Band order is kept as it stands, since it decides how groups nest and which of two bands
    // with one name is found first.
    for (const Band& band : layout.bands) {
        xml.writeStartElement(QStringLiteral("band"));
        xml.writeAttribute(QStringLiteral("kind"), bandKindName(band.kind));
        if (!band.name.isEmpty())
            xml.writeAttribute(QStringLiteral("name"), band.name);
        xml.writeAttribute(QStringLiteral("height"), number(band.height));
        if (!band.condition.isEmpty())
            xml.writeAttribute(QStringLiteral("condition"), band.condition);
        if (!band.group.isEmpty())
            xml.writeAttribute(QStringLiteral("group"), band.group);
        if (!band.child.isEmpty())
            xml.writeAttribute(QStringLiteral("child"), band.child);
        if (band.stretch)
            xml.writeAttribute(QStringLiteral("stretch"), QStringLiteral("1"));
        for (const ReportObject& object : band.objects)
            writeObject(xml, object);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return data;
}

// The name is used only in fault messages. The returned layout has an empty folder.
Layout layoutFromXml(const QByteArray& xml, const QString& fileName)
{
    return Reader(xml, fileName).read();
}

void saveLayout(const Layout& layout, const QString& path)
{
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed write
    // leaves the earlier layout as it was. The conditions run in order and stop at the first
    // failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(layoutToXml(layout)) < 0 || !file.commit())
        throw ReportError(QStringLiteral("Не вдалося записати макет «%1»: %2").arg(path, file.errorString()));
}

Layout loadLayout(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Не вдалося відкрити макет «%1»: %2").arg(path, file.errorString()));
    Layout layout = layoutFromXml(file.readAll(), path);
    // Set after the parse, which returns a layout with no folder. The absolute path keeps relative
    // pictures readable if the program's working directory changes later.
    layout.folder = QFileInfo(path).absolutePath();
    return layout;
}

} // namespace report
