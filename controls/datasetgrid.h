#pragma once

#include "controls/datasetmodel.h"

#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <utility>
#include <vector>

class QMenu;

namespace Kovri {

class DatasetGrid;

// The titles of a grid in one or two rows. A column titled "Жесткость|min"
// shows "min" in the lower row; the upper caption "Жесткость" spans every
// visible neighbour that shares it. A one-level title fills both rows.
class DbGridHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit DbGridHeader(QWidget *parent = nullptr);

    QString upperCaption(int logicalIndex) const;
    QString lowerCaption(int logicalIndex) const;
    // Whether any visible column has an upper caption (the header is then
    // two rows high).
    bool isTwoLevel() const;
    // The first and last visual index of the visible sections that stand
    // together under `logicalIndex`'s upper caption; {-1, -1} when the
    // section has none or is hidden.
    std::pair<int, int> groupOf(int logicalIndex) const;
    // The rectangle of the upper caption over that group, in the header's
    // viewport; empty for a one-level title.
    QRect upperRect(int logicalIndex) const;
    int rowHeight() const; // of one title row

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    void paintCell(QPainter *painter, const QRect &rect, const QString &text, int logicalIndex,
                   bool sortMark) const;
};

// The narrow column at the left: a mark on the current row, a star on the
// row being appended.
class DbGridIndicator : public QHeaderView
{
    Q_OBJECT
public:
    explicit DbGridIndicator(DatasetGrid *grid);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    DatasetGrid *m_grid;
};

// The row under the grid's cells: per column a text of the page's choosing.
class DbGridFooter : public QWidget
{
    Q_OBJECT
public:
    explicit DbGridFooter(DatasetGrid *grid);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DatasetGrid *m_grid;
};

// Paints pictures and check marks centred, and edits cells in place: a line
// for texts and numbers, a list for lookup columns.
class DbGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

// The catalogue pages' data-aware grid over a Dataset. The selected row is
// the dataset's current record both ways; a click on a title sorts the
// dataset by that column, a second click reverses the order. Titles may be
// two-level, a footer row may repeat values of the current record, columns
// take colours by field name and a rule may colour single cells.
//
// When allowed, rows are appended (Insert) and deleted (Ctrl+Delete) through
// the grid, and cells are edited in place; every change is posted at once.
class DatasetGrid : public QTableView
{
    Q_OBJECT
public:
    using FooterText = std::function<QString()>;
    // Asked before Ctrl+Delete removes the current record.
    using DeleteConfirmation = std::function<bool(QWidget *grid)>;

    explicit DatasetGrid(QWidget *parent = nullptr);

