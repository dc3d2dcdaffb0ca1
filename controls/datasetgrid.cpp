/*
 * Shows a Dataset as an editable table with grouped titles, a record mark at the left and an
 * optional footer, and keeps the table's current row and the dataset's record in step.
 * currentChanged carries the user's move to the dataset, followDataset brings the dataset's move
 * back, and m_syncing stops one from setting off the other. Rows are added and deleted through the
 * dataset, and its DbError messages go to report. Work that would disturb a running notification,
 * such as fitting columns or dropping a new row, is queued to the event loop.
 */
#include "controls/datasetgrid.h"

#include "controls/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionHeader>

#include <algorithm>

namespace Kovri {

namespace {

using Kind = DbGridColumn::Kind;

// Rows and titles are kept compact: the text's height and a small margin.
int lineHeight(const QFontMetrics &fm)
{
    // Shared by the header rows, the data rows and the footer, so a change here alters all three.
    return fm.height() + 5;
}

Kind kindOf(const QModelIndex &index)
{
    return Kind(index.data(DatasetModel::KindRole).toInt());
}

// Null when the index belongs to another kind of model, such as a proxy, so the result has to be
// tested.
const DatasetModel *datasetModelOf(const QModelIndex &index)
{
    return qobject_cast<const DatasetModel *>(index.model());
}

// Both paint and editorEvent use this rectangle, so the area that answers to a click is exactly
// the box that is drawn. In a cell smaller than the style's indicator the box shrinks to fit.
QRect centredCheckRect(const QStyleOptionViewItem &option)
{
    const QWidget *w = option.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    const int side = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, w);
    QRect r(0, 0, std::min(side, option.rect.width()), std::min(side, option.rect.height()));
    r.moveCenter(option.rect.center());
    return r;
}

} // namespace

// --- DbGridHeader -----------------------------------------------------------

DbGridHeader::DbGridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    setMinimumSectionSize(12);
    // A group's upper caption is centred over all its sections: a change of
    // one of them moves it.
    connect(this, &QHeaderView::sectionResized, this, [this] { viewport()->update(); });
    connect(this, &QHeaderView::sectionMoved, this, [this] { viewport()->update(); });
}

QString DbGridHeader::upperCaption(int logicalIndex) const
{
    return model() ? model()
                         ->headerData(logicalIndex, Qt::Horizontal, DatasetModel::UpperTitleRole)
                         .toString()
                   : QString();
}

QString DbGridHeader::lowerCaption(int logicalIndex) const
{
    return model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString()
                   : QString();
}

// Hidden sections do not count: once the last section with an upper caption is hidden, the header
// goes back to one row.
bool DbGridHeader::isTwoLevel() const
{
    for (int i = 0; i < count(); ++i)
        if (!isSectionHidden(i) && !upperCaption(i).isEmpty())
            return true;
    return false;
}

// Returns visual positions, not logical indexes, both ends included, or {-1, -1} for a section
// without a group. With the upper captions "", "X", "X", "Y" in visual order, either "X" section
// gives {1, 2}. Equal captions with another visible section between them form separate groups.
std::pair<int, int> DbGridHeader::groupOf(int logicalIndex) const
{
    if (logicalIndex < 0 || logicalIndex >= count() || isSectionHidden(logicalIndex))
        return {-1, -1};
    const QString upper = upperCaption(logicalIndex);
    if (upper.isEmpty())
        return {-1, -1};
    const int visual = visualIndex(logicalIndex);
    int first = visual, last = visual;
    for (int v = visual - 1; v >= 0; --v) {
        // The class name is needed here because the parameter logicalIndex hides the method of the
        // same name.
        const int l = QHeaderView::logicalIndex(v);
        if (isSectionHidden(l))
            continue; // a hidden column does not part a group
        if (upperCaption(l) != upper)
            break;
        first = v;
    }
    for (int v = visual + 1; v < count(); ++v) {
        const int l = QHeaderView::logicalIndex(v);
        if (isSectionHidden(l))
            continue;
        if (upperCaption(l) != upper)
            break;
        last = v;
    }
    return {first, last};
}

// The rectangle is in viewport coordinates, so it moves with sideways scrolling and may begin left
// of the visible part. It is empty for a section without a group.
QRect DbGridHeader::upperRect(int logicalIndex) const
{
    const auto [first, last] = groupOf(logicalIndex);
    if (first < 0)
        return QRect();
    const int firstLogical = QHeaderView::logicalIndex(first);
    const int lastLogical = QHeaderView::logicalIndex(last);
    const int left = sectionViewportPosition(firstLogical);
    const int right = sectionViewportPosition(lastLogical) + sectionSize(lastLogical);
    return QRect(left, 0, right - left, height() / 2);
}

int DbGridHeader::rowHeight() const
{
    return lineHeight(fontMetrics());
}

// The height depends on which sections are visible, so whoever hides or shows one must call
// updateGeometry on the header for the layout to ask again.
QSize DbGridHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    s.setHeight(isTwoLevel() ? 2 * rowHeight() : rowHeight());
    return s;
}

QSize DbGridHeader::sectionSizeFromContents(int logicalIndex) const
{
    QSize s = QHeaderView::sectionSizeFromContents(logicalIndex);
    s.setHeight(rowHeight());
    return s;
}

void DbGridHeader::paintCell(QPainter *painter, const QRect &rect, const QString &text,
                             int logicalIndex, bool sortMark) const
{
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.state |= QStyle::State_Raised;
    if (isEnabled())
        opt.state |= QStyle::State_Enabled;
    if (window()->isActiveWindow())
        opt.state |= QStyle::State_Active;
    opt.textAlignment = Qt::AlignCenter;
    opt.iconAlignment = Qt::AlignVCenter;
    opt.position = QStyleOptionHeader::Middle;
    opt.selectedPosition = QStyleOptionHeader::NotAdjacent;
    // Ascending order maps to SortDown, as in QHeaderView's own painting; the style decides which
    // arrow that draws.
    if (sortMark && isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        opt.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder
                                ? QStyleOptionHeader::SortDown
                                : QStyleOptionHeader::SortUp;
    // Six pixels are kept as margin, and the sort mark takes its room only where it is shown: in a
    // cell 60 wide with a mark of 12 the text gets 42. A very narrow cell would give a negative
    // number, hence the max below.
    const int room = rect.width() - 6 -
                     (opt.sortIndicator != QStyleOptionHeader::None
                          ? style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, this)
                          : 0);
    opt.text = fontMetrics().elidedText(text, Qt::ElideRight, std::max(room, 0));
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
}

