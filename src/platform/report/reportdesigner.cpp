/*
 * A dialog edits a report layout held in memory: the tree picks a band or object, the table shows
 * its properties as editable text or check boxes, and a picture of the first page follows the
 * edits. The selection is a pair of indexes into the layout, and each property finds its record
 * again through them, so no pointer is kept while the vectors grow or shrink. Adding or deleting
 * runs in a fixed order: change the layout, rebuild the tree, select, then redraw the preview. The
 * m_filling flag marks changes made by the code itself, so that the signals they raise are not
 * taken for the user's.
 */
#include "platform/report/reportdesigner.h"

#include "platform/dataset/memorydataset.h"
#include "platform/report/layoutfile.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

namespace {

constexpr int kPreviewWidth = 520; // pixels across the previewed page, at most
// Lower bound of the picture's width, which keeps the scale positive when the viewport is tiny or
// not yet laid out.
constexpr int kNarrowestPreview = 200;
// Each tree item carries its band's index here and its object's index in the next role; a band's
// own item holds -1 there.
constexpr int kBandRole = Qt::UserRole;
constexpr int kObjectRole = Qt::UserRole + 1;

// Ten significant digits hide binary rounding noise and drop trailing zeros: 0.1 + 0.2 shows as
// 0.3, and 12.50 as 12.5.
QString number(double value)
{
    return QString::number(value, 'g', 10);
}

// A length typed with a point or a comma; none for a text that is no length.
std::optional<double> lengthFromText(const QString& text)
{
    bool ok = false;
    // "12,5" becomes "12.5" and is taken; "1,234.5" becomes "1.234.5" and is refused, so digit
    // grouping is not accepted. An empty text fails here too.
    const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

// Flags pass through the same text accessors as other properties: "1" for set, empty for clear.
// flagFromText takes a text that is not empty as set, so "0" would mean set.
QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QString();
}

QString bandCaption(const Band& band)
{
    return band.name.isEmpty() ? bandKindName(band.kind) : bandKindName(band.kind) + QLatin1Char(' ') + band.name;
}

QString objectCaption(const ReportObject& object)
{
    // A name wins over the text; an unnamed text object is told apart by the first 30 characters
    // of what it prints.
    const QString kind = objectKindName(object.kind);
    if (!object.name.isEmpty())
        return kind + QLatin1Char(' ') + object.name;
    if (object.kind == ObjectKind::Text)
        return kind + QStringLiteral(" «") + object.text.left(30) + QStringLiteral("»");
    return kind;
}

// Page 1 of the layout printed over one empty record, so the master data band shows too.
QPixmap previewOf(const Layout& layout, int width)
{
    // Declared before the report, which keeps a bare pointer to it, so the dataset is still alive
    // while the pages are prepared.
    dataset::MemoryDataSet data;
    data.addFieldDef(QStringLiteral("PREVIEW_ROW"), dataset::FieldType::Integer);
    data.createDataSet();
    data.append();
    data.post();
    Report report(layout);
    report.setDataSet(&data);
    const PreparedReport prepared = report.prepare();
    const QSizeF page(layout.page.pageWidth(), layout.page.pageHeight());
    // The width sets the scale for both directions: a page of 210 x 297 mm drawn 520 pixels wide
    // gets about 2.476 dots per mm and a height of 735 pixels.
    const double dotsPerMm = width / page.width();
    QImage image(QSize(width, qRound(page.height() * dotsPerMm)), QImage::Format_RGB32);
    // Gives the image the page's physical size, so drawing that measures in millimetres fits it:
    // 2476 dots per metre over 520 pixels is about 210 mm. It has to be set before the painter
    // opens on the image.
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    // A new QImage holds uninitialised pixels; with no prepared page the result is this blank
    // white sheet.
    image.fill(Qt::white);
    if (prepared.pageCount() > 0) {
        // The painter ends with this block, before the image is converted to a pixmap.
        QPainter painter(&image);
        prepared.paintPage(painter, 0);
    }
    return QPixmap::fromImage(image);
}

// A property kept in a member of the record `record` gives: shown through `show`, a text `parse`
// takes written into it, any other refused.
template <typename Property, typename Record, typename T, typename Show, typename Parse>
Property memberProperty(const QString& label, std::function<Record&()> record, T Record::*field, Show show, Parse parse,
                        bool isFlag = false)
{
    // The lambdas copy the function that finds the record, not a reference to the record, so they
    // still reach the right element after the vector has moved its storage. They do depend on the
    // indexes inside that function staying valid.
    return Property{label, [record, field, show] { return show(record().*field); },
                    [record, field, parse](const QString& text) {
                        const std::optional<T> value = parse(text);
                        if (value)
                            record().*field = *value;
                        // False tells propertyChanged that nothing was written and the cell must
                        // show the old value again.
                        return value.has_value();
                    },
                    isFlag};
}

QString sameText(const QString& text)
{
    return text;
}

// Wraps the text in an optional to fit the parse parameter; no text is refused, an empty one
// included.
std::optional<QString> anyText(const QString& text)
{
    return text;
}

std::optional<bool> flagFromText(const QString& text)
{
    return !text.isEmpty();
}

} // namespace

