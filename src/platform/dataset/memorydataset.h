#pragma once

#include "platform/dataset/aggregate.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/recordindex.h"

#include <optional>

namespace dataset {

// A dataset that lives in memory: the working copy of a document, the diary, the export layout.
// Field definitions are given by hand or copied from another dataset; createDataSet() (or
// open()) makes it empty with them. Records are edited in place (edit, insert or append, then
// post or cancel; moving the cursor posts a pending edit). An active index keeps the records in
// its order and, when unique, refuses a second record with the same key. SUM aggregates follow
// every post and delete. saveToFile/loadFromFile keep it in a file of our own (datasetfile.h).
class MemoryDataSet : public DataSet {
    Q_OBJECT
public:
    explicit MemoryDataSet(QObject* parent = nullptr);
    ~MemoryDataSet() override;

    // Definitions change only while the dataset is closed.
    void addFieldDef(const FieldDef& def);
    void addFieldDef(const QString& name, FieldType type, int size = 0, bool required = false);
    void clearFieldDefs();
    // The definitions of the source's fields: names, types, sizes, required flags.
    void copyFieldDefs(const DataSet& source);
    const std::vector<FieldDef>& fieldDefs() const { return m_defs; }

    // Closes and opens empty.
    void createDataSet();
    void emptyDataSet();

    // One active index at a time; fields as "A;B". Existing records are re-sorted; a unique index
    // over records that repeat a key is refused.
    void setIndex(const QString& name, const QString& fieldNames, bool unique = true);
    void clearIndex();
    QString indexName() const { return m_index ? m_index->name() : QString(); }

    // Adds or replaces the aggregate of that name; the field must be a numeric field defined.
    Aggregate& setAggregate(const QString& name, const QString& expression);
    // Throws DataSetError for a name not defined.
    const Aggregate& aggregate(const QString& name) const;
    Aggregate& aggregate(const QString& name);

    // Editing a record. edit() of an empty dataset inserts, as the toolkit does.
    void edit();
    void insert();
    void append();
    // Runs BeforePost, checks required fields and the unique index (DataSetError, the edit stays
    // pending), stores the record in its index place, updates the aggregates, runs AfterPost.
    void post();
    void cancel();
    void deleteRecord();

    // The dataset must be open; a pending edit is posted first.
    void saveToFile(const QString& path);
    // The file's field definitions replace the dataset's; the index and aggregates stay and are
    // applied to the loaded records. Throws DataSetError, leaving the dataset as it was, for a
    // file that cannot be read or whose records the unique index refuses.
    void loadFromFile(const QString& path);
    // Replaces the records by these, each a value per field in the fields' order, at once: sorted
    // by the active index, which when unique refuses a repeated key (DataSetError, the dataset as
    // it was). The dataset opens on the first.
    void loadRecords(std::vector<std::vector<db::Value>> rows);

    db::Value value(int row, int fieldIndex) const override;
    void setFieldValue(int fieldIndex, const db::Value& value) override;

protected:
    void doOpen() override;
    void doClose() override;
    void checkBrowseMode() override;

private:
    void requireClosed(const char* what) const;
    void startEditing(State state);
    void finishEditing();
    void assignAutoIncrements(std::vector<db::Value>& values);
    void checkRequired(const std::vector<db::Value>& values) const;
    void checkUnique(const std::vector<db::Value>& values, int exceptRow) const;
    int indexPlace(const std::vector<db::Value>& values, int exceptRow) const;
    static int otherRow(int n, int exceptRow);
    void sortByIndex(std::vector<std::vector<db::Value>>& rows, const RecordIndex& index) const;
    // Reopens on these records, sorted already; auto-increment values go on above the highest.
    void openWithRecords(std::vector<std::vector<db::Value>> rows, std::int64_t nextAutoInc);
    // Marks the sums for recomputing at their next read.
    void recomputeAggregates();
    void refreshAggregates() const;
    void recompute(Aggregate& aggregate) const;

    std::vector<FieldDef> m_defs;
    std::vector<db::Value> m_buffer;
    std::optional<RecordIndex> m_index;
    std::vector<std::unique_ptr<Aggregate>> m_aggregates;
    mutable bool m_aggregatesStale = false;
    std::int64_t m_nextAutoInc = 1;
    std::vector<std::vector<db::Value>> m_rowsToLoad;
};

} // namespace dataset
