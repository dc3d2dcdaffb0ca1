/*
 * Presents the records of a Dataset as a table for item views and writes edited cells straight
 * back to it. Each column names a field; on every reset the names are resolved to field indexes
 * and display kinds, and the row count is taken anew, with one more row while a record is being
 * appended. Reads go from data() through displayText() and cellValue() to the dataset. Edits go
 * from setData() through parsed() to write(), which posts or cancels at once. The dataset's
 * signals bring changes back as a model reset or as dataChanged, so the cached row count and
 * resolved columns must be refreshed inside a reset.
 */
#include "controls/datasetmodel.h"

#include "controls/messages.h"
#include "data/typednumber.h"

#include <QBrush>
#include <QDate>
#include <QLocale>

namespace Kovri {

namespace {

using Kind = DbGridColumn::Kind;

// Shared by display and parsing, so that a number shown in a cell can be typed back in the same
// form: the locale's decimal mark, but 1234567 without separators between the thousands.
QLocale gridLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// Bool is left out on purpose: callers show it as a word or turn it into 0 or 1 themselves.
bool isIntegral(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

// Splits at the first bar, so "A|B|C" gives "A" here and "B|C" in lowerTitle(). Without a bar the
// upper title is empty and the lower one is the whole title.
QString DbGridColumn::upperTitle() const
{
    const int bar = title.indexOf(QLatin1Char('|'));
    return bar < 0 ? QString() : title.left(bar);
}

QString DbGridColumn::lowerTitle() const
{
    const int bar = title.indexOf(QLatin1Char('|'));
    return bar < 0 ? title : title.mid(bar + 1);
}

DatasetModel::DatasetModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_errorHandler = [](const QString &message) { Kovri::showError(nullptr, message); };
}

// Brings values of different types to one comparable text: the integer 7, the double 7.0 and the
// string "007" all give "7", and true gives "1". Null and invalid values give an empty string.
QString DatasetModel::keyText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (isIntegral(v) || v.typeId() == QMetaType::Bool)
        return QString::number(v.toLongLong());
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // A whole double is written as an integer so that it matches integer keys; any other gets
        // 17 significant digits, enough to tell any two doubles apart.
        return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d, 'g', 17);
    }
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    const QString s = v.toString();
    bool ok = false;
    // Text that reads as a whole number is normalised through that number, which drops leading
    // zeros; other text is case-folded, so the comparison ignores case.
    const qint64 n = s.toLongLong(&ok);
    return ok ? QString::number(n) : s.toCaseFolded();
}

// Setting the same dataset again does nothing, not even a reset. Otherwise the old dataset's
// connections to this model are cut first, so that its later signals cannot reset a model that now
// shows another one.
void DatasetModel::setDataset(Dataset *dataset)
{
    if (m_dataset == dataset)
        return;
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (dataset) {
        connect(dataset, &Dataset::layoutReset, this, &DatasetModel::reset);
        connect(dataset, &Dataset::rowUpdated, this, &DatasetModel::rowChanged);
        connect(dataset, &Dataset::stateChanged, this, &DatasetModel::stateChanged);
        connect(dataset, &QObject::destroyed, this, &DatasetModel::reset);
    }
    reset();
}

// The columns are replaced and resolved within one reset, because m_resolved is indexed in
// parallel with m_columns and views may ask for cells as soon as the reset ends.
void DatasetModel::setColumns(std::vector<DbGridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    // The settings colour the columns before a page has made them (at start
    // the grids get their columns once their database is open).
    for (DbGridColumn &c : m_columns) {
        // Colours remembered for a field replace those the new column carries, even when the
        // remembered ones are invalid, which stands for no colour of its own.
        const auto it = m_fieldColours.constFind(c.field.toLower());
        if (it != m_fieldColours.constEnd()) {
            c.background = it->first;
            c.foreground = it->second;
        }
    }
    refresh();
    endResetModel();
}