    void setDataset(Dataset *dataset);
    Dataset *dataset() const;
    void setColumns(std::vector<DbGridColumn> columns);
    DatasetModel *datasetModel() const { return m_model; }
    DbGridHeader *titleHeader() const { return m_header; }
    DbGridFooter *footer() const { return m_footer; }
    // The section of the column showing `field`, -1 if none.
    int columnOf(const QString &field) const { return m_model->columnOf(field); }

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_model->isReadOnly(); }
    void setColumnReadOnly(const QString &field, bool readOnly);
    void setColumnVisible(const QString &field, bool visible);
    bool isColumnVisible(const QString &field) const;

    // Invalid colours give the column back the grid's own. A field the grid
    // does not show yet gets them when a column of it is made.
    void setColumnColours(const QString &field, const QColor &background, const QColor &text);
    void setColumnColours(const QStringList &fields, const QColor &background, const QColor &text);
    void setCellColourRule(DatasetModel::CellColourRule rule);
    // Where errors of edits, moves and sorting go; the default is the
    // program's error box over this grid.
    void setErrorHandler(DatasetModel::ErrorHandler handler);

    // Sorting by a click on a title (on by default, for columns left sortable).
    void setTitleSorting(bool on) { m_titleSorting = on; }
    bool titleSorting() const { return m_titleSorting; }
    // A click sorts by that column alone, a second click reverses it; a
    // click with Shift or Ctrl held adds the column as a further key of the
    // sort in force (or reverses it if it already is one).
    void sortByField(const QString &field, bool ascending);
    void sortByFields(const QVector<Dataset::SortKey> &keys);
    const QVector<Dataset::SortKey> &sortKeys() const { return m_sortKeys; }
    QString sortField() const { return m_sortKeys.isEmpty() ? QString() : m_sortKeys[0].field; }
    bool sortAscending() const { return m_sortKeys.isEmpty() || m_sortKeys[0].ascending; }

    // The footer row, hidden by default.
    void setFooterVisible(bool visible);
    bool isFooterVisible() const { return m_footerVisible; }
    // Under the column of `field`: the current record's value of
    // `sourceField` (of `field` itself when empty).
    void setFooterCurrentValue(const QString &field, const QString &sourceField = QString());
    void setFooterText(const QString &field, FooterText text);
    void clearFooter(const QString &field);
    QString footerText(const QString &field) const;

    // Appending and deleting rows from the keyboard (off by default).
    void setRowInsertAllowed(bool on) { m_insertAllowed = on; }
    bool isRowInsertAllowed() const { return m_insertAllowed; }
    void setRowDeleteAllowed(bool on) { m_deleteAllowed = on; }
    bool isRowDeleteAllowed() const { return m_deleteAllowed; }
    // Without one, Ctrl+Delete asks "Удалить запись?".
    void setDeleteConfirmation(DeleteConfirmation confirm) { m_confirmDelete = std::move(confirm); }
    void appendRow();
    void deleteRow();
    // Hands the value of an open cell editor to the dataset and closes the
    // editor, as leaving the cell would: a command that reads the record
    // again must not lose what is being typed.
    void commitEditor();
    // The grid's own menu when rows may be appended or deleted: "Добавить"
    // (Insert) and "Удалить" (Ctrl+Delete), for the mouse what the keys do.
    QMenu *rowMenu();

    // A filter on column values, with no filter row shown: a record stays
    // when, for every column given values, its value is one of them (for a
    // lookup column, its key). The conditions take the dataset's record
    // filter when applied.
    void setColumnFilter(const QString &field, const QVariantList &values);
    void clearFilter();
    void applyFilter();

    int currentRow() const; // the grid row of the dataset's current record, -1 if none

    // Columns fitted to their contents (off by default): each visible column
    // as wide as its title and values ask, within limits, and the stretch
    // column (the first text column unless set) taking the room left, so
    // that a horizontal scroll bar shows only when the columns cannot fit.
    // A column the user widens or narrows keeps its width. Refitted when the
    // rows are read again, when the grid's width changes and when a column
    // shows or hides.
    void setColumnFitting(bool on);
    bool columnFitting() const { return m_fitting; }
    void setStretchField(const QString &field);
    int stretchColumn() const;
    void fitColumns();

    // The narrowest and widest a fitted column grows to by its contents.
    static constexpr int minFittedWidth = 32;
    static constexpr int maxFittedWidth = 260;
    static constexpr int minStretchWidth = 120;

signals:
    void titleClicked(const QString &field);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void updateGeometries() override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class DbGridFooter;
    void followDataset();
    void afterReset();
    void applyColumnLayout();
    void titleClick(int logicalIndex);
    void showSortMark();
    void cancelEmptyInsert();
    int firstEditableColumn() const;
    int footerHeight() const;
    void keepFooterRoom();
    void placeFooter();
    void report(const QString &message) const;
    void scheduleFit();
    int contentWidth(int column) const;

    DatasetModel *m_model;
    DbGridHeader *m_header;
    DbGridIndicator *m_indicator;
    DbGridFooter *m_footer;
    DatasetModel::ErrorHandler m_errorHandler;

    bool m_syncing = false;
    bool m_resetting = false;
    int m_resets = 0;
    QPointer<QWidget> m_releasedEditor;
    bool m_titleSorting = true;
    QVector<Dataset::SortKey> m_sortKeys;
    bool m_footerVisible = false;
    QHash<QString, FooterText> m_footerTexts; // lower-case field -> text
    bool m_insertAllowed = false;
    bool m_deleteAllowed = false;
    DeleteConfirmation m_confirmDelete;
    QHash<QString, QVariantList> m_filters; // lower-case field -> accepted values
    bool m_fitting = false;
    bool m_fitPending = false;
    bool m_applyingWidths = false; // widths set by the grid itself, not the user
    int m_fittedForWidth = -1;
    QString m_stretchField;
    QSet<int> m_userSized; // columns the user gave a width
    QMenu *m_rowMenu = nullptr;
};

} // namespace Kovri