// A section without an upper caption uses the full height even when its neighbours have two
// levels. A grouped one paints the shared caption above and its own title below; only the title
// can carry the sort mark.
void DbGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    const QString upper = upperCaption(logicalIndex);
    if (upper.isEmpty() || !isTwoLevel()) {
        paintCell(painter, rect, lowerCaption(logicalIndex), logicalIndex, true);
        return;
    }
    // The lower part takes what is left of an odd height: 37 pixels are split into 18 and 19.
    const int top = rect.height() / 2;
    // Each section of a group paints the whole upper caption: whichever of
    // them a partial repaint reaches, the caption comes out the same.
    QRect span = upperRect(logicalIndex);
    span.setTop(rect.top());
    span.setHeight(top);
    painter->save();
    // The shared caption reaches beyond this section's own rectangle, so the clip has to cover
    // both.
    painter->setClipRect(span.united(rect));
    paintCell(painter, span, upper, logicalIndex, false);
    paintCell(painter, QRect(rect.left(), rect.top() + top, rect.width(), rect.height() - top),
              lowerCaption(logicalIndex), logicalIndex, true);
    painter->restore();
}

// --- DbGridIndicator --------------------------------------------------------

DbGridIndicator::DbGridIndicator(DatasetGrid *grid) : QHeaderView(Qt::Vertical, grid), m_grid(grid)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setMinimumSectionSize(lineHeight(fontMetrics()) - 2);
    setDefaultSectionSize(lineHeight(fontMetrics()));
    setSectionResizeMode(QHeaderView::Fixed);
}

// The fixed width leaves room for the mark alone, as no row numbers are shown.
QSize DbGridIndicator::sizeHint() const
{
    return QSize(12, defaultSectionSize());
}

void DbGridIndicator::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.state |= QStyle::State_Raised | QStyle::State_Enabled;
    opt.position = QStyleOptionHeader::Middle;
    // CE_HeaderSection draws the background without a label; CE_Header would draw the label too.
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);

    const DatasetModel *model = m_grid->datasetModel();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::WindowText));
    const QPointF c = QRectF(rect).center();
    // Tested first because currentRow also returns the new row while there is one: the star takes
    // precedence over the triangle.
    if (model->isInsertRow(logicalIndex)) {
        painter->setPen(palette().color(QPalette::WindowText));
        painter->drawText(rect, Qt::AlignCenter, QStringLiteral("*"));
    } else if (logicalIndex == m_grid->currentRow()) {
        QPainterPath mark;
        mark.moveTo(c.x() - 2.5, c.y() - 4);
        mark.lineTo(c.x() + 2.5, c.y());
        mark.lineTo(c.x() - 2.5, c.y() + 4);
        mark.closeSubpath();
        painter->drawPath(mark);
    }
    painter->restore();
}

// --- DbGridFooter -----------------------------------------------------------

DbGridFooter::DbGridFooter(DatasetGrid *grid) : QWidget(grid), m_grid(grid)
{
    setAutoFillBackground(false);
}

QSize DbGridFooter::sizeHint() const
{
    return QSize(m_grid->width(), lineHeight(fontMetrics()));
}

void DbGridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    const QColor line = pal.color(QPalette::Mid);
    p.setPen(line);
    p.drawLine(0, 0, width() - 1, 0);

    const QHeaderView *header = m_grid->horizontalHeader();
    const DatasetModel *model = m_grid->datasetModel();
    // The footer starts at the indicator's left edge, so the columns begin further in. With the
    // indicator at 1 and the viewport at 13, left is 12 and the cells line up with the columns
    // above.
    const int left = m_grid->viewport()->geometry().left() - geometry().left();
    if (left > 0) {
        p.drawLine(left - 1, 0, left - 1, height() - 1);
    }
    // Keeps columns scrolled partly out of view from being drawn over the part below the
    // indicator.
    p.setClipRect(QRect(left, 0, width() - left, height()));
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (header->isSectionHidden(logical))
            continue;
        const int x = left + header->sectionViewportPosition(logical);
        const int w = header->sectionSize(logical);
        // Sections are visited in visual order, so those after this one lie further right still.
        if (x >= width())
            break;
        if (x + w <= left)
            continue;
        const QRect cell(x, 1, w, height() - 1);
        p.setPen(line);
        p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        const QString text = m_grid->footerText(model->fieldAt(logical));
        if (text.isEmpty())
            continue;
        const QRect inner = cell.adjusted(3, 0, -4, 0);
        p.setPen(pal.color(QPalette::ButtonText));
        // The column's horizontal alignment is kept and its vertical one replaced, so the value
        // stands under the column's values but centred in the footer.
        p.drawText(inner,
                   int(model->alignmentOf(logical) & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter,
                   fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
    }
}

// --- DbGridDelegate ---------------------------------------------------------

void DbGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    const Kind kind = kindOf(index);
    if (kind != Kind::Check && kind != Kind::ImageIndex && kind != Kind::BlobPicture) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // These cells are drawn in two steps. The style first paints the background, selection and
    // focus with text, icon and check mark taken out; then the mark or picture is centred on top.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool checked = opt.checkState == Qt::Checked;
    opt.text.clear();
    opt.icon = QIcon();
    opt.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration |
                      QStyleOptionViewItem::HasCheckIndicator);
    const QWidget *w = option.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);

    if (kind == Kind::Check) {
        QStyleOptionViewItem mark = opt;
        mark.rect = centredCheckRect(option);
        mark.state = (opt.state & ~QStyle::State_HasFocus) |
                     (checked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &mark, painter, w);
        return;
    }
    const QImage picture = index.data(Qt::DecorationRole).value<QImage>();
    if (picture.isNull())
        return;
    const QRect room = option.rect.adjusted(1, 1, -1, -1);
    QSize size = picture.size();
    // Pictures are only made smaller, never larger: 32 by 16 in a room of 16 by 16 becomes 16 by
    // 8, while a smaller one keeps its size.
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), size);
    target.moveCenter(room.center());
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, picture);
    painter->restore();
}

// Toggles a check cell by a click on its box or by Space or Select. Returning false leaves the
// event to the view, so a click beside the box still selects the row; other kinds of column go to
// the base class.
bool DbGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (kindOf(index) != Kind::Check)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // The model's flags have the last word: a cell it does not let the user check stays as it is.
    const Qt::ItemFlags flags = model->flags(index);
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton ||
            !centredCheckRect(option).contains(me->position().toPoint()))
            return false;
        if (event->type() != QEvent::MouseButtonRelease)
            return true; // the release toggles
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// A lookup column gets a list whose items show the result field and carry the key as their data;
// other columns get a text line. Without a model of the expected type no editor opens.
QWidget *DbGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                      const QModelIndex &index) const
{
    const DatasetModel *model = datasetModelOf(index);
    if (!model)
        return nullptr;
    if (const Dataset::Field *lookup = model->lookupField(index.column())) {
        auto *box = new QComboBox(parent);
        box->setFrame(false);
        if (Dataset *source = lookup->lookupSource) {
            for (int i = 0; i < source->recordCount(); ++i)
                box->addItem(source->valueAt(i, lookup->resultField).toString(),
                             source->valueAt(i, lookup->lookupKeyField));
        }
        return box;
    }
    auto *line = new QLineEdit(parent);
    line->setFrame(false);
    Dataset *ds = model->dataset();
    // The limit applies to text fields with a known size, so the user cannot type more than the
    // field holds. Fields of other types are left unlimited here.
    if (const Dataset::Field *f = ds ? ds->field(model->fieldAt(index.column())) : nullptr)
        if (f->type == Dataset::FieldType::Text && f->size > 0)
            line->setMaxLength(f->size);
    return line;
}

void DbGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        // Keys are compared in the form keyText gives them, here, in setModelData and in the
        // filter. Both sides must pass through that function, or equal keys held as different
        // types could fail to match.
        const QString key = DatasetModel::keyText(index.data(DatasetModel::LookupKeyRole));
        int found = -1;
        for (int i = 0; i < box->count() && found < 0; ++i)
            if (DatasetModel::keyText(box->itemData(i)) == key)
                found = i;
        // A key the list does not hold leaves -1, a box with nothing chosen.
        box->setCurrentIndex(found);
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(index.data(Qt::EditRole).toString());
}

void DbGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                  const QModelIndex &index) const
{
    // An editor left unchanged writes nothing: no post, no change stamp.
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        // Nothing chosen means nothing written: a record whose key is not in the list keeps that
        // key when the editor is merely opened and left.
        if (box->currentIndex() < 0)
            return;
        const QVariant key = box->currentData();
        if (DatasetModel::keyText(key) !=
            DatasetModel::keyText(index.data(DatasetModel::LookupKeyRole)))
            model->setData(index, key, DatasetModel::LookupKeyRole);
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        if (line->text() != index.data(Qt::EditRole).toString())
            model->setData(index, line->text(), Qt::EditRole);
    }
}

// --- DatasetGrid --------------------------------------------------------------

DatasetGrid::DatasetGrid(QWidget *parent)
    : QTableView(parent), m_model(new DatasetModel(this)), m_header(new DbGridHeader(this)),
      m_indicator(new DbGridIndicator(this)), m_footer(new DbGridFooter(this))
{
    setHorizontalHeader(m_header);
    setVerticalHeader(m_indicator);
    setModel(m_model);
    setItemDelegate(new DbGridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    // Tab leaves the grid for the next control instead of walking through the cells.
    setTabKeyNavigation(false);
    m_footer->hide();

    // The model is given report, not this handler itself. report looks up m_errorHandler at each
    // call, so a handler set later also receives the model's errors.
    m_errorHandler = [this](const QString &message) { Kovri::showError(this, message); };
    m_model->setErrorHandler([this](const QString &message) { report(message); });

    connect(m_header, &QHeaderView::sectionClicked, this, &DatasetGrid::titleClick);
    connect(m_header, &QHeaderView::sectionResized, m_footer, qOverload<>(&QWidget::update));
    // A resize while m_applyingWidths is unset counts as the user's, and fitting then keeps that
    // width. Code that sizes, hides or shows columns must therefore raise the flag first, as
    // hiding a section reports a resize too.
    connect(m_header, &QHeaderView::sectionResized, this, [this](int logical) {
        if (!m_applyingWidths)
            m_userSized.insert(logical);
    });
    // While the model resets, the view's own moves of its current cell (an
    // editor that loses focus, the first cell that gets it) are no moves of
    // the user's: they must not move the dataset.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_resetting = true;
        ++m_resets;
    });
    // Slots run in the order they were connected: setModel above has already connected the view's
    // own reset, so afterReset runs after it.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DatasetGrid::afterReset);
    connect(m_model, &QAbstractItemModel::dataChanged, m_footer, qOverload<>(&QWidget::update));
}

Dataset *DatasetGrid::dataset() const
{
    return m_model->dataset();
}

// The former dataset is disconnected first, or its moves would go on driving this grid. The model
// gets the new one before followDataset looks for the current row. Null is accepted and leaves the
// grid without a dataset.
void DatasetGrid::setDataset(Dataset *dataset)
{
    if (Dataset *old = m_model->dataset())
        disconnect(old, nullptr, this, nullptr);
    m_model->setDataset(dataset);
    if (dataset)
        connect(dataset, &Dataset::currentChanged, this, &DatasetGrid::followDataset);
    followDataset();
}

