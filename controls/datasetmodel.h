#pragma once

#include "data/dataset.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace Kovri {

class DatasetModel;

// One column of a data-aware grid: which field it shows and how.
struct DbGridColumn
{
    enum class Kind
    {
        Auto,        // by the field's type: numbers, Yes/No as a check mark, pictures, text
        Text,        // the value as text (dates as dd.MM.yyyy)
        Number,      // right-aligned, `decimals` places when set
        Check,       // Yes/No as a check mark
        ImageIndex,  // picture `images[value]`, such as a rating 0..5
        BlobPicture, // picture decoded from the field's bytes when shown
    };

    DbGridColumn() = default;
    DbGridColumn(const QString &fieldName, const QString &titleText = QString(), int widthPx = 0)
        : field(fieldName), title(titleText), width(widthPx)
    {
    }

    QString field;
    // "Жесткость|min": the upper caption, shared by neighbouring columns, and
    // the column's own caption under it. Without "|" a one-level title.
    QString title;
    int width = 0; // pixels; 0 keeps the grid's default
    bool visible = true;
    bool readOnly = false;
    bool sortable = true;    // a click on the title sorts the rows by this column
    Qt::Alignment alignment; // empty: by kind (numbers right, marks and pictures centred)
    Kind kind = Kind::Auto;
    int decimals = -1;    // Number: fixed decimals; -1 shows the value as it is
    QList<QImage> images; // ImageIndex: the picture for each value from 0 on
    QColor background;    // invalid: the grid's own colours
    QColor foreground;
    // The text shown in place of the value's where its reading depends on the
    // rest of the row (a calendar date that means day and month only); an
    // edit still starts from the value as stored.
    std::function<QString(const DatasetModel &model, int row)> shownText;

    // Chained setters, for column lists written as one expression.
    DbGridColumn &hidden()
    {
        visible = false;
        return *this;
    }
    DbGridColumn &readOnlyColumn()
    {
        readOnly = true;
        return *this;
    }
    DbGridColumn &unsortable()
    {
        sortable = false;
        return *this;
    }
    DbGridColumn &number(int places = -1)
    {
        kind = Kind::Number;
        decimals = places;
        return *this;
    }
    DbGridColumn &check()
    {
        kind = Kind::Check;
        return *this;
    }
    DbGridColumn &imageList(const QList<QImage> &list)
    {
        kind = Kind::ImageIndex;
        images = list;
        return *this;
    }
    DbGridColumn &picture()
    {
        kind = Kind::BlobPicture;
        return *this;
    }
    DbGridColumn &aligned(Qt::Alignment a)
    {
        alignment = a;
        return *this;
    }

    QString upperTitle() const;
    QString lowerTitle() const;
};

// A table model over a Dataset: one row per visible record, one column per
// DbGridColumn. It reads the dataset's prepared values and asks the file for
// nothing while painting, except for the bytes of a picture column, which are
// read and decoded when the cell is shown (the current row's pictures are
// kept until it changes). While the dataset appends a record, the new record
// shows as an extra last row.
//
// Edits (setData) go straight to the file: the dataset moves to the row,
// edits, takes the value and posts. A refused edit is cancelled and its
// message goes to the error handler, so nothing is lost silently.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role
    {
        FieldRole = Qt::UserRole + 1, // header and cells: the column's field name
        UpperTitleRole,               // header: the shared upper caption, empty for one level
        KindRole,                     // cells: the column's resolved DbGridColumn::Kind
        LookupKeyRole,                // cells of a lookup column: the key behind the text
    };

    using ErrorHandler = std::function<void(const QString &message)>;
    // Called for each cell with the column's colours in `background` and
    // `text` (invalid when the column has none); may change either. `row` is
    // the 0-based row of the grid.
    using CellColourRule =
        std::function<void(int row, const QString &field, QColor &background, QColor &text)>;

    explicit DatasetModel(QObject *parent = nullptr);

    void setDataset(Dataset *dataset);
    Dataset *dataset() const { return m_dataset; }

    void setColumns(std::vector<DbGridColumn> columns);
    const std::vector<DbGridColumn> &columns() const { return m_columns; }
    const DbGridColumn &columnAt(int column) const { return m_columns[size_t(column)]; }
    int columnOf(const QString &field) const; // -1 when no column shows it
    QString fieldAt(int column) const;
    // How the column's cells align their text: its own choice, else by kind.
    Qt::Alignment alignmentOf(int column) const;
    // The dataset's lookup behind a lookup column (for editing by a list),
    // nullptr for other columns.
    const Dataset::Field *lookupField(int column) const;

    void setColumnColours(const QString &field, const QColor &background, const QColor &text);
    void setColumnReadOnly(const QString &field, bool readOnly);
    void setColumnVisible(const QString &field, bool visible); // kept for the view
    void setCellColourRule(CellColourRule rule);
    // The default shows the program's error box.
    void setErrorHandler(ErrorHandler handler);
    void reportError(const QString &message) const;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // The row that stands for the record being appended, or -1.
    int insertRow() const { return m_inserting ? m_rows - 1 : -1; }
    bool isInsertRow(int row) const { return m_inserting && row == m_rows - 1; }

    // The value of `field` in grid row `row`: the edit buffer on the row being
    // edited or appended, else the stored value.
    QVariant valueAt(int row, const QString &field) const;
    // Whether that value is empty. For pictures and long texts the answer is
    // kept per row, so that a colour rule asks the file once per row at most.
    bool isNullAt(int row, const QString &field) const;
    QString displayText(int row, int column) const;
    QImage pictureAt(int row, int column) const;

    // A value as a key that 5, 5.0 and "5" share, for lookups and filters.
    static QString keyText(const QVariant &value);
    // A stored value as the grid writes it, in the user's number format:
    // cards and labels beside a grid use it so both read alike.
    static QString valueText(const QVariant &value, int decimals = -1);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    struct Resolved
    {
        int fieldIndex = -1;
        DbGridColumn::Kind kind = DbGridColumn::Kind::Text;
        bool lookup = false;
        bool lazy = false;
    };

    void reset();
    void refresh(); // between the begin and end of a reset
    void resolveColumns();
    void rowChanged(int index);
    void stateChanged();
    void forgetRow(int row);
    QVariant cellValue(int row, int column) const;
    QString textOf(const QVariant &value, int column) const;
    bool editable(int column) const;
    bool write(int row, const QString &field, const QVariant &value);
    QVariant parsed(const QVariant &value, int column, bool *ok) const;

    QPointer<Dataset> m_dataset;
    std::vector<DbGridColumn> m_columns;
    // Colours set by field, kept for columns that a later setColumns makes.
    QHash<QString, std::pair<QColor, QColor>> m_fieldColours;
    std::vector<Resolved> m_resolved;
    int m_rows = 0;
    bool m_inserting = false;
    bool m_readOnly = false;
    CellColourRule m_colourRule;
    ErrorHandler m_errorHandler;

    // per-row answers for lazy fields: (row, field index) -> empty
    // the current row's decoded pictures: column -> picture
    mutable int m_pictureRow = -1;
    mutable QHash<int, QImage> m_pictures;
};

} // namespace Kovri