// Case is ignored, and when two columns show the same field the first one is found. The setters
// that take a field name therefore act on that first column alone.
int DatasetModel::columnOf(const QString &field) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString DatasetModel::fieldAt(int column) const
{
    return column >= 0 && column < int(m_columns.size()) ? m_columns[size_t(column)].field
                                                         : QString();
}

Qt::Alignment DatasetModel::alignmentOf(int column) const
{
    if (column < 0 || column >= int(m_columns.size()))
        return Qt::AlignLeft | Qt::AlignVCenter;
    // An alignment given with the column wins; otherwise the resolved kind decides, so an Auto
    // column over a Float field is aligned right like any Number.
    if (m_columns[size_t(column)].alignment)
        return m_columns[size_t(column)].alignment;
    switch (m_resolved[size_t(column)].kind) {
    case Kind::Number:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Kind::Check:
    case Kind::ImageIndex:
    case Kind::BlobPicture:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Returns null unless the column is resolved to a lookup field of an open dataset. The pointer
// refers to the dataset's own field, so it should not be kept across a change of its layout.
const Dataset::Field *DatasetModel::lookupField(int column) const
{
    if (column < 0 || column >= int(m_columns.size()) || !m_dataset || !m_dataset->isOpen())
        return nullptr;
    const Resolved &r = m_resolved[size_t(column)];
    // The index dates from the last resolve, so it is checked again in case the dataset now has
    // fewer fields.
    if (!r.lookup || r.fieldIndex >= m_dataset->fieldCount())
        return nullptr;
    return &m_dataset->fieldAt(r.fieldIndex);
}

void DatasetModel::setColumnColours(const QString &field, const QColor &background,
                                    const QColor &text)
{
    // Stored before the column is looked for, so that a field without a column yet gets its
    // colours from setColumns() later.
    m_fieldColours.insert(field.toLower(), {background, text});
    const int c = columnOf(field);
    if (c < 0)
        return;
    m_columns[size_t(c)].background = background;
    m_columns[size_t(c)].foreground = text;
    // With no rows there is no valid index to announce, hence the check here and in the other
    // setters.
    if (m_rows > 0)
        emit dataChanged(index(0, c), index(m_rows - 1, c),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
}

void DatasetModel::setColumnReadOnly(const QString &field, bool readOnly)
{
    const int c = columnOf(field);
    if (c < 0)
        return;
    m_columns[size_t(c)].readOnly = readOnly;
    if (m_rows > 0)
        emit dataChanged(index(0, c), index(m_rows - 1, c));
}

// Records the flag without emitting a signal, so a view has to hide or show its section itself.
void DatasetModel::setColumnVisible(const QString &field, bool visible)
{
    const int c = columnOf(field);
    if (c >= 0)
        m_columns[size_t(c)].visible = visible;
}

void DatasetModel::setCellColourRule(CellColourRule rule)
{
    m_colourRule = std::move(rule);
    if (m_rows > 0 && !m_columns.empty())
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
}

void DatasetModel::setErrorHandler(ErrorHandler handler)
{
    m_errorHandler = std::move(handler);
}

void DatasetModel::reportError(const QString &message) const
{
    // An empty handler is allowed and silences the messages; the failed edit is still refused.
    if (m_errorHandler)
        m_errorHandler(message);
}

void DatasetModel::setReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    if (m_rows > 0 && !m_columns.empty())
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

void DatasetModel::reset()
{
    beginResetModel();
    refresh();
    endResetModel();
}

// Has to run between beginResetModel() and endResetModel(), since it changes the row count without
// announcing inserted or removed rows.
void DatasetModel::refresh()
{
    resolveColumns();
    const bool open = m_dataset && m_dataset->isOpen();
    m_inserting = open && m_dataset->state() == Dataset::State::Insert;
    // The record being appended is shown as an extra last row: with 10 records the model has 11
    // rows, and row 10 is the append buffer.
    m_rows = open ? m_dataset->recordCount() + (m_inserting ? 1 : 0) : 0;
    // The cache is keyed by row number, and after a reset the same number may stand for another
    // record.
    m_pictures.clear();
    m_pictureRow = -1;
}

void DatasetModel::resolveColumns()
{
    // Filled with defaults even when no dataset is open, so that m_resolved has an entry for each
    // column and can be indexed by any valid column.
    m_resolved.assign(m_columns.size(), Resolved());
    if (!m_dataset || !m_dataset->isOpen())
        return;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        Resolved &r = m_resolved[c];
        for (int i = 0; i < m_dataset->fieldCount(); ++i) {
            if (m_dataset->fieldAt(i).name.compare(m_columns[c].field, Qt::CaseInsensitive) == 0) {
                r.fieldIndex = i;
                break;
            }
        }
        r.kind = m_columns[c].kind;
        // A column whose field the dataset lacks stays in the grid: its cells read as invalid
        // values and editable() refuses it. Auto becomes Text here, so that no column of an open
        // dataset keeps the kind Auto.
        if (r.fieldIndex < 0) {
            if (r.kind == Kind::Auto)
                r.kind = Kind::Text;
            continue;
        }
        const Dataset::Field &f = m_dataset->fieldAt(r.fieldIndex);
        r.lookup = f.type == Dataset::FieldType::Lookup;
        r.lazy = f.lazy;
        // A kind set explicitly is kept whatever the field type, for instance Check over an
        // Integer field; Auto alone is derived from the type.
        if (r.kind == Kind::Auto) {
            switch (f.type) {
            case Dataset::FieldType::Integer:
            case Dataset::FieldType::Float:
                r.kind = Kind::Number;
                break;
            case Dataset::FieldType::Bool:
                r.kind = Kind::Check;
                break;
            case Dataset::FieldType::Blob:
                r.kind = Kind::BlobPicture;
                break;
            default:
                r.kind = Kind::Text;
            }
        }
    }
}

// Pictures are cached for one row at a time, so a change in any other row leaves the cache alone.
void DatasetModel::forgetRow(int row)
{
    if (row == m_pictureRow) {
        m_pictures.clear();
        m_pictureRow = -1;
    }
}

void DatasetModel::rowChanged(int row)
{
    // Without columns, columnCount() - 1 would be -1 and the index invalid.
    if (m_columns.empty())
        return;
    auto changed = [this](int r) {
        // The signal may name a row outside the model's current count; such a row is ignored.
        if (r < 0 || r >= m_rows)
            return;
        forgetRow(r);
        emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    };
    changed(row);
    if (m_inserting)
        changed(m_rows - 1); // the append buffer changes through the current row's signal
}

// Entering or leaving Insert adds or removes the extra row, which calls for a reset. Changes
// between other states, such as Browse to Edit, keep the rows and pass without one.
void DatasetModel::stateChanged()
{
    const bool inserting = m_dataset && m_dataset->state() == Dataset::State::Insert;
    if (inserting != m_inserting)
        reset();
}

// Reads a field by name, whether or not a column shows it. Rows count from 0 while recNo() counts
// from 1, hence the - 1 below. An unknown field, a closed dataset or a row out of range gives an
// invalid value.
QVariant DatasetModel::valueAt(int row, const QString &field) const
{
    Dataset *ds = m_dataset;
    if (!ds || !ds->isOpen() || row < 0 || row >= m_rows || !ds->hasField(field))
        return QVariant();
    if (isInsertRow(row))
        return ds->value(field);
    if (row >= ds->recordCount())
        return QVariant();
    // While appending, the dataset's current row reports the append buffer.
    if (ds->state() == Dataset::State::Insert && row == ds->recNo() - 1)
        return ds->rowValue(ds->storageRow(row), field);
    return ds->valueAt(row, field);
}

// The counterpart of valueAt() for a column, reading by the resolved index instead of searching
// for the name. The column must be valid, as it is not checked here; both callers' special rows
// during an append are passed on to valueAt().
QVariant DatasetModel::cellValue(int row, int column) const
{
    Dataset *ds = m_dataset;
    const Resolved &r = m_resolved[size_t(column)];
    if (!ds || !ds->isOpen() || r.fieldIndex < 0 || r.fieldIndex >= ds->fieldCount() || row < 0 ||
        row >= m_rows)
        return QVariant();
    if (isInsertRow(row) || (ds->state() == Dataset::State::Insert && row == ds->recNo() - 1))
        return valueAt(row, ds->fieldAt(r.fieldIndex).name);
    if (row >= ds->recordCount())
        return QVariant();
    return ds->valueAt(row, r.fieldIndex);
}

bool DatasetModel::isNullAt(int row, const QString &field) const
{
    Dataset *ds = m_dataset;
    if (!ds || !ds->isOpen())
        return true;
    if (isInsertRow(row))
        return valueAt(row, field).isNull();
    return ds->isNullAt(row, field);
}

// Adds one case to valueText(): a whole number in a Number column with decimals set is padded like
// a double, so 5 with two decimals reads "5,00" in a locale with a decimal comma, in line with its
// neighbours.
QString DatasetModel::textOf(const QVariant &v, int column) const
{
    const Kind kind = m_resolved[size_t(column)].kind;
    const int decimals = m_columns[size_t(column)].decimals;
    if (v.isValid() && !v.isNull() && isIntegral(v) && kind == Kind::Number && decimals > 0)
        return gridLocale().toString(v.toDouble(), 'f', decimals);
    return valueText(v, decimals);
}

QString DatasetModel::valueText(const QVariant &v, int decimals)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (isIntegral(v))
        return QString::number(v.toLongLong());
    switch (v.typeId()) {
    case QMetaType::Double:
        // Negative decimals mean no fixed count. Fifteen significant digits then hide binary
        // rounding: 0.1 + 0.2 shows as 0.3, not 0.30000000000000004.
        return decimals >= 0 ? gridLocale().toString(v.toDouble(), 'f', decimals)
                             : gridLocale().toString(v.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Да") : QStringLiteral("Нет");
    case QMetaType::QByteArray:
        return QString(); // pictures have no text
    default:
        return v.toString();
    }
}

// Kinds drawn as a mark or picture have no text. For the rest, the column's shownText callback
// replaces the field's own text entirely, and it may read other fields of the row through the
// model.
QString DatasetModel::displayText(int row, int column) const
{
    if (column < 0 || column >= int(m_columns.size()))
        return QString();
    const Kind kind = m_resolved[size_t(column)].kind;
    if (kind == Kind::Check || kind == Kind::ImageIndex || kind == Kind::BlobPicture)
        return QString();
    if (const auto &shown = m_columns[size_t(column)].shownText)
        return shown(*this, row);
    return textOf(cellValue(row, column), column);
}

// An ImageIndex column picks from the column's image list by the cell's number; a BlobPicture
// column decodes the field's bytes. Whatever cannot be shown, an index outside the list included,
// gives a null image.
QImage DatasetModel::pictureAt(int row, int column) const
{
    if (column < 0 || column >= int(m_columns.size()) || !m_dataset)
        return QImage();
    const Kind kind = m_resolved[size_t(column)].kind;
    if (kind == Kind::ImageIndex) {
        const QVariant v = cellValue(row, column);
        const QList<QImage> &images = m_columns[size_t(column)].images;
        // Checked before toInt(), which would turn a null into 0 and show the first image.
        if (v.isNull())
            return QImage();
        const int i = v.toInt();
        return i >= 0 && i < images.size() ? images[i] : QImage();
    }
    if (kind != Kind::BlobPicture)
        return QImage();
    const int current = m_dataset->recNo() - 1;
    // Decoded pictures are kept for the current record alone, and just while browsing: during an
    // edit or append the bytes may change under the same row number.
    const bool keep =
        row == current && !isInsertRow(row) && m_dataset->state() == Dataset::State::Browse;
    if (keep && m_pictureRow == current) {
        const auto hit = m_pictures.constFind(column);
        if (hit != m_pictures.constEnd())
            return *hit;
    }
    const QByteArray bytes = cellValue(row, column).toByteArray();
    const QImage picture = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
    if (keep) {
        // The first picture decoded after the current record moves empties the cache of the
        // previous one. Null images are stored too, so an empty blob is not read again on each
        // repaint.
        if (m_pictureRow != current) {
            m_pictures.clear();
            m_pictureRow = current;
        }
        m_pictures.insert(column, picture);
    }
    return picture;
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= int(m_columns.size()))
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    const DbGridColumn &c = m_columns[size_t(column)];
    const Resolved &r = m_resolved[size_t(column)];
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, column);
    case Qt::EditRole:
        if (r.kind == Kind::Check)
            return cellValue(row, column).toBool();
        if (r.kind == Kind::ImageIndex || r.kind == Kind::BlobPicture)
            return QVariant();
        // The editor starts from the field's own value, not from what shownText displays, because
        // the edited text is parsed and stored in the field.
        if (c.shownText)
            return textOf(cellValue(row, column), column);
        return displayText(row, column);
    case Qt::CheckStateRole:
        if (r.kind != Kind::Check)
            return QVariant();
        return cellValue(row, column).toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        if (r.kind == Kind::ImageIndex || r.kind == Kind::BlobPicture) {
            const QImage picture = pictureAt(row, column);
            return picture.isNull() ? QVariant() : QVariant(picture);
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        return int(alignmentOf(column));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        QColor background = c.background;
        QColor text = c.foreground;
        // The rule starts from the column's colours and may change either one. It runs once for
        // each of the two roles, so it should give the same answer both times.
        if (m_colourRule)
            m_colourRule(row, c.field, background, text);
        const QColor &wanted = role == Qt::BackgroundRole ? background : text;
        return wanted.isValid() ? QVariant(QBrush(wanted)) : QVariant();
    }
    case FieldRole:
        return c.field;
    case KindRole:
        return int(r.kind);
    case LookupKeyRole:
        if (!r.lookup || !m_dataset)
            return QVariant();
        // The cell shows the looked-up text, while an editor needs the key that the record stores;
        // it lies in another field of the same row.
        return valueAt(row, m_dataset->fieldAt(r.fieldIndex).keyField);
    default:
        return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return QVariant();
    const DbGridColumn &c = m_columns[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return c.lowerTitle();
    case UpperTitleRole:
        return c.upperTitle();
    case FieldRole:
        return c.field;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return QVariant();
    }
}