void DatasetGrid::setColumns(std::vector<DbGridColumn> columns)
{
    m_model->setColumns(std::move(columns));
    applyColumnLayout();
}

void DatasetGrid::applyColumnLayout()
{
    const auto &columns = m_model->columns();
    m_applyingWidths = true;
    // The user's widths are remembered by column number, which may mean another column in the new
    // layout.
    m_userSized.clear();
    for (int i = 0; i < int(columns.size()); ++i) {
        setColumnHidden(i, !columns[size_t(i)].visible);
        // A width of 0 or less means none was designed, and the section keeps the size it has.
        if (columns[size_t(i)].width > 0)
            setColumnWidth(i, columns[size_t(i)].width);
    }
    m_applyingWidths = false;
    m_header->updateGeometry();
    updateGeometries();
    showSortMark();
    scheduleFit();
}

// A reset of the view drops its current cell and selection, so the sort mark, the current row and
// the footer are all brought back from the grid's own state and the dataset.
void DatasetGrid::afterReset()
{
    m_resetting = false;
    showSortMark();
    followDataset();
    m_footer->update();
    if (m_fitting) {
        // Rows read again start at the left edge, fitted to what they show.
        m_fittedForWidth = -1;
        scheduleFit();
        horizontalScrollBar()->setValue(0);
    }
}

// --- fitting the columns ------------------------------------------------------

void DatasetGrid::setColumnFitting(bool on)
{
    m_fitting = on;
    // No viewport is -1 wide, so the next resize is sure to schedule a fit. Switching fitting off
    // leaves the columns at the widths they have.
    m_fittedForWidth = -1;
    if (on)
        fitColumns();
}

void DatasetGrid::setStretchField(const QString &field)
{
    m_stretchField = field;
    scheduleFit();
}

int DatasetGrid::stretchColumn() const
{
    // A named field that is unknown or hidden gives -1, and then no column stretches; there is no
    // falling back to another. Only without a name is the leftmost visible text column chosen.
    if (!m_stretchField.isEmpty()) {
        const int c = m_model->columnOf(m_stretchField);
        return c >= 0 && !isColumnHidden(c) ? c : -1;
    }
    for (int v = 0; v < m_header->count(); ++v) {
        const int c = m_header->logicalIndex(v);
        if (isColumnHidden(c))
            continue;
        const DbGridColumn::Kind kind = m_model->columnAt(c).kind;
        if (kind == DbGridColumn::Kind::Auto || kind == DbGridColumn::Kind::Text)
            return c;
    }
    return -1;
}

// Several requests before the event loop runs again lead to one fit, made after the resets and
// resizes that asked for it. The call is bound to the grid and is dropped if the grid is destroyed
// first.
void DatasetGrid::scheduleFit()
{
    if (!m_fitting || m_fitPending)
        return;
    m_fitPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_fitPending = false;
            fitColumns();
        },
        Qt::QueuedConnection);
}

int DatasetGrid::contentWidth(int column) const
{
    const DbGridColumn &c = m_model->columnAt(column);
    // Pictures and marks keep the width they were designed with.
    if ((c.kind == DbGridColumn::Kind::ImageIndex || c.kind == DbGridColumn::Kind::BlobPicture ||
         c.kind == DbGridColumn::Kind::Check) &&
        c.width > 0)
        return c.width;
    const QFontMetrics metrics(font());
    const int padding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    int wanted = m_header->sectionSizeHint(column);
    // The values of the first rows and of the rows in view: enough to know
    // the column without reading a large list through.
    const int rows = m_model->rowCount();
    // rowAt gives -1 when no row lies at the top, as in an empty list.
    const int first = std::max(0, rowAt(0));
    auto measure = [&](int row) {
        const QString text = m_model->index(row, column).data(Qt::DisplayRole).toString();
        if (!text.isEmpty())
            wanted = std::max(wanted, metrics.horizontalAdvance(text) + padding);
    };
    for (int row = 0; row < std::min(rows, 200); ++row)
        measure(row);
    // Starts no earlier than row 200, so no row is measured twice. With 1000 rows and row 500 at
    // the top, rows 0 to 199 and 500 to 599 are measured; with row 150 at the top, the second loop
    // covers 200 to 249.
    for (int row = std::max(first, 200); row < std::min(rows, first + 100); ++row)
        measure(row);
    return std::clamp(wanted, minFittedWidth, maxFittedWidth);
}

