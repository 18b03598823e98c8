#pragma once

#include "platform/ui/datacombobox.h"

#include <QPointer>

namespace dataset {
class DataSetModel;
} // namespace dataset

namespace ui {

// The data-aware lookup combo box: its field holds a key of a list dataset (the list source's),
// and it shows the list row of that key. The drop-down shows the list fields ("A;B"), the box the
// first of them. Choosing a row, from the drop-down, with the arrows or by typing the start of
// its first list field (type-ahead; Backspace and Esc start the search again), writes the row's
// key into the field and moves the list's cursor to that row. A key the list lacks shows as
// nothing.
class DBLookupComboBox : public DataComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    void showPopup() override;

    void setListSource(dataset::DataSource* source);
    dataset::DataSource* listSource() const { return m_listSource; }
    void setKeyField(const QString& name);
    const QString& keyField() const { return m_keyField; }
    // Field names separated by ";".
    void setListField(const QString& names);
    const QString& listField() const { return m_listFields; }
    void setDropDownRows(int rows) { setMaxVisibleItems(rows); }
    void setDropDownWidth(int width);

    // The list's row holding the key (rows not fetched yet are fetched); -1 when there is none.
    int rowOfKey(const db::Value& key) const;
    // Writes the key of the list's row into the field and moves the list's cursor to it.
    void choose(int row);
    // The type-ahead text gathered so far.
    const QString& searchText() const { return m_search; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void rebuildList();
    void showField();
    dataset::DataSet* listDataSet() const;
    bool typeAhead(const QString& typed);

    QPointer<dataset::DataSource> m_listSource;
    QPointer<dataset::DataSet> m_listConnected;
    QObject* m_models = nullptr;
    QAbstractItemModel* m_noList = nullptr;
    dataset::DataSetModel* m_model = nullptr;
    QString m_keyField;
    QString m_listFields;
    QString m_search;
    bool m_refreshing = false;
};

} // namespace ui