// The single test behind both flags() and setData(). Besides the read-only switches it refuses
// unresolved columns and both picture kinds.
bool DatasetModel::editable(int column) const
{
    if (m_readOnly || column < 0 || column >= int(m_columns.size()) || !m_dataset ||
        !m_dataset->isOpen())
        return false;
    const Resolved &r = m_resolved[size_t(column)];
    if (m_columns[size_t(column)].readOnly || r.fieldIndex < 0 || r.kind == Kind::ImageIndex ||
        r.kind == Kind::BlobPicture)
        return false;
    if (r.lookup) {
        const Dataset::Field &f = m_dataset->fieldAt(r.fieldIndex);
        // Editing a lookup cell writes its key field, so the dataset must have that field as well
        // as a source to choose from.
        return f.lookupSource && m_dataset->hasField(f.keyField);
    }
    return true;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // A Check cell is made checkable but not editable, so it is toggled in place and no text
    // editor opens on it.
    if (editable(index.column()))
        f |= m_resolved[size_t(index.column())].kind == Kind::Check ? Qt::ItemIsUserCheckable
                                                                    : Qt::ItemIsEditable;
    return f;
}

// Turns typed text into a value of the field's type; values that are not strings pass unchanged.
// On text that does not fit, it reports the error and sets ok to false, so an invalid result with
// ok still true means "store no value". The column must be resolved and the dataset open, which
// setData() ensures through editable().
QVariant DatasetModel::parsed(const QVariant &value, int column, bool *ok) const
{
    *ok = true;
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString().trimmed();
    const Dataset::Field &f = m_dataset->fieldAt(m_resolved[size_t(column)].fieldIndex);
    if (text.isEmpty())
        return QVariant(); // an emptied cell stores no value
    switch (f.type) {
    case Dataset::FieldType::Integer: {
        qlonglong n = gridLocale().toLongLong(text, ok);
        // The locale's reading is tried first, then the plain one, so that digits in the standard
        // form are accepted under any locale.
        if (!*ok)
            n = text.toLongLong(ok);
        if (!*ok)
            reportError(QStringLiteral("«%1» не является целым числом.").arg(text));
        return *ok ? QVariant(n) : QVariant();
    }
    case Dataset::FieldType::Float: {
        const std::optional<double> d = readTypedNumber(text, gridLocale());
        *ok = d.has_value();
        if (!*ok)
            reportError(QStringLiteral("«%1» не является числом.").arg(text));
        return *ok ? QVariant(*d) : QVariant();
    }
    case Dataset::FieldType::Date: {
        QDate d = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        // Both "05.03.2024", the form the grid displays, and "2024-03-05" are accepted.
        if (!d.isValid())
            d = QDate::fromString(text, Qt::ISODate);
        *ok = d.isValid();
        if (!*ok)
            reportError(QStringLiteral("«%1» не является датой.").arg(text));
        return d;
    }
    default:
        return value.toString(); // kept as typed: blanks may matter in a name
    }
}

