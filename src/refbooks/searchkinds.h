#pragma once

#include "platform/db/value.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// What the advanced search knows of each list it searches: the window's caption, the columns
// offered (a fixed layout per list, the firm's columns after a document's own), the statement,
// and the settings section. Columns reach a statement only from these layouts; texts, dates and
// amounts only as parameters.
namespace refbooks {

struct SearchColumn {
    const char* caption;
    const char* column;
    bool isDate = false;
};

struct SearchKind {
    const char* listName; // the data module's list query: "SchetQuery"
    const char* caption;
    std::vector<SearchColumn> columns; // the kind's own layout
    bool firmColumns;                  // the firm's layout offered after it
    bool periodAndUser;                // date range, own firm and user conditions
    const char* amountColumn;          // empty: no amount range
    const char* keyColumn;
    const char* prefix;                // of the date, own-firm, user and total columns
    const char* baseSql;               // up to the open group of conditions
    const char* orderBy;
};

const std::vector<SearchColumn>& firmSearchLayout();
// The kind of the list of that name, or null.
const SearchKind* searchKindOf(const QString& listName);
// The captions of the first field list: the kind's own, then the firm's for a document kind.
QStringList searchFieldItems(const SearchKind& kind);
// The column of a caption: the first equal one in the kind's layout, then the firm's; none: null.
const SearchColumn* searchColumnByCaption(const SearchKind& kind, const QString& caption);

// The history of searched texts: a new text at the top, at most 14; one already there keeps its place.
QStringList pushSearchHistory(QStringList history, const QString& text);

// What the user asked for. Field choices are indexes into searchFieldItems (the first list) and
// into "---" followed by them (the other three, 0 for none).
struct SearchRequest {
    QString text; // as typed; folded to upper case for the search
    int fields[4] = {1, 0, 0, 0};
    QDate from, to;
    bool allUsers = true;
    bool amountRange = false;
    QString amountFrom, amountTo; // the edits' texts, empty for no bound
    db::Value ownFirm;
    QString user;
};

struct SearchStatement {
    QString sql;
    std::vector<std::pair<QString, db::Value>> params;
    QStringList chosenCaptions; // the captions of the columns searched, in the lists' order
    QStringList chosenColumns;
};

// The statement of a search. An empty text adds no text condition; a date column compares the
// text read as a date (a text that is no date matches nothing there); an index outside a list
// counts as that list's first item (the first list) or as none (the others).
SearchStatement buildSearchStatement(const SearchKind& kind, const SearchRequest& request);

} // namespace refbooks