// Gives each visible column a width between the least it can do with and what it wants, according
// to the room. There are three outcomes: room to spare goes to the stretch column, a shortage is
// shared out, and when even the least widths do not leave room to share, they are used as they
// are.
void DatasetGrid::fitColumns()
{
    if (!m_fitting || m_model->columnCount() == 0)
        return;
    // Before the layout has given the viewport a width there is nothing to fit to; the resize that
    // follows schedules a fit.
    const int room = viewport()->width();
    if (room <= 0)
        return;
    const int count = m_model->columnCount();
    const int stretch = stretchColumn();
    // What each column asks for, and the least it does with: its title (a
    // stretch column somewhat more), or its width when the user gave one.
    QVector<int> wanted(count, 0), least(count, 0);
    // Hidden columns keep 0 in both lists and so drop out of the sums below.
    for (int c = 0; c < count; ++c) {
        if (isColumnHidden(c))
            continue;
        if (m_userSized.contains(c)) {
            // With both values equal there is nothing to give up, so a shortage leaves the user's
            // width exactly as it is.
            wanted[c] = least[c] = columnWidth(c);
            continue;
        }
        wanted[c] = contentWidth(c);
        const int title = std::max(m_header->sectionSizeHint(c), minFittedWidth);
        // The least never exceeds the wanted width, which the sharing below relies on. A picture
        // column designed narrower than its title thus keeps its designed width.
        least[c] = std::min(wanted[c], c == stretch ? std::max(title, minStretchWidth) : title);
    }
    // An upper caption over a group is as wide as its title asks.
    for (int c = 0; c < count; ++c) {
        const auto [first, last] = m_header->groupOf(c);
        // Each group is handled once, at its first visible section.
        if (first < 0 || m_header->logicalIndex(first) != c)
            continue;
        QVector<int> members;
        int span = 0;
        for (int v = first; v <= last; ++v) {
            const int l = m_header->logicalIndex(v);
            if (!isColumnHidden(l)) {
                span += least[l];
                if (!m_userSized.contains(l))
                    members << l;
            }
        }
        const int title = fontMetrics().horizontalAdvance(m_header->upperCaption(c)) + 12;
        if (members.isEmpty() || span >= title)
            continue;
        // Rounded up so that the caption surely fits: a title of 200 over a span of 150 with three
        // members gives 52 / 3 = 17 each, 51 in all. Columns sized by the user count in the span
        // but are not widened.
        const int extra = (title - span + int(members.size()) - 1) / int(members.size());
        for (int l : members) {
            least[l] += extra;
            wanted[l] = std::max(wanted[l], least[l]);
        }
    }
    int sumWanted = 0, sumLeast = 0;
    for (int c = 0; c < count; ++c) {
        sumWanted += wanted[c];
        sumLeast += least[c];
    }
    QVector<int> widths = wanted;
    if (sumWanted <= room) {
        // Room to spare: the stretch column takes it.
        if (stretch >= 0 && !m_userSized.contains(stretch))
            widths[stretch] += room - sumWanted;
    } else if (sumLeast < room && sumWanted > sumLeast) {
        // Short of room: every column gives up part of what it asked beyond
        // its least, so that all of them stay in view.
        const double share = double(room - sumLeast) / double(sumWanted - sumLeast);
        // Cutting to whole pixels leaves a remainder, which goes to the last column the user has
        // not sized. With room 300, least widths 100 and 100 and wanted 300 and 200, the share is
        // 1/3: the columns get 166 and 133, and the pixel left over makes the second 134.
        int given = 0, last = -1;
        for (int c = 0; c < count; ++c) {
            if (wanted[c] == 0)
                continue;
            widths[c] = least[c] + int((wanted[c] - least[c]) * share);
            given += widths[c];
            if (!m_userSized.contains(c))
                last = c;
        }
        if (last >= 0)
            widths[last] += room - given;
    } else {
        widths = least; // the scroll bar shows the rest
    }
    m_applyingWidths = true;
    for (int c = 0; c < count; ++c)
        if (!isColumnHidden(c) && widths[c] > 0 && columnWidth(c) != widths[c])
            setColumnWidth(c, widths[c]);
    m_applyingWidths = false;
    // viewportEvent compares against this and schedules another fit only when the room has
    // changed.
    m_fittedForWidth = room;
}

void DatasetGrid::setReadOnly(bool readOnly)
{
    m_model->setReadOnly(readOnly);
}

void DatasetGrid::setColumnReadOnly(const QString &field, bool readOnly)
{
    m_model->setColumnReadOnly(field, readOnly);
}

void DatasetGrid::setColumnVisible(const QString &field, bool visible)
{
    const int c = m_model->columnOf(field);
    // An unknown field is ignored, so callers may name columns that this grid does not have.
    if (c < 0)
        return;
    m_model->setColumnVisible(field, visible);
    m_applyingWidths = true;
    setColumnHidden(c, !visible);
    // A column shown without a width of its own would be there but invisible. It gets its designed
    // width, or the header's default when none was designed.
    if (visible && columnWidth(c) <= 0)
        setColumnWidth(c, m_model->columnAt(c).width > 0 ? m_model->columnAt(c).width
                                                         : m_header->defaultSectionSize());
    m_applyingWidths = false;
    scheduleFit();
    // Showing or hiding a column can add or remove the header's second row, so the layout has to
    // be worked out again.
    m_header->updateGeometry();
    updateGeometries();
    m_header->viewport()->update();
    m_footer->update();
}

bool DatasetGrid::isColumnVisible(const QString &field) const
{
    const int c = m_model->columnOf(field);
    return c >= 0 && !isColumnHidden(c);
}

void DatasetGrid::setColumnColours(const QString &field, const QColor &background,
                                   const QColor &text)
{
    m_model->setColumnColours(field, background, text);
}

void DatasetGrid::setColumnColours(const QStringList &fields, const QColor &background,
                                   const QColor &text)
{
    for (const QString &f : fields)
        m_model->setColumnColours(f, background, text);
}

void DatasetGrid::setCellColourRule(DatasetModel::CellColourRule rule)
{
    m_model->setCellColourRule(std::move(rule));
}

void DatasetGrid::setErrorHandler(DatasetModel::ErrorHandler handler)
{
    m_errorHandler = std::move(handler);
}

void DatasetGrid::report(const QString &message) const
{
    if (m_errorHandler)
        m_errorHandler(message);
}

// The row of the record being added comes first, else the dataset's record, whose numbers start at
// 1: record 3 is row 2. The result is -1 without an open dataset or a current record, and also
// when the model does not hold the row.
int DatasetGrid::currentRow() const
{
    Dataset *ds = dataset();
    if (!ds || !ds->isOpen())
        return -1;
    if (m_model->insertRow() >= 0)
        return m_model->insertRow();
    const int row = ds->recNo() - 1;
    return row < m_model->rowCount() ? row : -1;
}

// The flags of row 0 stand for the whole column. When no column can be edited, or there are no
// rows, the first visible column is returned; with none visible, column 0.
int DatasetGrid::firstEditableColumn() const
{
    int firstVisible = -1;
    for (int v = 0; v < m_header->count(); ++v) {
        const int logical = m_header->logicalIndex(v);
        if (isColumnHidden(logical))
            continue;
        if (firstVisible < 0)
            firstVisible = logical;
        if (m_model->rowCount() > 0 &&
            (m_model->flags(m_model->index(0, logical)) & Qt::ItemIsEditable))
            return logical;
    }
    return std::max(firstVisible, 0);
}

