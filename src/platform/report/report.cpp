/*
 * Turns a layout and the current data of a dataset into finished pages. The constructor of the
 * preparation parses every expression once and links bands to their children and footers; run()
 * then walks the rows and passes bands to place(), which breaks pages, updates sums and lays the
 * band out. Expressions read the run's state back through the scope methods, so their values
 * depend on the dataset's current row, the page count and the sums at the moment of layout. That
 * makes the order of moving the row, breaking the page, accumulating and laying out essential.
 */
#include "platform/report/report.h"

#include "platform/dataset/dataset.h"
#include "platform/os/clock.h"
#include "platform/report/expression.h"
#include "platform/report/reporterror.h"

#include <QFontMetricsF>
#include <QImage>
#include <map>

namespace report {

namespace {

// The resolution writePdf() sets too, so texts are measured with the metrics they have in the PDF.
constexpr int kMeasureDpi = 300;

QFont fontOf(const ReportObject& object, bool highlighted)
{
    QFont font(object.fontFamily);
    font.setPointSizeF(object.fontSize);
    font.setBold(object.bold || highlighted);
    font.setItalic(object.italic);
    return font;
}

// The height in millimetres that a text needs at the object's width.
double textHeight(const PreparedItem& item)
{
    // A one-pixel image serves only as a device with a known resolution: 300 / 0.0254 is about
    // 11811 dots per metre. It is made once and shared by all calls.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(int(kMeasureDpi / 0.0254));
        image.setDotsPerMeterY(int(kMeasureDpi / 0.0254));
        return image;
    }();
    const double scale = kMeasureDpi / 25.4;
    const QFontMetricsF metrics(item.font, &device);
    const QRectF area = textArea(item.rect);
    // The width limits the lines, while the height of 1e6 is merely large enough not to. A 40 mm
    // object has a 39 mm text area, about 461 units at 300 dpi, and the result is scaled back to
    // millimetres.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, area.width() * scale, 1e6), textFlags(item), item.text);
    return bounds.height() / scale;
}

struct CompiledObject {
    const ReportObject* object;
    std::vector<TextPart> parts;
    Expression highlight;
};

// The pointers to child and footer lead into the same vector that holds this band, so that vector
// must not grow once they are set.
struct CompiledBand {
    const Band* band = nullptr;
    std::vector<CompiledObject> objects;
    const CompiledBand* child = nullptr;
    Expression condition;
    const CompiledBand* footer = nullptr; // a group header's footer
};

// The running sum and count for one SUM or COUNT call. The owner is the band that contains the
// call; it decides when the values return to zero and which band an error names.
struct Accumulator {
    const ExpressionNode* node;
    const Band* owner;
    double sum = 0;
    int count = 0;
};

QString describe(const Band& band, const ReportObject* object)
{
    const QString bandName = band.name.isEmpty() ? bandKindName(band.kind) : band.name;
    if (!object)
        return QStringLiteral("Смуга «%1»").arg(bandName);
    return QStringLiteral("Об'єкт «%1» смуги «%2»").arg(object->name, bandName);
}

} // namespace

// One run of the preparation: the compiled bands, the counters and the pages made so far.
class Preparation : public ExpressionScope {
public:
    // Keeps references to the report and its layout, so both must outlive the preparation. A
    // faulty expression or band link throws here, before a page exists.
    explicit Preparation(const Report& report) : m_report(report), m_layout(report.m_layout)
    {
        compile();
    }

    PreparedReport run()
    {
        dataset::DataSet* data = m_report.m_dataSet;
        // -1 stands for no active dataset, and then no row is restored. The walk moves the
        // dataset's current row, which belongs to the caller.
        const int savedRow = data && data->isActive() ? data->currentRow() : -1;
        startPage();
        if (m_master && data && data->isActive())
            printData(*data);
        // Printed even without data. After printData() the last row is still current, and the
        // summary's own sums have not been reset, so they cover all rows.
        if (m_summary)
            place(*m_summary);
        endPage();
        if (savedRow >= 0)
            data->setCurrentRow(savedRow);
        // The pages are moved out, so one preparation serves one run.
        return std::move(m_result);
    }

