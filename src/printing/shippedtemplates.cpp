/*
 * Makes the shipped template sets from flat ODF sources. For each set and file,
 * makeShippedTemplates reads the source, lets templateSourceForSet cut it down to the set's taxes,
 * writes the result to a temporary folder, and has the office open it and save it under the
 * template's name. The cutting is done on the XML text with regular expressions, not with a
 * parser, so it relies on how the sources are written.
 */
#include "printing/shippedtemplates.h"

#include "data/defaulttemplates.h"
#include "platform/office/office.h"
#include "platform/report/layoutfile.h"
#include "printing/pdraftlayouts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <stdexcept>

namespace printing {

namespace {

// One mark and the test that tells whether a set with these taxes keeps the elements holding it.
struct SetMark {
    const char* mark;
    bool (*kept)(bool vat, bool adTax);
};

const SetMark setMarks[] = {
    {"[?ПДВ]", [](bool vat, bool) { return vat; }},
    {"[?безПДВ]", [](bool vat, bool) { return !vat; }},
    {"[?Реклама]", [](bool, bool adTax) { return adTax; }},
};

// Each element of the pattern that holds a mark is dropped or keeps its content without the mark.
QString applyMarks(const QString& text, const QRegularExpression& element, bool vat, bool adTax)
{
    QString out;
    qsizetype last = 0;
    for (auto it = element.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString part = m.captured(0);
        bool keep = true;
        // An element with several marks stays only if each of them allows it: "[?ПДВ]" with
        // "[?Реклама]" is dropped from set 10, where the first holds and the second does not. An
        // element without marks passes unchanged.
        for (const SetMark& s : setMarks) {
            const QString mark = QString::fromUtf8(s.mark);
            if (part.contains(mark)) {
                keep = keep && s.kept(vat, adTax);
                part.remove(mark);
            }
        }
        // Text between two matches is copied as it stands; last marks where the previous match
        // ended.
        out += text.mid(last, m.capturedStart() - last);
        if (keep)
            out += part;
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

QString readUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Не вдалося прочитати %1: %2").arg(path, file.errorString()).toStdString());
    return QString::fromUtf8(file.readAll());
}

void writeUtf8(const QString& path, const QString& text)
{
    QFile file(path);
    // QFile buffers what it writes, so a full disk may show only at flush(), which is why its
    // result is tested too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 || !file.flush())
        throw std::runtime_error(QStringLiteral("Не вдалося записати %1: %2").arg(path, file.errorString()).toStdString());
}

} // namespace

QStringList shippedTemplateFiles()
{
    QStringList files;
    for (const data::DefaultTemplate& row : data::defaultTemplates()) {
        const QString name = QString::fromUtf8(row.fileName);
        // Default templates with other extensions are left out, since the office makes only these
        // two kinds. The comparison is case-sensitive.
        if (name.endsWith(QStringLiteral(".xls")) || name.endsWith(QStringLiteral(".doc")))
            files << name;
    }
    return files;
}

QString templateSourceForSet(const QString& source, bool vat, bool adTax)
{
    // Rows first: a marked cell paragraph takes its whole row with it.
    static const QRegularExpression row(QStringLiteral("<table:table-row\\b.*?</table:table-row>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    // The "/>" branch ends an empty paragraph at its own tag; without it the match would run on to
    // the closing tag of the next paragraph. The \b keeps out longer names such as
    // text:page-number.
    static const QRegularExpression paragraph(QStringLiteral("<text:p\\b[^>]*?(?:/>|>.*?</text:p>)"),
                                              QRegularExpression::DotMatchesEverythingOption);
    return applyMarks(applyMarks(source, row, vat, adTax), paragraph, vat, adTax);
}

void makeShippedTemplates(office::Office& office, const QString& sourceFolder, const QString& outputFolder)
{
    // Deleted with its contents when the function ends, by an exception as well. Templates already
    // saved under outputFolder stay if a later one fails.
    QTemporaryDir work;
    if (!work.isValid())
        throw std::runtime_error("Не вдалося створити тимчасову папку.");
    for (const QString& set : data::templateSetFolders()) {
        // The folder name carries the taxes: the first digit is VAT, the second advertising tax,
        // so "10" gives vat true and adTax false. A name needs at least two characters.
        const bool vat = set.startsWith(QLatin1Char('1'));
        const bool adTax = set.at(1) == QLatin1Char('1');
        const QDir target(QDir(outputFolder).filePath(set));
        if (!QDir().mkpath(target.path()))
            throw std::runtime_error(QStringLiteral("Не вдалося створити %1").arg(target.path()).toStdString());
        report::saveLayout(paymentOrderLayout(1), target.filePath(QStringLiteral("plat_1.frf")));
        report::saveLayout(paymentOrderLayout(2), target.filePath(QStringLiteral("plat_2.frf")));
        for (const QString& file : shippedTemplateFiles()) {
            const bool text = file.endsWith(QStringLiteral(".doc"));
            const QString sourceName = QFileInfo(file).completeBaseName() + (text ? QStringLiteral(".fodt") : QStringLiteral(".fods"));
            // The set's digits go in front so that sets do not share a work file: schet.xls in set
            // 10 is read from schet.fods and written to 10schet.fods.
            const QString flat = QDir(work.path()).filePath(set.left(2) + sourceName);
            writeUtf8(flat, templateSourceForSet(readUtf8(QDir(sourceFolder).filePath(sourceName)), vat, adTax));
            if (text) {
                auto doc = office.openWriter(flat);
                doc->saveAs(target.filePath(file));
                doc->close();
            } else {
                auto book = office.openCalc(flat);
                book->saveAs(target.filePath(file));
                book->close();
            }
        }
    }
}

} // namespace printing