// Moves the table's current row to the dataset's record. The marks are repainted even during a
// move of the grid's own, because the current record may have changed; the selection is left alone
// then. The current column is kept unless it is hidden.
void DatasetGrid::followDataset()
{
    m_indicator->viewport()->update();
    m_footer->update();
    if (m_syncing)
        return;
    const int row = currentRow();
    if (row < 0 || m_model->columnCount() == 0)
        return;
    const QModelIndex current = currentIndex();
    // Nothing to do when the row is already current and selected. The selection is tested as well,
    // since a cell can be current without its row being selected.
    if (current.isValid() && current.row() == row &&
        selectionModel()->isRowSelected(row, QModelIndex()))
        return;
    int column = current.isValid() ? current.column() : -1;
    if (column < 0 || isColumnHidden(column))
        column = firstEditableColumn();
    const QModelIndex target = m_model->index(row, column);
    // A move of the record brings its row into view, not its column: the
    // grid stays where the user scrolled it sideways.
    const int sideways = horizontalScrollBar()->value();
    m_syncing = true;
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    m_syncing = false;
    scrollTo(target);
    horizontalScrollBar()->setValue(sideways);
}

void DatasetGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    m_indicator->viewport()->update();
    m_footer->update();
    Dataset *ds = dataset();
    if (m_syncing || m_resetting || !current.isValid() || !ds || !ds->isOpen())
        return;
    // A move between columns of one row does not concern the dataset.
    if (previous.isValid() && previous.row() == current.row())
        return;
    const int row = current.row();
    if (m_model->isInsertRow(previous.row()) && !m_model->isInsertRow(row)) {
        // Leaving a new row that got no value: it is dropped, and the move
        // is made once the grid has shown the rows without it.
        QMetaObject::invokeMethod(
            this,
            [this, row] {
                cancelEmptyInsert();
                Dataset *d = dataset();
                // The call runs later, when the dataset may have been closed, replaced or left
                // with fewer rows, so everything is asked anew.
                if (d && d->isOpen() && row < d->recordCount()) {
                    try {
                        d->setRecNo(row + 1);
                    } catch (const DbError &e) {
                        report(e.message());
                    }
                }
                followDataset();
            },
            Qt::QueuedConnection);
        return;
    }
    // Covers rows that have no record and the case where the dataset is already there, so that no
    // needless move is made.
    if (m_model->isInsertRow(row) || row >= ds->recordCount() || ds->recNo() == row + 1)
        return;
    // The dataset announces its move while setRecNo runs; the flag makes followDataset leave the
    // selection alone meanwhile. A DbAbort is a refusal without a message, other errors are
    // reported, and in each case the flag is lowered afterwards.
    m_syncing = true;
    try {
        ds->setRecNo(row + 1);
    } catch (const DbAbort &) {
    } catch (const DbError &e) {
        report(e.message());
    } catch (const std::exception &e) {
        report(QString::fromUtf8(e.what()));
    }
    m_syncing = false;
    if (ds->recNo() != row + 1) // refused: the selection goes back to the record
        QMetaObject::invokeMethod(this, &DatasetGrid::followDataset, Qt::QueuedConnection);
}

// Does nothing unless the dataset is inserting. It is also run from queued calls, where an
// exception must not escape into Qt's event loop, hence the last catch.
void DatasetGrid::cancelEmptyInsert()
{
    Dataset *ds = dataset();
    if (!ds || ds->state() != Dataset::State::Insert)
        return;
    try {
        ds->cancel();
    } catch (const DbError &e) {
        report(e.message());
    } catch (...) {
    }
}

void DatasetGrid::commitData(QWidget *editor)
{
    // A post that adds a row resets the rows, and the reset takes the
    // editor away before the delegate asks to close it.
    const int resets = m_resets;
    QTableView::commitData(editor);
    // A changed count means that the rows were reset during the commit. The pointer is kept only
    // for closeEditor to compare, as the editor itself may be on its way out.
    if (m_resets != resets)
        m_releasedEditor = editor;
}

void DatasetGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The view has already let go of this editor in the reset, so passing it on would close
    // something the view no longer holds. The mark serves once.
    if (editor == m_releasedEditor) {
        m_releasedEditor = nullptr;
        return;
    }
    // RevertModelCache is the hint the delegate sends on Escape: leaving a new row's editor that
    // way drops the row too. The row is checked before the editor closes, and the cancel is queued
    // so that closing is finished first.
    const bool dropNewRow = hint == QAbstractItemDelegate::RevertModelCache &&
                            m_model->isInsertRow(currentIndex().row());
    QTableView::closeEditor(editor, hint);
    if (dropNewRow)
        QMetaObject::invokeMethod(this, &DatasetGrid::cancelEmptyInsert, Qt::QueuedConnection);
}

// Writes the value being typed without waiting for the user to leave the cell. If the commit
// resets the rows, closeEditor recognises the editor and leaves it alone.
void DatasetGrid::commitEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget *editor = indexWidget(currentIndex());
    if (!editor)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Opens an editor in a new row, reusing one that is already under way instead of adding a second.
// m_insertAllowed is not tested here but by the key and the menu, so code can add rows where the
// user may not.
void DatasetGrid::appendRow()
{
    Dataset *ds = dataset();
    if (!ds || !ds->isOpen() || isReadOnly())
        return;
    if (m_model->insertRow() < 0) {
        try {
            ds->append();
        } catch (const DbAbort &) {
            return;
        } catch (const DbError &e) {
            report(e.message());
            return;
        }
    }
    // Asked again because the row exists in the model only after the dataset has started the
    // insert.
    const int row = m_model->insertRow();
    if (row < 0)
        return;
    const QModelIndex target = m_model->index(row, firstEditableColumn());
    m_syncing = true;
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    m_syncing = false;
    scrollTo(target);
    if (m_model->flags(target) & Qt::ItemIsEditable)
        edit(target);
}