    // The report's own names come first, then variables, then fields, so a variable hides a field
    // of the same name. Case is ignored for the first two.
    Value name(const QString& rawName) override
    {
        const QString name = rawName.toUpper();
        if (name == QLatin1String("LINE#"))
            return m_line;
        // The current page is already in the list, so the count is its number, starting at 1.
        if (name == QLatin1String("PAGE#"))
            return m_result.pageCount();
        if (name == QLatin1String("DATE"))
            return os::now().date();
        if (name == QLatin1String("TIME"))
            return os::now().toString(QStringLiteral("HH:mm:ss"));
        for (const Variable& variable : m_layout.variables)
            if (variable.name.compare(rawName, Qt::CaseInsensitive) == 0)
                return variableValue(variable);
        dataset::DataSet* data = m_report.m_dataSet;
        if (!data || !data->isActive())
            return {};
        // "Orders.P_NUM" names the field of the one dataset as well.
        const QString fieldName = rawName.section(QLatin1Char('.'), -1).remove(QLatin1Char('"'));
        const dataset::Field* field = data->findField(fieldName);
        // A column the dataset lacks reads as empty, so one layout serves queries of several shapes.
        return field ? Value::fromField(field->value()) : Value();
    }

    Value call(const QString& function, const std::vector<Value>& arguments) override
    {
        // The parser hands over the name in upper case while the key keeps the case it was
        // registered with, hence the search instead of a direct lookup.
        for (auto it = m_report.m_functions.begin(); it != m_report.m_functions.end(); ++it)
            if (it.key().compare(function, Qt::CaseInsensitive) == 0)
                return it.value()(arguments);
        throw ReportError(QStringLiteral("Невідома функція «%1».").arg(function));
    }

    Value aggregate(const ExpressionNode& node) override
    {
        // Calls are told apart by the address of their node, so the same SUM written in two bands
        // has two separate sums. A node that compile() did not collect gives an empty value.
        const auto found = m_accumulatorOf.find(&node);
        if (found == m_accumulatorOf.end())
            return {};
        const Accumulator& accumulator = m_accumulators[found->second];
        return node.name == QLatin1String("COUNT") ? Value(accumulator.count) : Value(accumulator.sum);
    }

private:
    // Works in three passes: parse all bands, link children and collect aggregates, then pair
    // group headers with footers. Links may point forward in the layout, so linking has to wait
    // until every band is in the vector and its address is final.
    void compile()
    {
        m_compiled.reserve(m_layout.bands.size());
        for (const Band& band : m_layout.bands) {
            CompiledBand compiled;
            compiled.band = &band;
            try {
                compiled.condition = Expression::parse(band.condition);
            } catch (const ReportError& e) {
                throw ReportError(describe(band, nullptr) + QStringLiteral(": ") + e.message());
            }
            for (const ReportObject& object : band.objects) {
                try {
                    CompiledObject c{&object, parseTemplate(object.text), Expression::parse(object.highlight)};
                    compiled.objects.push_back(std::move(c));
                } catch (const ReportError& e) {
                    throw ReportError(describe(band, &object) + QStringLiteral(": ") + e.message());
                }
            }
            m_compiled.push_back(std::move(compiled));
        }
        for (CompiledBand& compiled : m_compiled) {
            const Band& band = *compiled.band;
            if (!band.child.isEmpty())
                compiled.child = findCompiled(band.child, band);
            for (const CompiledObject& object : compiled.objects) {
                collectAggregates(object.highlight, band);
                for (const TextPart& part : object.parts)
                    collectAggregates(part.expression, band);
            }
            switch (band.kind) {
            case BandKind::ReportTitle: setOnce(m_title, compiled); break;
            case BandKind::PageHeader: setOnce(m_pageHeader, compiled); break;
            case BandKind::ColumnHeader: setOnce(m_columnHeader, compiled); break;
            case BandKind::MasterData: setOnce(m_master, compiled); break;
            case BandKind::Summary: setOnce(m_summary, compiled); break;
            case BandKind::PageFooter: setOnce(m_pageFooter, compiled); break;
            // Layout order becomes nesting order: the first group header is the outermost level.
            case BandKind::GroupHeader: m_groups.push_back(&compiled); break;
            case BandKind::GroupFooter:
            case BandKind::Child: break;
            }
        }
        // Pairs by name, ignoring case; if several footers name one header, the last is used. The
        // cast is permitted because the bands are elements of the non-const m_compiled and only
        // the pointers in m_groups are const.
        for (const CompiledBand* header : m_groups)
            for (const CompiledBand& compiled : m_compiled)
                if (compiled.band->kind == BandKind::GroupFooter
                    && compiled.band->group.compare(header->band->name, Qt::CaseInsensitive) == 0)
                    const_cast<CompiledBand*>(header)->footer = &compiled;
    }

