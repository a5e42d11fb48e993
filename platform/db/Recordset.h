#pragma once

// The rows of one query, with a current row, as the windows walk and write
// them. A dynaset reads its rows in full when the query opens (RecordCount is
// always complete); a row appended stays at the end until the next Requery, a
// deleted row is skipped. A forward-only recordset reads each row as the walk
// steps onto it (RecordsetType in Database.h). Writes go to the row's table through its row key with bound
// values. Several tables of a join can be edited field by field; appending and
// deleting need a query over one table.

#include "platform/db/Database.h"
#include "platform/db/EventList.h"
#include "platform/runtime/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace fq {

namespace dbdetail { struct RecordsetData; }

// EditMode values.
constexpr int dbEditNone = 0;
constexpr int dbEditInProgress = 1;
constexpr int dbEditAdd = 2;

// The action a Validate handler is told (and may cancel).
enum class DataAction : int {
    Cancel = 0,
    MoveFirst = 1,
    MovePrevious = 2,
    MoveNext = 3,
    MoveLast = 4,
    AddNew = 5,
    Update = 6,
    Delete = 7,
    Find = 8,
    Bookmark = 9,
    Close = 10,
    Unload = 11,
};

struct ValidateEvent {
    DataAction action = DataAction::Cancel;
    bool cancel = false;   // set by a handler to keep the current row (ignored for Close)
};

// Identifies a row of one recordset for as long as it is open.
struct BookmarkId {
    std::uint32_t id = 0;   // 0: no row
    bool isValid() const { return id != 0; }
    friend bool operator==(BookmarkId a, BookmarkId b) { return a.id == b.id; }
};

// One column of a recordset, bound to its current row.
class Field {
public:
    QString Name() const;           // "Table.Column" where a join shares the column name
    int Type() const;               // classic code, see FieldType
    FieldType fieldType() const { return FieldType(Type()); }
    int Size() const;
    bool AllowZeroLength() const;
    int OrdinalPosition() const;    // 0-based
    QString SourceTable() const;    // empty for a computed column
    QString SourceField() const;

    // The current row's value (the edit buffer while editing); 3021 without a
    // current row. Null reads as Null.
    Variant Value() const;
    // Only while editing (3020 otherwise). Raises 6 / 13 for a value out of the
    // field's range or type, 3163 for text longer than the field, 3315 for ""
    // where the field refuses it, 3164 for the auto-numbered key.
    void setValue(const Variant& value);
    Field& operator=(const Variant& value)
    {
        setValue(value);
        return *this;
    }

private:
    friend class Recordset;
    Field(Recordset* rs, int column) : m_rs(rs), m_column(column) {}
    Recordset* m_rs;
    int m_column;
};

class Recordset {
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // --- position ----------------------------------------------------------
    bool IsBOF() const;
    bool IsEOF() const;
    int RecordCount() const;
    void MoveFirst();               // 3021 on an empty recordset
    void MoveLast();
    void MoveNext();                // 3021 when already at EOF
    void MovePrevious();            // 3021 when already at BOF
    void Move(int rows);
    int AbsolutePosition() const;   // 0-based, -1 without a current row
    void setAbsolutePosition(int position);
    double PercentPosition() const;
    void setPercentPosition(double percent);
    BookmarkId Bookmark() const;    // 3021 without a current row
    void setBookmark(BookmarkId bookmark);
    BookmarkId LastModified() const;    // the row last appended or changed

    // Criteria in the program's dialect over this recordset's fields
    // ("Lnummer = 5", "Name Like 'A*'"); values through `?` and `params`.
    // Without a match the current row stays and NoMatch() is true.
    void FindFirst(const QString& criteria, const QList<Variant>& params = {});
    void FindLast(const QString& criteria, const QList<Variant>& params = {});
    void FindNext(const QString& criteria, const QList<Variant>& params = {});
    void FindPrevious(const QString& criteria, const QList<Variant>& params = {});
    bool NoMatch() const;

    // --- fields -------------------------------------------------------------
    int FieldCount() const;
    Field Fields(int index);                 // 3265 out of range
    Field Fields(const QString& name);       // case-insensitive; 3265 when unknown
    Field operator[](int index) { return Fields(index); }
    Field operator[](const QString& name) { return Fields(name); }
    Field operator[](const char* name) { return Fields(QString::fromUtf8(name)); }
    int fieldIndex(const QString& name) const;   // -1 when unknown
    QStringList fieldNames() const;

    // --- editing ------------------------------------------------------------
    bool Updatable() const;
    void Edit();                    // 3021 without a current row
    void AddNew();
    // Writes the pending edit or append (3020 without one). After a failure
    // the row stays in edit or append state.
    void Update();
    void CancelUpdate();
    void Delete();                  // 3021 without a current row
    int EditMode() const;           // dbEditNone / dbEditInProgress / dbEditAdd

    // --- the query ------------------------------------------------------------
    QString Source() const;         // the query as the program wrote it
    void Requery();
    void Close();                   // drops the rows and the file
    bool isOpen() const;

    // Client-side sort: "Feld [ASC|DESC], ..." (empty: query order).
    QString Sort() const;
    void setSort(const QString& sort);

    // --- display without moving (grids, lookup lists) --------------------------
    int rowCount() const { return RecordCount(); }
    Variant valueAt(int row, int column) const;   // 0-based; the stored value
    BookmarkId bookmarkAt(int row) const;
    int rowOf(BookmarkId bookmark) const;         // -1 when not in the recordset
    int currentRow() const { return AbsolutePosition(); }

    // --- events ---------------------------------------------------------------
    // Before the current row is left, written, deleted or the recordset closes.
    EventList<ValidateEvent&> WillChange;
    // After another row became current.
    EventList<> Moved;
    // After rows were appended, changed or deleted, or the query ran again.
    EventList<> RowsChanged;

    // For the layer's own classes.
    explicit Recordset(std::unique_ptr<dbdetail::RecordsetData> data);
    dbdetail::RecordsetData& data() const { return *m_d; }

private:
    friend class Field;
    bool confirm(DataAction action);
    void moveTo(int index, DataAction action);
    void stepForward(int rows);
    void find(const QString& criteria, const QList<Variant>& params, int start, int step);
    void requireCurrent() const;
    int fieldIndexByName(const QString& name) const;
    Variant currentValue(int column) const;
    void assign(int column, const Variant& value);

    std::unique_ptr<dbdetail::RecordsetData> m_d;
};

} // namespace fq
