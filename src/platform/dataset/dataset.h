#pragma once

#include "platform/dataset/bookmark.h"
#include "platform/dataset/field.h"
#include "platform/dataset/locateoptions.h"
#include "platform/db/packedrow.h"
#include "platform/db/value.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace dataset {

// Rows with named, typed fields and a current record, as the program's windows and routines
// walk them. Subclasses supply the rows: QueryDataSet from the database in chunks, MemoryDataSet
// from its own edits and files.
//
// Cursor as the toolkit keeps it: after first() bof() is true; next() on the last record leaves
// it current and sets eof(); an empty dataset is at bof() and eof() at once.
//
// Handlers (BeforeOpen, AfterOpen, AfterScroll, BeforePost, AfterPost) are plain functions the
// owner sets and may swap; AfterScroll runs after every move (opening, first/next/..., locate,
// a bookmark, an insert or delete) unless suspended. The signals tell views what changed; while
// controls are disabled they are held back and summed up by enableControls().
class DataSet : public QObject {
    Q_OBJECT
public:
    using Event = std::function<void(DataSet&)>;
    enum class State { Inactive, Browse, Edit, Insert };

    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    void open();
    // Drops the rows (and any unposted edit); the fields stay.
    void close();
    void setActive(bool active);
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    int fieldCount() const { return int(m_fields.size()); }
    Field& field(int index) const { return *m_fields.at(size_t(index)); }
    // Names compare regardless of case, as the toolkit does.
    Field* findField(const QString& name) const;
    // Throws DataSetError naming the field and the dataset.
    Field& fieldByName(const QString& name) const;

    void first();
    void last();
    void next() { moveBy(1); }
    void prior() { moveBy(-1); }
    // Returns how many records the cursor actually moved (negative backwards).
    int moveBy(int distance);
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty() const { return m_records.empty(); }
    // The current row, 0-based; -1 when closed or empty.
    int currentRow() const { return m_current; }
    // Moves to a row (clamped to the rows there are), fetching up to it when needed.
    void setCurrentRow(int row);
    // The toolkit's 1-based record number; 0 when there is no current record.
    int recNo() const { return m_current + 1; }
    // Every record: what is not fetched yet is fetched first.
    int recordCount();
    // The rows held now (a query may have more to fetch).
    int bufferedRowCount() const { return int(m_records.size()); }
    virtual bool canFetchMore() const { return false; }
    // A view tells how many rows it shows at once (0: not known); a dataset that fetches its rows
    // in chunks makes its first one no longer than that needs.
    virtual void setRowsShown(int rows) { (void)rows; }
    // The next chunk of rows, when there is one.
    void fetchMore();
    // Every row, those before the first held included.
    void fetchAll();
    // A dataset opened on a record far into its rows holds none before it until they are asked
    // for: a move back past the first held row, first(), a locate, or a view shown at its top.
    virtual bool canFetchBefore() const { return false; }
    // The rows before the first held, all at once; the cursor stays on its record.
    void fetchBefore();

    Bookmark getBookmark() const { return bookmarkAt(m_current); }
    Bookmark bookmarkAt(int row) const;
    bool bookmarkValid(const Bookmark& bookmark) const;
    // Throws DataSetError when the record is gone or belongs to an earlier opening.
    void gotoBookmark(const Bookmark& bookmark);

    // The first record from the start whose fields ("A;B") equal the values; it becomes current
    // and true is returned. Otherwise the cursor stays and false is returned. Values are converted
    // to the fields' types; the options apply to text fields.
    bool locate(const QString& fieldNames, const std::vector<db::Value>& values, LocateOptions options = {});
    bool locate(const QString& fieldName, const db::Value& value, LocateOptions options = {});

    // A value of any held row, as views read them; NULL outside the rows.
    virtual db::Value value(int row, int fieldIndex) const;
    // Writes the current record's field; only editable datasets in edit or insert mode allow it.
    virtual void setFieldValue(int fieldIndex, const db::Value& value);