    // The slot is a reference to the member pointer, so a filled slot means that an earlier band
    // has this kind already.
    void setOnce(const CompiledBand*& slot, const CompiledBand& band)
    {
        if (slot)
            throw ReportError(describe(*band.band, nullptr) + QStringLiteral(": такий вид смуги в макеті лише один."));
        slot = &band;
    }

    const CompiledBand* findCompiled(const QString& name, const Band& from) const
    {
        // The band that asks is passed over, so it cannot become its own child, which place()
        // would follow without end.
        for (const CompiledBand& compiled : m_compiled)
            if (compiled.band->name.compare(name, Qt::CaseInsensitive) == 0 && compiled.band != &from)
                return &compiled;
        throw ReportError(describe(from, nullptr) + QStringLiteral(": немає смуги «%1».").arg(name));
    }

    void collectAggregates(const Expression& expression, const Band& owner)
    {
        for (const ExpressionNode* node : expression.aggregates()) {
            // Stores an index and not a pointer, because the vector can move its elements as it
            // grows.
            m_accumulatorOf[node] = m_accumulators.size();
            m_accumulators.push_back({node, &owner});
        }
    }

    // Parses and evaluates at each use, so a variable follows the current row and page. A variable
    // may use others, and the depth counts the calls now open: 33 nested ones pass and the next
    // one throws.
    Value variableValue(const Variable& variable)
    {
        if (m_variableDepth > 32)
            throw ReportError(QStringLiteral("Змінна «%1» посилається сама на себе.").arg(variable.name));
        ++m_variableDepth;
        // Lowers the depth on every way out, including an exception from parse() or evaluate().
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{m_variableDepth};
        return Expression::parse(variable.expression).evaluate(*this);
    }

    // Finds the outermost group whose value changed, closes that level and those inside it, opens
    // them again and prints the row. With no rows, neither headers nor footers are printed.
    void printData(dataset::DataSet& data)
    {
        const int rows = data.recordCount();
        const size_t levels = m_groups.size();
        std::vector<QString> previous(levels);
        for (int row = 0; row < rows; ++row) {
            data.setCurrentRow(row);
            std::vector<QString> values(levels);
            for (size_t level = 0; level < levels; ++level)
                values[level] = evaluateIn(m_groups[level]->condition, *m_groups[level]->band).toText();
            size_t changed = 0;
            // With the previous values (A, 1), a row (A, 2) stops at level 1 and renews only the
            // inner group. A row (B, 1) stops at level 0 and renews both, though the inner value
            // is the same. The first row stays at 0 and opens every level.
            while (row > 0 && changed < levels && values[changed] == previous[changed])
                ++changed;
            if (row > 0 && changed < levels) {
                // Footers belong to the group that has ended, so its last row is made current
                // while they print.
                data.setCurrentRow(row - 1);
                printFooters(changed);
                data.setCurrentRow(row);
            }
            for (size_t level = changed; level < levels; ++level) {
                // The footer's sums restart here, after the old footer has printed and before
                // place() counts the new group's first row.
                if (m_groups[level]->footer)
                    resetAccumulators(m_groups[level]->footer->band);
                // LINE# restarts with every group header, so it counts rows within the innermost
                // group. With no groups it runs through the whole report.
                m_line = 0;
                place(*m_groups[level]);
            }
            previous = std::move(values);
            // Raised before the row is placed, so the first row prints as 1.
            ++m_line;
            place(*m_master, true);
        }
        if (rows > 0) {
            data.setCurrentRow(rows - 1);
            printFooters(0);
        }
    }

    void printFooters(size_t downToLevel)
    {
        // Innermost first, the reverse of the headers: with three levels and downToLevel 1 it
        // visits 2, then 1. The test compares before it decrements, so the unsigned counter also
        // ends correctly at level 0.
        for (size_t level = m_groups.size(); level-- > downToLevel;)
            if (m_groups[level]->footer)
                place(*m_groups[level]->footer);
    }

    void resetAccumulators(const Band* owner)
    {
        for (Accumulator& accumulator : m_accumulators)
            if (accumulator.owner == owner) {
                accumulator.sum = 0;
                accumulator.count = 0;
            }
    }