// The role must suit the column: a lookup column takes a key under LookupKeyRole and refuses
// EditRole, since its displayed text is not what is stored. No dataChanged is emitted here; views
// learn of the new value through rowChanged() or a reset.
bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_rows || !editable(index.column()))
        return false;
    const int column = index.column();
    const Resolved &r = m_resolved[size_t(column)];
    QString field = m_dataset->fieldAt(r.fieldIndex).name;
    QVariant v;
    if (role == Qt::CheckStateRole && r.kind == Kind::Check) {
        // Anything but fully checked, the partial state included, is stored as false.
        v = QVariant(value.toInt() == Qt::Checked);
    } else if (role == LookupKeyRole && r.lookup) {
        field = m_dataset->fieldAt(r.fieldIndex).keyField;
        v = value;
    } else if (role == Qt::EditRole && !r.lookup && r.kind != Kind::Check) {
        bool ok = false;
        v = parsed(value, column, &ok);
        if (!ok)
            return false;
    } else if (role == Qt::EditRole && r.kind == Kind::Check) {
        v = QVariant(value.toBool());
    } else {
        return false;
    }
    return write(index.row(), field, v);
}

// Makes the one change as a complete edit and post, and returns true just when the post went
// through. An exception does not leave this method: the change is cancelled and false returned.
bool DatasetModel::write(int row, const QString &field, const QVariant &value)
{
    Dataset *ds = m_dataset;
    // The cancel may throw as well, and it is called from within the catch blocks, so its own
    // exceptions must be stopped here.
    auto cancel = [ds] {
        try {
            ds->cancel();
        } catch (...) {
            // a cancel handler that fails leaves nothing more to undo here
        }
    };
    try {
        // The appended record is already in the Insert state, so it needs no move and no edit().
        // The first value accepted in that row posts the record.
        if (isInsertRow(row)) {
            ds->setValue(field, value);
            ds->post();
        } else {
            // Editing works on the dataset's current record, so it is moved to the cell's row
            // first: row 4 is record 5. The move is skipped when the record is already current.
            if (ds->recNo() != row + 1)
                ds->setRecNo(row + 1);
            ds->edit();
            ds->setValue(field, value);
            ds->post();
        }
        return true;
    } catch (const DbAbort &) {
        cancel();
    } catch (const DbError &e) {
        cancel();
        reportError(e.message());
    } catch (const std::exception &e) {
        cancel();
        reportError(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace Kovri