    const Event& beforeOpen() const { return m_beforeOpen; }
    void setBeforeOpen(Event handler) { m_beforeOpen = std::move(handler); }
    const Event& afterOpen() const { return m_afterOpen; }
    void setAfterOpen(Event handler) { m_afterOpen = std::move(handler); }
    const Event& afterScroll() const { return m_afterScroll; }
    void setAfterScroll(Event handler) { m_afterScroll = std::move(handler); }
    const Event& beforePost() const { return m_beforePost; }
    void setBeforePost(Event handler) { m_beforePost = std::move(handler); }
    const Event& afterPost() const { return m_afterPost; }
    void setAfterPost(Event handler) { m_afterPost = std::move(handler); }

    // AfterScroll is not run while suspended (calls nest). The last resume with fireOnce runs it
    // once, when there is a handler, whether or not the dataset is open.
    void suspendAfterScroll() { ++m_afterScrollSuspended; }
    void resumeAfterScroll(bool fireOnce);
    bool isAfterScrollSuspended() const { return m_afterScrollSuspended > 0; }

    // Views are not told of changes while controls are disabled (calls nest); the last enable
    // tells them once: rows appended meanwhile, or a reset when anything else changed.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_controlsDisabled > 0; }

signals:
    // Everything may differ: fields, rows, their order.
    void dataReset();
    // Rows appended at the end are announced once they are there; rows inserted before others
    // and rows removed are announced before they change.
    void rowsAboutToBeInserted(int first, int count);
    void rowsInserted(int first, int count);
    void rowsAboutToBeRemoved(int first, int count);
    void rowsRemoved(int first, int count);
    void rowChanged(int row);
    void currentRowChanged(int row);

protected:
    struct Record {
        std::uint64_t id = 0;
        db::PackedRow values;
    };

    // Fills the fields and the first rows; the base has run BeforeOpen and fires the rest.
    virtual void doOpen() = 0;
    virtual void doClose() {}
    // Appends the next rows through appendRows(); false when there were none.
    virtual bool fetchChunk() { return false; }
    // Puts the rows before the first held in front of it through prependRows().
    virtual void fetchHead() {}
    // Runs before the cursor moves: an editable dataset posts its pending edit.
    virtual void checkBrowseMode() {}

    QString describedName() const;
    void requireActive() const;
    void setState(State state) { m_state = state; }
    void fire(const Event& handler);
    void fireAfterScroll();

    // Keeps the Field objects (and what was set on them) when the definitions are the same.
    void setFieldDefs(const std::vector<FieldDef>& defs);
    std::vector<FieldDef> fieldDefsOfFields() const;

    const std::vector<Record>& records() const { return m_records; }
    void appendRows(std::vector<std::vector<db::Value>> rows);
    void appendRows(std::vector<db::PackedRow> rows);
    void prependRows(std::vector<db::PackedRow> rows);
    void insertRow(int row, std::vector<db::Value> values);
    void removeRow(int row);
    void setRowValues(int row, std::vector<db::Value> values);
    // Moves one row to another place (an index re-sorted it); the cursor follows it when current.
    void moveRow(int from, int to);
    void replaceRows(std::vector<std::vector<db::Value>> rows);
    void placeCursor(int row, bool bof, bool eof);
    // Tells views a row shows other values (an edit not yet posted).
    void notifyRowChanged(int row);

private:
    int rowOfRecord(std::uint64_t id) const;
    std::uint64_t nextRecordId() { return m_nextRecordId++; }
    bool fetchUntil(int row);
    void notifyReset();
    // Inserting returns whether views were told ahead, so the same ones hear of the end.
    bool announceInsert(int first, int count);
    void notifyInserted(int first, int count, bool announced);
    bool announceRemove(int first, int count);
    void notifyRemoved(int first, int count, bool announced);
    void notifyCurrent();

    State m_state = State::Inactive;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<Record> m_records;
    std::uint64_t m_opening = 0;
    std::uint64_t m_nextRecordId = 0;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;

    Event m_beforeOpen;
    Event m_afterOpen;
    Event m_afterScroll;
    Event m_beforePost;
    Event m_afterPost;
    int m_afterScrollSuspended = 0;

    bool m_loading = false; // doOpen() runs: views hear of the opening as a whole
    int m_controlsDisabled = 0;
    struct Held {
        bool reset = false;
        int rowCount = 0;
        int current = -1;
    } m_held;
};

} // namespace dataset