    // Adds the current row to every accumulator, whichever band owns it. It must run once per row,
    // and only place() for the master band asks for it.
    void accumulate()
    {
        for (Accumulator& accumulator : m_accumulators) {
            // COUNT() without an argument counts rows.
            if (accumulator.node->arguments.empty()) {
                ++accumulator.count;
                continue;
            }
            const Value value = evaluateIn(*accumulator.node->arguments.front(), *accumulator.owner);
            // Empty values change neither sum nor count: 10, empty and 5 give a sum of 15 and a
            // count of 2.
            if (value.isNull())
                continue;
            accumulator.sum += value.toNumber();
            ++accumulator.count;
        }
    }

    // Conditions and aggregate arguments are evaluated outside layOut(), so the band's name is
    // added to errors here.
    Value evaluateIn(const Expression& expression, const Band& band)
    {
        try {
            return expression.evaluate(*this);
        } catch (const ReportError& e) {
            throw ReportError(describe(band, nullptr) + QStringLiteral(": ") + e.message());
        }
    }

    Value evaluateIn(const ExpressionNode& node, const Band& band)
    {
        try {
            return Expression::evaluate(node, *this);
        } catch (const ReportError& e) {
            throw ReportError(describe(band, nullptr) + QStringLiteral(": ") + e.message());
        }
    }

    // The lower limit for bands and the place of the page footer. A 297 mm page with a 10 mm
    // margin and a 15 mm footer gives 272; without a footer it is 287.
    double footerTop() const
    {
        const PageSetup& page = m_layout.page;
        return page.pageHeight() - page.bottomMargin - (m_pageFooter ? m_pageFooter->band->height : 0);
    }

    void startPage()
    {
        const PageSetup& page = m_layout.page;
        // The page is added first, because PAGE# counts it and place() writes to the last page.
        m_result.pages.push_back({QSizeF(page.pageWidth(), page.pageHeight()), {}});
        m_y = page.topMargin;
        // The old page's footer has printed by now, so its sums restart for the new page.
        if (m_pageFooter)
            resetAccumulators(m_pageFooter->band);
        if (m_result.pageCount() == 1 && m_title)
            place(*m_title);
        if (m_pageHeader)
            place(*m_pageHeader);
        if (m_columnHeader)
            place(*m_columnHeader);
        // Cleared last, because a child of a title or header band sets the flag. Left set, it
        // could make an over-tall row leave a page holding nothing but headers.
        m_pageHasData = false;
    }

    void endPage()
    {
        if (!m_pageFooter)
            return;
        // Goes straight to layOut(): place() would find the footer below the limit and try to
        // break the page again.
        m_y = footerTop();
        std::vector<PreparedItem> items = layOut(*m_pageFooter);
        putOnPage(items);
    }

    // Places a band below what the page holds, on a new page when it does not fit there, then
    // its child. A band taller than an empty page is placed anyway rather than breaking for ever.
    // A row of the master data counts in the sums after the break, so the page footer's sums
    // hold the rows of their own page.
    void place(const CompiledBand& band, bool accumulates = false)
    {
        std::vector<PreparedItem> items;
        // The least height the band can have, known without evaluating any text. A stretched band
        // has to be laid out to learn its height, so its texts are evaluated before the fit is
        // tested.
        double height = staticHeight(band);
        if (band.band->stretch) {
            items = layOut(band);
            height = bandHeight(band, items);
        }
        bool layOutAgain = items.empty();
        // At 268 mm a 5 mm band would end at 273, past a limit of 272, so it moves on. The 1e-9
        // keeps rounding in added heights from pushing out a band that fits exactly.
        if (m_pageHasData && m_y + height > footerTop() + 1e-9) {
            endPage();
            startPage();
            layOutAgain = true; // PAGE# has changed
        }
        if (accumulates) {
            // The new sums must show in the row's own texts, so a band laid out for measuring is
            // laid out again.
            accumulate();
            layOutAgain = true;
        }
        if (layOutAgain) {
            items = layOut(band);
            height = bandHeight(band, items);
        }
        putOnPage(items);
        m_y += height;
        if (!isPageBand(band))
            m_pageHasData = true;
        // The child runs its own fit test and may land on the next page. It does not accumulate,
        // so the row counts once.
        if (band.child)
            place(*band.child);
    }