void editLayout(const QString& path, QWidget* parent)
{
    // A layout that cannot be loaded ends here with a message, before a designer is built.
    Layout layout;
    try {
        layout = loadLayout(path);
    } catch (const ReportError& e) {
        ui::MessageDlg(e.message(), ui::mtError, ui::mbOK);
        return;
    }
    ReportDesigner designer(std::move(layout), path, parent);
    ui::runModal(&designer);
}

ReportDesigner::ReportDesigner(Layout layout, QString path, QWidget* parent)
    : QDialog(parent),
      LayoutTree(new QTreeWidget(this)),
      PropertyTable(new QTableWidget(0, 2, this)),
      PreviewLabel(new QLabel(this)),
      AddBandBtn(new QPushButton(QStringLiteral("Додати смугу"), this)),
      AddObjectBtn(new QPushButton(QStringLiteral("Додати об’єкт"), this)),
      DeleteBtn(new QPushButton(QStringLiteral("Видалити"), this)),
      SaveBtn(new QPushButton(QStringLiteral("Зберегти"), this)),
      CloseBtn(new QPushButton(QStringLiteral("Закрити"), this)),
      m_layout(std::move(layout)),
      m_path(std::move(path))
{
    // Reads m_path, since the path parameter has already been moved from; the same holds for
    // layout and m_layout below.
    setWindowTitle(QStringLiteral("Дизайнер звіту — ") + QFileInfo(m_path).fileName());
    LayoutTree->setObjectName(QStringLiteral("LayoutTree"));
    LayoutTree->setHeaderLabel(QStringLiteral("Смуги та об’єкти"));
    PropertyTable->setObjectName(QStringLiteral("PropertyTable"));
    PropertyTable->setHorizontalHeaderLabels({QStringLiteral("Властивість"), QStringLiteral("Значення")});
    PropertyTable->horizontalHeader()->setStretchLastSection(true);
    PropertyTable->verticalHeader()->hide();
    PreviewLabel->setObjectName(QStringLiteral("PreviewLabel"));
    PreviewLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PreviewLabel->setWordWrap(true);
    // Push buttons in a dialog are auto-default, so Enter pressed while typing a property could
    // otherwise click one of them.
    for (QPushButton* button : {AddBandBtn, AddObjectBtn, DeleteBtn, SaveBtn, CloseBtn})
        button->setAutoDefault(false);

    auto* treeSide = new QWidget(this);
    auto* treeLayout = new QVBoxLayout(treeSide);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(LayoutTree);
    auto* treeButtons = new QHBoxLayout;
    treeButtons->addWidget(AddBandBtn);
    treeButtons->addWidget(AddObjectBtn);
    treeButtons->addWidget(DeleteBtn);
    treeLayout->addLayout(treeButtons);

    // m_previewArea is assigned before the event filter goes in, because eventFilter reads it.
    auto* preview = m_previewArea = new QScrollArea(this);
    preview->setWidget(PreviewLabel);
    // The label takes the whole viewport, which gives an error message shown in place of the page
    // a width to wrap to.
    preview->setWidgetResizable(true);
    preview->setBackgroundRole(QPalette::Dark);
    preview->viewport()->installEventFilter(this);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(treeSide);
    splitter->addWidget(PropertyTable);
    splitter->addWidget(preview);
    // The 30 extra pixels leave room for the scroll area's frame and the margin renderPreview
    // takes off; the stretch factor then hands further width to the preview.
    splitter->setSizes({200, 300, kPreviewWidth + 30});
    splitter->setStretchFactor(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CloseBtn);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addWidget(splitter, 1);
    layoutBox->addLayout(buttons);
    // As large as the screen allows; the page's picture follows the room it is given.
    QSize size(1180, 760);
    // With no primary screen the size stays 1180 x 760. An available area of 1366 x 728 allows
    // 1298 x 692, so the dialog opens at 1180 x 692.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.95);
    resize(size);

    // The item is null when nothing is current, which clears the selection to -1. While m_filling
    // is set, the caller puts the indexes right itself.
    connect(LayoutTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_filling)
            return;
        m_band = item ? item->data(0, kBandRole).toInt() : -1;
        m_object = item ? item->data(0, kObjectRole).toInt() : -1;
        fillProperties();
    });
    connect(PropertyTable, &QTableWidget::itemChanged, this, &ReportDesigner::propertyChanged);
    connect(AddBandBtn, &QPushButton::clicked, this, &ReportDesigner::addBand);
    connect(AddObjectBtn, &QPushButton::clicked, this, &ReportDesigner::addObject);
    connect(DeleteBtn, &QPushButton::clicked, this, &ReportDesigner::deleteSelected);
    connect(SaveBtn, &QPushButton::clicked, this, &ReportDesigner::save);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);

    // The tree comes first because select looks its items up there. With no bands, -1 leaves the
    // table empty and the buttons that need a band disabled.
    fillTree();
    select(m_layout.bands.empty() ? -1 : 0);
    renderPreview();
}