// The menu is built on first use and kept, so each later call returns the same object. Its name is
// taken from the grid's name at that moment.
QMenu *DatasetGrid::rowMenu()
{
    if (m_rowMenu)
        return m_rowMenu;
    m_rowMenu = new QMenu(this);
    m_rowMenu->setObjectName(objectName() + QStringLiteral("Menu"));
    QAction *add = m_rowMenu->addAction(QStringLiteral("Добавить"), this, &DatasetGrid::appendRow);
    add->setObjectName(QStringLiteral("AddRowAction"));
    QAction *remove =
        m_rowMenu->addAction(QStringLiteral("Удалить"), this, &DatasetGrid::deleteRow);
    remove->setObjectName(QStringLiteral("DeleteRowAction"));
    // The keys are the grid's own (keyPressEvent); the menu only shows them.
    add->setShortcut(QKeySequence(Qt::Key_Insert));
    remove->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // With the widget context the shortcuts do not answer throughout the window, where they would
    // compete with the grid's own handling of the same keys.
    for (QAction *a : {add, remove})
        a->setShortcutContext(Qt::WidgetShortcut);
    // What is allowed may change between two openings, so the commands are enabled or disabled
    // each time the menu is about to show.
    connect(m_rowMenu, &QMenu::aboutToShow, this, [this, add, remove] {
        add->setEnabled(m_insertAllowed && !isReadOnly() && dataset() && dataset()->isOpen());
        remove->setEnabled(m_deleteAllowed && !isReadOnly() && dataset() && dataset()->isOpen() &&
                           m_model->rowCount() > 0);
    });
    return m_rowMenu;
}

void DatasetGrid::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_insertAllowed && !m_deleteAllowed) {
        QTableView::contextMenuEvent(event);
        return;
    }
    rowMenu()->popup(event->globalPos());
    event->accept();
}

void DatasetGrid::deleteRow()
{
    Dataset *ds = dataset();
    if (!ds || !ds->isOpen() || isReadOnly())
        return;
    // A row still being added is no record yet: it is dropped without a question.
    if (m_model->insertRow() >= 0) {
        cancelEmptyInsert();
        return;
    }
    if (ds->isEmpty())
        return;
    const bool agreed =
        m_confirmDelete ? m_confirmDelete(this) : askYesNo(this, QStringLiteral("Удалить запись?"));
    if (!agreed)
        return;
    try {
        ds->remove();
    } catch (const DbAbort &) {
    } catch (const DbError &e) {
        report(e.message());
    }
}