    static double staticHeight(const CompiledBand& band)
    {
        double height = band.band->height;
        // Objects may reach below the band: a 5 mm band with an object from 2 to 8 mm takes 8 mm.
        for (const CompiledObject& object : band.objects)
            height = std::max(height, object.object->rect.bottom());
        return height;
    }

    // Compares addresses, since each of these kinds has one band at most. These bands alone do not
    // make a page worth breaking.
    bool isPageBand(const CompiledBand& band) const
    {
        return &band == m_pageHeader || &band == m_columnHeader || &band == m_title;
    }

    void putOnPage(std::vector<PreparedItem>& items)
    {
        std::vector<PreparedItem>& page = m_result.pages.back().items;
        for (PreparedItem& item : items) {
            // Turns band coordinates into page coordinates. The items are then moved from, so a
            // caller must take the band's height beforehand, as place() does.
            item.rect.translate(m_layout.page.leftMargin, m_y);
            page.push_back(std::move(item));
        }
    }

    // Like staticHeight(), but over the laid-out items, whose texts may have grown. Expects
    // rectangles still relative to the band.
    double bandHeight(const CompiledBand& band, const std::vector<PreparedItem>& items) const
    {
        double height = band.band->height;
        for (const PreparedItem& item : items)
            height = std::max(height, item.rect.bottom());
        return height;
    }

    // The band's objects at the band's origin, their texts evaluated at the current record.
    std::vector<PreparedItem> layOut(const CompiledBand& band)
    {
        std::vector<PreparedItem> items;
        for (const CompiledObject& compiled : band.objects) {
            const ReportObject& object = *compiled.object;
            PreparedItem item;
            item.kind = object.kind;
            item.rect = object.rect;
            item.fill = object.fill;
            item.alignment = object.alignment;
            item.wordWrap = object.wordWrap;
            item.frame = object.frame;
            item.frameWidth = object.frameWidth;
            item.imagePath = imageFilePath(m_layout, object);
            try {
                // The condition is evaluated for each layout, so a highlight can differ from row
                // to row. An empty condition never highlights.
                const bool highlighted = !compiled.highlight.isEmpty() && compiled.highlight.evaluate(*this).toBool();
                item.font = fontOf(object, highlighted);
                item.color = highlighted ? object.highlightColor : object.color;
                // The display format reaches only the values of expressions; literal parts are
                // added as written.
                for (const TextPart& part : compiled.parts)
                    item.text += part.expression.isEmpty() ? part.literal
                                                           : part.expression.evaluate(*this).toText(object.displayFormat);
            } catch (const ReportError& e) {
                throw ReportError(describe(*band.band, &object) + QStringLiteral(": ") + e.message());
            }
            // Needs the final font, text and width set above. The object only grows: a text
            // shorter than its designed height keeps that height.
            if (band.band->stretch && item.kind == ObjectKind::Text && item.wordWrap)
                item.rect.setHeight(std::max(item.rect.height(), textHeight(item)));
            items.push_back(std::move(item));
        }
        return items;
    }

    const Report& m_report;
    const Layout& m_layout;
    std::vector<CompiledBand> m_compiled;
    const CompiledBand* m_title = nullptr;
    const CompiledBand* m_pageHeader = nullptr;
    const CompiledBand* m_columnHeader = nullptr;
    const CompiledBand* m_master = nullptr;
    const CompiledBand* m_summary = nullptr;
    const CompiledBand* m_pageFooter = nullptr;
    std::vector<const CompiledBand*> m_groups;
    std::vector<Accumulator> m_accumulators;
    std::map<const ExpressionNode*, size_t> m_accumulatorOf;
    PreparedReport m_result;
    // The top of the next band in millimetres from the upper edge of the page, margin included.
    double m_y = 0;
    bool m_pageHasData = false;
    int m_line = 0;
    int m_variableDepth = 0;
};

Report::Report(Layout layout) : m_layout(std::move(layout)) {}

// The name may be given in any case, since calls are matched without regard to it.
void Report::registerFunction(const QString& name, Function function)
{
    m_functions.insert(name, std::move(function));
}

// Every call starts a new preparation, so page numbers, line numbers and sums begin afresh.
PreparedReport Report::prepare() const
{
    return Preparation(*this).run();
}

} // namespace report