// Sets the indexes directly and moves the tree's current item with its signal ignored, so the
// properties are filled once, at the end.
void ReportDesigner::select(int band, int object)
{
    m_band = band;
    m_object = object;
    QTreeWidgetItem* item = nullptr;
    if (band >= 0 && band < LayoutTree->topLevelItemCount()) {
        item = LayoutTree->topLevelItem(band);
        // An object index outside the band leaves the band's own item current.
        if (object >= 0 && object < item->childCount())
            item = item->child(object);
    }
    m_filling = true;
    LayoutTree->setCurrentItem(item);
    m_filling = false;
    fillProperties();
}

// Looks the band up afresh from m_band. The pointer holds until bands are next inserted or erased,
// so callers fetch it again for each operation.
Band* ReportDesigner::selectedBand()
{
    return m_band >= 0 && m_band < int(m_layout.bands.size()) ? &m_layout.bands[size_t(m_band)] : nullptr;
}

void ReportDesigner::fillTree()
{
    // Clearing the tree changes its current item, which would overwrite m_band and m_object. They
    // are left alone here and may be out of date after an insertion or removal, so callers follow
    // with select.
    m_filling = true;
    LayoutTree->clear();
    for (size_t b = 0; b < m_layout.bands.size(); ++b) {
        const Band& band = m_layout.bands[b];
        auto* bandItem = new QTreeWidgetItem(LayoutTree, {bandCaption(band)});
        bandItem->setData(0, kBandRole, int(b));
        bandItem->setData(0, kObjectRole, -1);
        for (size_t o = 0; o < band.objects.size(); ++o) {
            auto* objectItem = new QTreeWidgetItem(bandItem, {objectCaption(band.objects[o])});
            objectItem->setData(0, kBandRole, int(b));
            objectItem->setData(0, kObjectRole, int(o));
        }
    }
    LayoutTree->expandAll();
    m_filling = false;
}

