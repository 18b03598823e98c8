#pragma once

#include "platform/report/layout.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

// Opens the layout file in the designer, modal; a file that cannot be read as a layout is told
// with the engine's message instead.
void editLayout(const QString& path, QWidget* parent);

// A layout on screen: its bands and their objects as a tree, the properties of the one selected
// as a table whose cells are edited in place, and page 1 as the layout prints it over an empty
// record. It saves into the file it was opened from.
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    ReportDesigner(Layout layout, QString path, QWidget* parent = nullptr);

    const Layout& layout() const { return m_layout; }
    bool isModified() const { return m_modified; }
    // Selects band `band` or, with `object` >= 0, its object.
    void select(int band, int object = -1);
    // Shows the message of a file that cannot be written; true when saved.
    bool save();
    void addBand();
    void addObject();
    void deleteSelected();
    // Closing with changes not saved asks whether to save them.
    void reject() override;

    QTreeWidget* LayoutTree;
    QTableWidget* PropertyTable;
    QLabel* PreviewLabel;
    QPushButton* AddBandBtn;
    QPushButton* AddObjectBtn;
    QPushButton* DeleteBtn;
    QPushButton* SaveBtn;
    QPushButton* CloseBtn;

protected:
    // The page's picture follows its pane's width.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One row of the property table: its text read from the layout and written back; a text the
    // property cannot take leaves it as it was.
    struct Property {
        QString label;
        std::function<QString()> read;
        std::function<bool(const QString&)> write;
        bool isFlag = false;
    };

    void fillTree();
    void fillProperties();
    void propertyChanged(QTableWidgetItem* cell);
    void renderPreview();
    std::vector<Property> bandProperties(int band);
    std::vector<Property> objectProperties(int band, int object);
    Band* selectedBand();

    Layout m_layout;
    QString m_path;
    QScrollArea* m_previewArea = nullptr;
    int m_band = -1;
    int m_object = -1;
    bool m_modified = false;
    bool m_filling = false;
    std::vector<Property> m_properties;
};

} // namespace report