void DatasetGrid::keyPressEvent(QKeyEvent *event)
{
    // While a cell is being edited these keys belong to the editor, so they are taken only outside
    // editing.
    if (state() != QAbstractItemView::EditingState) {
        // The keypad flag is removed so that Insert and Delete on the numeric keypad work like the
        // separate keys.
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if (event->key() == Qt::Key_Insert && mods == Qt::NoModifier && m_insertAllowed) {
            appendRow();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Delete && mods == Qt::ControlModifier && m_deleteAllowed) {
            deleteRow();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Escape && m_model->insertRow() >= 0) {
            cancelEmptyInsert();
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// --- sorting ----------------------------------------------------------------

void DatasetGrid::titleClick(int logicalIndex)
{
    const QString field = m_model->fieldAt(logicalIndex);
    if (m_titleSorting && logicalIndex >= 0 && m_model->columnAt(logicalIndex).sortable) {
        // Works on a copy: m_sortKeys changes only in sortByFields, once the dataset has accepted
        // the order. A plain click on "name" sorts by it ascending, a second one descending; Ctrl
        // and a click on "date" then adds it as the second key.
        QVector<Dataset::SortKey> keys = m_sortKeys;
        auto it = std::find_if(keys.begin(), keys.end(), [&field](const Dataset::SortKey &k) {
            return k.field.compare(field, Qt::CaseInsensitive) == 0;
        });
        // Shift and Ctrl both add a column: either habit is common.
        if (QGuiApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
            if (it == keys.end())
                keys.push_back({field, true});
            else
                it->ascending = !it->ascending;
        } else {
            // Only the first key is turned round by a plain click; any other column becomes the
            // sole key, ascending. The test against end matters for an empty list, where begin and
            // end are equal.
            const bool ascending = it == keys.begin() && it != keys.end() ? !it->ascending : true;
            keys = {{field, ascending}};
        }
        sortByFields(keys);
    }
    showSortMark(); // the header flips its own mark on a click: ours is the truth
    // Sent whether or not the click sorted anything, so it also serves grids with title sorting
    // switched off.
    emit titleClicked(field);
}

void DatasetGrid::sortByField(const QString &field, bool ascending)
{
    sortByFields({{field, ascending}});
}

void DatasetGrid::sortByFields(const QVector<Dataset::SortKey> &keys)
{
    Dataset *ds = dataset();
    if (!ds || !ds->isOpen())
        return;
    try {
        ds->sortBy(keys);
        // Reached only when the sort succeeded; after an error the former keys stay, and the mark
        // goes on showing them.
        m_sortKeys = keys;
    } catch (const DbError &e) {
        report(e.message());
    }
    showSortMark();
}

void DatasetGrid::showSortMark()
{
    // The header marks the first key.
    const int c = m_sortKeys.isEmpty() ? -1 : m_model->columnOf(m_sortKeys[0].field);
    // setSortIndicator emits a signal when the mark changes; blocking it keeps the display of an
    // order from being taken for a request to sort.
    const QSignalBlocker block(m_header);
    if (c < 0) {
        m_header->setSortIndicatorShown(false);
        m_header->setSortIndicator(-1, Qt::AscendingOrder);
    } else {
        m_header->setSortIndicatorShown(true);
        m_header->setSortIndicator(c, m_sortKeys[0].ascending ? Qt::AscendingOrder
                                                              : Qt::DescendingOrder);
    }
    m_header->viewport()->update();
}

// --- footer -----------------------------------------------------------------

int DatasetGrid::footerHeight() const
{
    return lineHeight(fontMetrics());
}

void DatasetGrid::setFooterVisible(bool visible)
{
    if (m_footerVisible == visible)
        return;
    m_footerVisible = visible;
    m_footer->setVisible(visible);
    keepFooterRoom();
    updateGeometries();
}

void DatasetGrid::keepFooterRoom()
{
    const int wanted = m_footerVisible ? footerHeight() : 0;
    const QMargins m = viewportMargins();
    // Changing the margin resizes the viewport, which can lead back here through viewportEvent.
    // The comparison ends that round once the margin is right.
    if (m.bottom() != wanted)
        setViewportMargins(m.left(), m.top(), m.right(), wanted);
    placeFooter();
}

void DatasetGrid::placeFooter()
{
    if (!m_footerVisible)
        return;
    const QRect vg = viewport()->geometry();
    // isHidden tells whether the indicator was switched off, while isVisible would also be false
    // before the grid is first shown.
    const int left = m_indicator->isHidden() ? vg.left() : m_indicator->geometry().left();
    // QRect's bottom and right are the last pixels inside. A viewport from 20 with a height of 100
    // has its bottom at 119, so the footer starts at 120.
    m_footer->setGeometry(left, vg.bottom() + 1, vg.right() + 1 - left, footerHeight());
    m_footer->raise();
    m_footer->update();
}

void DatasetGrid::updateGeometries()
{
    // The table lays out its headers and scroll bars on a viewport without
    // a bottom margin; the viewport's resize that follows brings the
    // footer's room back (viewportEvent) before the scroll bars are counted.
    QTableView::updateGeometries();
    keepFooterRoom();
}

bool DatasetGrid::viewportEvent(QEvent *event)
{
    // A scroll bar that comes or goes changes the room of the columns.
    if (event->type() == QEvent::Resize && m_fitting && viewport()->width() != m_fittedForWidth)
        scheduleFit();
    if (event->type() == QEvent::Resize && m_footerVisible &&
        viewportMargins().bottom() != footerHeight()) {
        // This resize reports a size without the footer's room. It is not passed on: the new
        // margin resizes the viewport again, and that event is handled in full.
        keepFooterRoom();
        return true;
    }
    return QTableView::viewportEvent(event);
}

void DatasetGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // The base class scrolls the viewport only. The footer takes its cell positions from the
    // header and has to be repainted after a sideways move; a vertical one does not affect it.
    if (dx != 0)
        m_footer->update();
}

void DatasetGrid::setFooterCurrentValue(const QString &field, const QString &sourceField)
{
    const QString source = sourceField.isEmpty() ? field : sourceField;
    // The text is worked out at each repaint, so it follows the current record without being set
    // again. A source that is a column shows its displayed text, another field its plain value,
    // and raw bytes show nothing.
    setFooterText(field, [this, source]() -> QString {
        const int row = currentRow();
        if (row < 0)
            return QString();
        const int c = m_model->columnOf(source);
        if (c >= 0)
            return m_model->displayText(row, c);
        const QVariant v = m_model->valueAt(row, source);
        return v.typeId() == QMetaType::QByteArray ? QString() : v.toString();
    });
}

void DatasetGrid::setFooterText(const QString &field, FooterText text)
{
    // Names are kept in lower case, as footerText looks them up, so a field matches however its
    // letters are written. A text set earlier for the field is replaced.
    m_footerTexts.insert(field.toLower(), std::move(text));
    m_footer->update();
}

void DatasetGrid::clearFooter(const QString &field)
{
    m_footerTexts.remove(field.toLower());
    m_footer->update();
}

QString DatasetGrid::footerText(const QString &field) const
{
    const auto it = m_footerTexts.constFind(field.toLower());
    // Both a field without a footer text and one with an empty function give an empty string.
    return it != m_footerTexts.constEnd() && *it ? (*it)() : QString();
}

// --- column filter ----------------------------------------------------------

void DatasetGrid::setColumnFilter(const QString &field, const QVariantList &values)
{
    // An empty list lifts the condition on the field instead of rejecting every row. Nothing
    // changes in the rows until applyFilter is called, so several columns can be set first.
    if (values.isEmpty())
        m_filters.remove(field.toLower());
    else
        m_filters.insert(field.toLower(), values);
}

// The dataset stays filtered until applyFilter runs.
void DatasetGrid::clearFilter()
{
    m_filters.clear();
}

// Turns the stored column conditions into one filter on the dataset. A row must meet the condition
// of each field, and any one of a field's values will do: with a: 1, 2 and b: 5, a row with a = 2
// and b = 5 passes, and one with a = 3 does not.
void DatasetGrid::applyFilter()
{
    Dataset *ds = dataset();
    if (!ds)
        return;
    struct Condition
    {
        QString field;
        QSet<QString> keys;
    };
    std::vector<Condition> conditions;
    for (auto it = m_filters.constBegin(); it != m_filters.constEnd(); ++it) {
        Condition c;
        c.field = it.key();
        // a lookup column is filtered by the key behind its text
        if (const Dataset::Field *f = ds->field(it.key()))
            if (f->type == Dataset::FieldType::Lookup)
                c.field = f->keyField;
        for (const QVariant &v : it.value())
            c.keys.insert(DatasetModel::keyText(v));
        conditions.push_back(std::move(c));
    }
    try {
        if (conditions.empty()) {
            ds->setFiltered(false);
            return;
        }
        // The conditions are captured by copy because the dataset uses the function after this
        // method has returned. Later changes to m_filters therefore have no effect until the next
        // applyFilter.
        ds->setFilter([conditions](const Dataset &d, int row) {
            for (const Condition &c : conditions)
                if (!c.keys.contains(DatasetModel::keyText(d.rowValue(row, c.field))))
                    return false;
            return true;
        });
        ds->setFiltered(true);
    } catch (const DbError &e) {
        report(e.message());
    }
}

} // namespace Kovri