std::vector<ReportDesigner::Property> ReportDesigner::bandProperties(int b)
{
    // Spelled out as std::function because memberProperty deduces the record type from it, which
    // it cannot do from a bare lambda. The index is copied, so the rows must be rebuilt when bands
    // shift.
    const std::function<Band&()> band = [this, b]() -> Band& { return m_layout.bands[size_t(b)]; };
    auto text = [band](const QString& label, QString Band::*field) {
        return memberProperty<Property>(label, band, field, sameText, anyText);
    };
    // The kind is typed by its name, with outer spaces ignored; when the lookup gives no value the
    // edit is refused and the band keeps its kind.
    return {
        text(QStringLiteral("Назва"), &Band::name),
        memberProperty<Property>(QStringLiteral("Вид"), band, &Band::kind, bandKindName,
                                 [](const QString& value) { return bandKindFromName(value.trimmed()); }),
        memberProperty<Property>(QStringLiteral("Висота, мм"), band, &Band::height, number, lengthFromText),
        text(QStringLiteral("Умова"), &Band::condition),
        text(QStringLiteral("Група"), &Band::group),
        text(QStringLiteral("Дочірня смуга"), &Band::child),
        memberProperty<Property>(QStringLiteral("Розтягується"), band, &Band::stretch, flagText, flagFromText, true),
    };
}

std::vector<ReportDesigner::Property> ReportDesigner::objectProperties(int b, int o)
{
    const std::function<ReportObject&()> object = [this, b, o]() -> ReportObject& {
        return m_layout.bands[size_t(b)].objects[size_t(o)];
    };
    auto text = [object](const QString& label, QString ReportObject::*field) {
        return memberProperty<Property>(label, object, field, sameText, anyText);
    };
    auto flag = [object](const QString& label, bool ReportObject::*field) {
        return memberProperty<Property>(label, object, field, flagText, flagFromText, true);
    };
    // A length of the object's rectangle.
    auto length = [object](const QString& label, std::function<double(const QRectF&)> get,
                           std::function<void(QRectF&, double)> set) {
        // The rectangle's edges are not plain members, so they go through a getter and a setter
        // instead of memberProperty; parsing and refusal work the same way.
        return Property{label, [object, get] { return number(get(object().rect)); },
                        [object, set](const QString& value) {
                            const auto length = lengthFromText(value);
                            if (length)
                                set(object().rect, *length);
                            return length.has_value();
                        }};
    };
    // Left and top move the rectangle and keep its size, while width and height keep its corner.
    // An object from 10 to 50 mm whose left becomes 20 then runs from 20 to 60.
    std::vector<Property> properties{
        text(QStringLiteral("Назва"), &ReportObject::name),
        memberProperty<Property>(QStringLiteral("Вид"), object, &ReportObject::kind, objectKindName,
                                 [](const QString& value) { return objectKindFromName(value.trimmed()); }),
        length(QStringLiteral("Ліворуч, мм"), &QRectF::left, &QRectF::moveLeft),
        length(QStringLiteral("Зверху, мм"), &QRectF::top, &QRectF::moveTop),
        length(QStringLiteral("Ширина, мм"), &QRectF::width, &QRectF::setWidth),
        length(QStringLiteral("Висота, мм"), &QRectF::height, &QRectF::setHeight),
        text(QStringLiteral("Текст"), &ReportObject::text),
        text(QStringLiteral("Шрифт"), &ReportObject::fontFamily),
        memberProperty<Property>(QStringLiteral("Розмір шрифту"), object, &ReportObject::fontSize, number,
                                 [](const QString& value) {
                                     const auto size = lengthFromText(value);
                                     // A size below 1 is refused: 0.5 is a valid length but leaves
                                     // the font as it was.
                                     return size && *size >= 1 ? size : std::nullopt;
                                 }),
        flag(QStringLiteral("Жирний"), &ReportObject::bold),
        flag(QStringLiteral("Курсив"), &ReportObject::italic),
        memberProperty<Property>(QStringLiteral("Вирівнювання"), object, &ReportObject::alignment, alignmentText,
                                 alignmentFromText),
        flag(QStringLiteral("Перенесення слів"), &ReportObject::wordWrap),
        memberProperty<Property>(QStringLiteral("Рамка (ltrb)"), object, &ReportObject::frame, frameText,
                                 [](const QString& value) { return frameFromText(value.trimmed()); }),
        text(QStringLiteral("Формат"), &ReportObject::displayFormat),
        text(QStringLiteral("Виділення"), &ReportObject::highlight),
    };
    // The row set depends on the kind at the moment of building, which is why a change of kind
    // needs the table refilled.
    if (object().kind == ObjectKind::Picture)
        properties.push_back(text(QStringLiteral("Малюнок"), &ReportObject::imagePath));
    return properties;
}

