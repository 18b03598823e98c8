#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

namespace report {

// A report layout: the page, the bands that print in their order of kind, and named variables.
// Every length is in millimetres; an object's rectangle is relative to its band's top left corner.

struct PageSetup {
    double width = 210; // as a portrait page; landscape swaps width and height
    double height = 297;
    bool landscape = false;
    double leftMargin = 10;
    double topMargin = 10;
    double rightMargin = 10;
    double bottomMargin = 10;

    double pageWidth() const { return landscape ? height : width; }
    double pageHeight() const { return landscape ? width : height; }
};

enum class BandKind { ReportTitle, PageHeader, ColumnHeader, MasterData, GroupHeader, GroupFooter, Child, Summary, PageFooter };
enum class ObjectKind { Text, Line, Rectangle, Picture };

// Sides of an object's frame.
enum FrameSide { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    QRectF rect;
    // A text's [expression] parts are replaced when the band prints.
    QString text;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 10; // points
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
    QColor fill; // invalid: no fill
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    int frame = 0; // FrameSide flags; lines and rectangles are drawn with the frame width
    double frameWidth = 0.2;
    // The number or date pattern applied to every [expression] part's number or date.
    QString displayFormat;
    // When the condition holds, the text is bold in the highlight colour.
    QString highlight;
    QColor highlightColor = Qt::red;
    // A picture's image file: relative to the layout's folder, or absolute.
    QString imagePath;
};

struct Band {
    BandKind kind = BandKind::MasterData;
    QString name;
    double height = 5;
    // A group header's group expression: a new group starts where its value changes.
    QString condition;
    // A group footer's group header, by name.
    QString group;
    // The child band printed right after this one, by name.
    QString child;
    // The band grows to hold its word-wrapped texts.
    bool stretch = false;
    std::vector<ReportObject> objects;
};

struct Variable {
    QString name;
    QString expression;
};

struct Layout {
    PageSetup page;
    std::vector<Band> bands;
    std::vector<Variable> variables;
    // The folder a picture's relative path starts from: the layout file's own, set when it is loaded.
    QString folder;

    const Band* findBand(const QString& name) const;
    const Band* firstBand(BandKind kind) const;
    std::vector<const Band*> bandsOf(BandKind kind) const;
};

QString bandKindName(BandKind kind);
std::optional<BandKind> bandKindFromName(const QString& name);
QString objectKindName(ObjectKind kind);
std::optional<ObjectKind> objectKindFromName(const QString& name);

// The words the layout file and the designer write an alignment and a frame's sides in:
// "right middle", "ltrb". A word not known reads as none.
QString alignmentText(Qt::Alignment alignment);
std::optional<Qt::Alignment> alignmentFromText(const QString& text);
QString frameText(int frame);
std::optional<int> frameFromText(const QString& text);
// A picture's image file as a path to open.
QString imageFilePath(const Layout& layout, const ReportObject& object);

} // namespace report