void ReportDesigner::fillProperties()
{
    m_filling = true;
    const bool onBand = selectedBand() != nullptr;
    // The object index is checked against the band as it is now; an index that no longer fits
    // shows the band's properties instead.
    const bool onObject = onBand && m_object >= 0 && m_object < int(selectedBand()->objects.size());
    // A table row and its entry in m_properties share one index, which propertyChanged relies on,
    // so the two are replaced together with m_filling set.
    m_properties = onObject ? objectProperties(m_band, m_object) : onBand ? bandProperties(m_band) : std::vector<Property>{};
    PropertyTable->setRowCount(int(m_properties.size()));
    for (int row = 0; row < int(m_properties.size()); ++row) {
        const Property& property = m_properties[size_t(row)];
        auto* label = new QTableWidgetItem(property.label);
        label->setFlags(Qt::ItemIsEnabled);
        PropertyTable->setItem(row, 0, label);
        auto* value = new QTableWidgetItem;
        if (property.isFlag) {
            // Without the editable flag the cell offers its check box alone, so no text can be
            // typed into a flag.
            value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            value->setCheckState(property.read().isEmpty() ? Qt::Unchecked : Qt::Checked);
        } else {
            value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            value->setText(property.read());
        }
        // The table owns the item and deletes the one it replaces, so a refill destroys the cells
        // shown before.
        PropertyTable->setItem(row, 1, value);
    }
    AddObjectBtn->setEnabled(onBand);
    DeleteBtn->setEnabled(onBand);
    m_filling = false;
}

void ReportDesigner::propertyChanged(QTableWidgetItem* cell)
{
    // Skips cells being filled by the code, the label column and rows without a property.
    if (m_filling || cell->column() != 1 || cell->row() >= int(m_properties.size()))
        return;
    const Property& property = m_properties[size_t(cell->row())];
    const QString value = property.isFlag ? flagText(cell->checkState() == Qt::Checked) : cell->text();
    // Closing an editor without a change does not mark the layout as modified.
    if (value == property.read())
        return;
    if (!property.write(value)) {
        // A refused text such as "abc" for a height is replaced by the stored value; the flag
        // keeps that correction from being handled as another edit.
        m_filling = true;
        cell->setText(property.read());
        m_filling = false;
        return;
    }
    m_modified = true;
    // The caption is changed in place, since a new name, kind or text may alter it; rebuilding the
    // tree would disturb the selection in the middle of an edit.
    if (QTreeWidgetItem* item = LayoutTree->currentItem()) {
        const Band& band = m_layout.bands[size_t(m_band)];
        item->setText(0, m_object >= 0 ? objectCaption(band.objects[size_t(m_object)]) : bandCaption(band));
    }
    // Another kind of object brings or takes its own rows; the table is refilled once this cell is done with.
    if (m_object >= 0 && property.label == QStringLiteral("Вид"))
        QMetaObject::invokeMethod(this, &ReportDesigner::fillProperties, Qt::QueuedConnection);
    renderPreview();
}

void ReportDesigner::renderPreview()
{
    try {
        // The width follows the viewport within the two limits: a viewport of 400 pixels gives
        // 396, one of 900 gives 520, one of 100 gives 200.
        const int room = m_previewArea->viewport()->width() - 4;
        PreviewLabel->setPixmap(previewOf(m_layout, std::clamp(room, kNarrowestPreview, kPreviewWidth)));
    } catch (const ReportError& e) {
        // A faulty expression, which can come up while a layout is being edited, shows its message
        // where the page was, and editing goes on.
        PreviewLabel->setPixmap(QPixmap());
        PreviewLabel->setText(e.message());
    }
}

bool ReportDesigner::save()
{
    try {
        saveLayout(m_layout, m_path);
    } catch (const ReportError& e) {
        // On failure m_modified stays set, and the false result lets reject keep the dialog open.
        ui::MessageDlg(e.message(), ui::mtError, ui::mbOK);
        return false;
    }
    m_modified = false;
    return true;
}

bool ReportDesigner::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport gets its real size after construction, so this also redraws the first picture
    // made in the constructor. The event is passed on, leaving its normal handling in place.
    if (watched == m_previewArea->viewport() && event->type() == QEvent::Resize)
        renderPreview();
    return QDialog::eventFilter(watched, event);
}

// The Close button, Escape and the window's own close button come through here, so each of them
// asks about unsaved changes.
void ReportDesigner::reject()
{
    if (m_modified) {
        const int answer = ui::MessageDlg(QStringLiteral("Зберегти зміни макета «%1»?").arg(QFileInfo(m_path).fileName()),
                                          ui::mtConfirmation, ui::mbYesNoCancel);
        // Cancel keeps the dialog open, and so does Yes when saving fails; No goes on and drops
        // the changes.
        if (answer == ui::mrCancel || (answer == ui::mrYes && !save()))
            return;
    }
    QDialog::reject();
}

void ReportDesigner::addBand()
{
    Band band;
    band.name = QStringLiteral("Band%1").arg(m_layout.bands.size() + 1);
    band.height = 10;
    // The new band goes right after the selected one, also when one of its objects is selected:
    // with band 1 current it becomes band 2. With no selection it goes to the end.
    const int at = selectedBand() ? m_band + 1 : int(m_layout.bands.size());
    m_layout.bands.insert(m_layout.bands.begin() + at, std::move(band));
    m_modified = true;
    // Later bands have shifted by one, so the indexes stored in the tree items are renewed before
    // the new band is selected.
    fillTree();
    select(at);
    renderPreview();
}

void ReportDesigner::addObject()
{
    Band* band = selectedBand();
    if (!band)
        return;
    ReportObject object;
    object.name = QStringLiteral("Text%1").arg(band->objects.size() + 1);
    object.rect = QRectF(0, 0, 40, 5);
    object.text = QStringLiteral("Текст");
    // This may move the band's objects in memory, but the band itself stays put, so the pointer
    // can still be used for the new object's index.
    band->objects.push_back(std::move(object));
    m_modified = true;
    const int at = int(band->objects.size()) - 1;
    fillTree();
    select(m_band, at);
    renderPreview();
}

void ReportDesigner::deleteSelected()
{
    Band* band = selectedBand();
    if (!band)
        return;
    // A selected object is removed alone and its band becomes current; otherwise the band goes,
    // together with its objects.
    if (m_object >= 0 && m_object < int(band->objects.size())) {
        band->objects.erase(band->objects.begin() + m_object);
        m_modified = true;
        fillTree();
        select(m_band);
    } else {
        m_layout.bands.erase(m_layout.bands.begin() + m_band);
        m_modified = true;
        fillTree();
        // The band that slid into the gap becomes current, or the new last one: of three bands,
        // deleting index 0 selects 0 and deleting index 2 selects 1.
        select(m_layout.bands.empty() ? -1 : std::min(m_band, int(m_layout.bands.size()) - 1));
    }
    renderPreview();
}

} // namespace report
