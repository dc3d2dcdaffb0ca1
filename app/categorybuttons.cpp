/*
 * Draws and operates a list of collapsible categories with item buttons as one widget, without
 * child widgets. Rectangles are not stored: categoryRect and itemRect work them out from the list,
 * and painting and hit testing share them, so what is drawn is what is clicked. Mouse and keyboard
 * both end in clickCategory or clickItem, which change the state first and emit clicked last.
 * Selection, hover and keyboard focus are three separate pairs of category and item. A change to
 * the items or to what is expanded must end in layoutChanged, which repairs the focus pair and
 * asks for a new size.
 */
#include "app/categorybuttons.h"

#include "maintenance/gridcolours.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace Kovri {

int resolveColour(int colour)
{
    if (colour >= 0)
        return colour & 0xFFFFFF;
    // A system colour by its index in the Windows program's numbering.
    const QColor c = systemColour(colour & 0xFF);
    // Red goes into the lowest byte, the reverse of QRgb, so QColor::rgb() cannot be used here.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// For example 16316657 is 0xF8F8F1, which gives red 241, green 248 and blue 248.
QColor toQColor(int colour)
{
    const int v = resolveColour(colour);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

int darkerColour(int colour, int percent)
{
    // Returned unresolved, so a system colour stays a system colour here, while any darkening
    // turns it into a fixed one.
    if (percent <= 0)
        return colour;
    if (percent > 100)
        percent = 100;
    const int v = resolveColour(colour);
    int r = v & 0xFF, g = (v >> 8) & 0xFF, b = (v >> 16) & 0xFF;
    // Ten per cent off a red of 241 takes 24 and leaves 217.
    r -= r * percent / 100;
    g -= g * percent / 100;
    b -= b * percent / 100;
    return r | (g << 8) | (b << 16);
}

CategoryButtons::CategoryButtons(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CategoryButtons1"));
    // Without tracking, moves arrive only while a button is held, and hovering would not show.
    setMouseTracking(true);
    // Qt then does not clear the background, so paintEvent must fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

// The new category starts collapsed. Categories are only ever appended, so the returned index
// stays valid.
int CategoryButtons::addCategory(const QString &caption, int colour, int textColour)
{
    Category c;
    c.caption = caption;
    c.colour = colour;
    c.textColour = textColour;
    m_categories.append(c);
    layoutChanged();
    return int(m_categories.size()) - 1;
}

QString CategoryButtons::categoryCaption(int c) const
{
    return validCategory(c) ? m_categories[c].caption : QString();
}

void CategoryButtons::setCategoryCaption(int c, const QString &caption)
{
    if (!validCategory(c))
        return;
    m_categories[c].caption = caption;
    update();
}

int CategoryButtons::categoryColour(int c) const
{
    return validCategory(c) ? m_categories[c].colour : 0;
}

int CategoryButtons::categoryTextColour(int c) const
{
    return validCategory(c) ? m_categories[c].textColour : -1;
}

// An unknown category counts as collapsed.
bool CategoryButtons::isCollapsed(int c) const
{
    return validCategory(c) ? m_categories[c].collapsed : true;
}

void CategoryButtons::setCollapsed(int c, bool collapsed)
{
    if (!validCategory(c) || m_categories[c].collapsed == collapsed)
        return;
    m_categories[c].collapsed = collapsed;
    layoutChanged();
    // Emitted after the new state is in place, so a handler can already add items or ask for
    // rectangles. The early return above keeps a repeated call from reporting again.
    if (!collapsed)
        emit categoryExpanded(c);
}

int CategoryButtons::addItem(int c, const QString &caption, Command command, const QString &hint)
{
    if (!validCategory(c))
        return -1;
    insertItem(c, int(m_categories[c].items.size()), caption, std::move(command), hint);
    return int(m_categories[c].items.size()) - 1;
}

void CategoryButtons::insertItem(int c, int index, const QString &caption, Command command,
                                 const QString &hint)
{
    if (!validCategory(c))
        return;
    // An index out of range is brought to the nearest end instead of being refused.
    index = qBound(0, index, int(m_categories[c].items.size()));
    m_categories[c].items.insert(index, Item{caption, hint, std::move(command)});
    // Keeps the selection on the same item: with item 2 selected, an insertion at 2 moves it to 3
    // and one at 3 leaves it. No signal is sent, as the selected item is still the same.
    if (c == m_selCategory && index <= m_selItem)
        ++m_selItem;
    layoutChanged();
}

void CategoryButtons::removeItem(int c, int index)
{
    if (!validItem(c, index))
        return;
    m_categories[c].items.removeAt(index);
    if (c == m_selCategory) {
        // Removing the selected item clears the selection without a signal; removing one above it
        // shifts the index down.
        if (index == m_selItem)
            m_selCategory = m_selItem = -1;
        else if (index < m_selItem)
            --m_selItem;
    }
    // The old hover index could now name another item or none; the next mouse move finds it again.
    m_hotCategory = m_hotItem = -1;
    layoutChanged();
}

int CategoryButtons::itemCount(int c) const
{
    return validCategory(c) ? int(m_categories[c].items.size()) : 0;
}

QString CategoryButtons::itemCaption(int c, int i) const
{
    return validItem(c, i) ? m_categories[c].items[i].caption : QString();
}

QString CategoryButtons::itemHint(int c, int i) const
{
    return validItem(c, i) ? m_categories[c].items[i].hint : QString();
}

int CategoryButtons::findItem(int c, const QString &caption) const
{
    for (int i = 0; i < itemCount(c); ++i)
        if (m_categories[c].items[i].caption == caption)
            return i;
    return -1;
}

// An invalid pair clears the selection, so both numbers are either valid or -1. Clearing sends no
// signal.
void CategoryButtons::setSelectedItem(int c, int i)
{
    if (!validItem(c, i))
        c = i = -1;
    if (c == m_selCategory && i == m_selItem)
        return;
    m_selCategory = c;
    m_selItem = i;
    update();
    if (c >= 0)
        emit selectedItemChange(c, i);
}

void CategoryButtons::setButtonColours(int regular, int selected)
{
    m_regular = regular;
    m_selected = selected;
    update();
}

void CategoryButtons::clickItem(int c, int i)
{
    if (!validItem(c, i))
        return;
    setSelectedItem(c, i);
    // The selection handler may have changed the items; take the command anew.
    if (validItem(c, i)) {
        // The copy keeps the callable alive while it runs, even if the command removes its own
        // item.
        const Command command = m_categories[c].items[i].command;
        if (command)
            command();
    }
    // Sent even when the item has no command or the selection handler removed it.
    emit clicked();
}

void CategoryButtons::clickCategory(int c)
{
    if (!validCategory(c))
        return;
    // When this expands the category, categoryExpanded is sent before clicked.
    setCollapsed(c, !m_categories[c].collapsed);
    emit clicked();
}

// Adds up the heights of everything above the bar. With three items in view in the first category,
// the second bar starts at 22 + 3 * 24 = 94. An unknown category gives an empty rectangle, which
// contains no point.
QRect CategoryButtons::categoryRect(int c) const
{
    int y = 0;
    for (int k = 0; k < m_categories.size(); ++k) {
        if (k == c)
            return QRect(0, y, width(), captionHeight);
        y += captionHeight + 2;
        if (!m_categories[k].collapsed)
            y += int(m_categories[k].items.size()) * (buttonHeight + 2);
    }
    return QRect();
}

QRect CategoryButtons::itemRect(int c, int i) const
{
    if (!validItem(c, i) || m_categories[c].collapsed)
        return QRect();
    const QRect caption = categoryRect(c);
    // Centred, but at least 2 pixels from the left: a width of 200 gives 10, and below 184 the
    // right side is cut off.
    const int left = qMax(2, (width() - buttonWidth) / 2);
    // QRect::bottom() is the last row inside the bar, so adding 3 leaves a gap of 2: under a bar
    // at 0 the items start at 22, 46 and so on. The steps must match those in categoryRect and
    // sizeHint.
    return QRect(left, caption.bottom() + 3 + i * (buttonHeight + 2), buttonWidth, buttonHeight);
}

QSize CategoryButtons::sizeHint() const
{
    int h = 0;
    for (const Category &c : m_categories) {
        h += captionHeight + 2;
        if (!c.collapsed)
            h += int(c.items.size()) * (buttonHeight + 2);
    }
    return QSize(buttonWidth + 20, qMax(h, 229));
}

// On a miss, as in the gaps between buttons, the outputs are left untouched, so callers set them
// beforehand.
bool CategoryButtons::hitTest(const QPoint &pos, int *category, int *item) const
{
    for (int c = 0; c < m_categories.size(); ++c) {
        if (categoryRect(c).contains(pos)) {
            *category = c;
            *item = -1;
            return true;
        }
        // Items of a collapsed category have empty rectangles and cannot be hit.
        for (int i = 0; i < itemCount(c); ++i) {
            if (itemRect(c, i).contains(pos)) {
                *category = c;
                *item = i;
                return true;
            }
        }
    }
    return false;
}

void CategoryButtons::layoutChanged()
{
    // An item that went out of view hands the focus to its bar.
    if (!validCategory(m_focusCategory)) {
        m_focusCategory = 0;
        m_focusItem = -1;
    } else if (m_focusItem >= 0 && (m_categories[m_focusCategory].collapsed ||
                                    !validItem(m_focusCategory, m_focusItem)))
        m_focusItem = -1;
    // Tells the surrounding layout that sizeHint has changed.
    updateGeometry();
    update();
}

// A first category with two items in view and a collapsed second give (0, -1), (0, 0), (0, 1), (1,
// -1). The pairs have the form of the focus pair, so keyPressEvent can look it up here.
QList<std::pair<int, int>> CategoryButtons::entries() const
{
    QList<std::pair<int, int>> out;
    for (int c = 0; c < m_categories.size(); ++c) {
        out.append({c, -1});
        if (!m_categories[c].collapsed)
            for (int i = 0; i < m_categories[c].items.size(); ++i)
                out.append({c, i});
    }
    return out;
}

// Takes the pair unchecked; callers pass one that exists and is in view.
void CategoryButtons::setFocusEntry(int c, int i)
{
    m_focusCategory = c;
    m_focusItem = i;
    update();
}

void CategoryButtons::keyPressEvent(QKeyEvent *event)
{
    const QList<std::pair<int, int>> all = entries();
    if (all.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A focus pair that is not in the list counts as the first entry.
    const int at = std::max<int>(0, int(all.indexOf({m_focusCategory, m_focusItem})));
    auto go = [&](int index) {
        // Stops at the ends instead of wrapping round.
        index = qBound(0, index, int(all.size()) - 1);
        setFocusEntry(all[index].first, all[index].second);
    };
    const int c = m_focusCategory;
    switch (event->key()) {
    case Qt::Key_Up:
        go(at - 1);
        break;
    case Qt::Key_Down:
        go(at + 1);
        break;
    case Qt::Key_Home:
        go(0);
        break;
    case Qt::Key_End:
        go(int(all.size()) - 1);
        break;
    case Qt::Key_Left:
        if (validCategory(c) && !m_categories[c].collapsed) {
            // From an item, the focus goes up to its bar, which stays in view after the collapse.
            setFocusEntry(c, -1);
            clickCategory(c);
        }
        break;
    case Qt::Key_Right:
        if (validCategory(c) && m_categories[c].collapsed)
            clickCategory(c);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_focusItem >= 0)
            clickItem(c, m_focusItem);
        else
            clickCategory(c);
        break;
    default:
        // The base class lets unused keys go on to the parent, so the accept below must be
        // skipped.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CategoryButtons::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The keyboard starts where the user is: on the selected item when in view.
    if (event->reason() != Qt::MouseFocusReason && validItem(m_selCategory, m_selItem) &&
        !m_categories[m_selCategory].collapsed)
        setFocusEntry(m_selCategory, m_selItem);
    update();
}

void CategoryButtons::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // Repaints to take away the dotted frame, which is drawn only while the panel has the focus.
    update();
}

namespace {

// The keyboard's place: a dotted frame inside the bar or item.
void drawFocus(QPainter &p, const QRect &r)
{
    p.save();
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // drawRect with a thin pen reaches one pixel past the width and height, so 3 on the right and
    // bottom matches 2 on the left and top.
    p.drawRect(r.adjusted(2, 2, -3, -3));
    p.restore();
}

} // namespace

void CategoryButtons::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QFont bold = font();
    bold.setBold(true);
    for (int c = 0; c < m_categories.size(); ++c) {
        const Category &cat = m_categories[c];
        const QRect bar = categoryRect(c);
        p.fillRect(bar, Kovri::toQColor(cat.colour));
        p.setPen(Kovri::toQColor(cat.colour).darker(130));
        p.drawRect(bar.adjusted(0, 0, -1, -1));
        p.setFont(bold);
        p.setPen(cat.textColour >= 0 ? Kovri::toQColor(cat.textColour)
                                     : palette().color(QPalette::WindowText));
        // A small triangle tells expanded from collapsed.
        const QString mark = cat.collapsed ? QStringLiteral("\u25B8 ") : QStringLiteral("\u25BE ");
        p.drawText(bar.adjusted(6, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, mark + cat.caption);
        // An item of -1 means that the bar itself has the focus.
        if (hasFocus() && c == m_focusCategory && m_focusItem < 0)
            drawFocus(p, bar);
        if (cat.collapsed)
            continue;
        p.setFont(font());
        for (int i = 0; i < cat.items.size(); ++i) {
            const QRect r = itemRect(c, i);
            const bool selected = c == m_selCategory && i == m_selItem;
            const bool hot = c == m_hotCategory && i == m_hotItem;
            // Selection wins over hover: a selected button keeps its fill under the mouse, while
            // either state gets the darker border.
            QColor fill = Kovri::toQColor(selected ? m_selected : m_regular);
            if (hot && !selected)
                fill = fill.lighter(104);
            p.fillRect(r, fill);
            p.setPen(fill.darker(hot || selected ? 150 : 120));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(r.adjusted(8, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       cat.items[i].caption);
            if (hasFocus() && c == m_focusCategory && i == m_focusItem)
                drawFocus(p, r);
        }
    }
}

void CategoryButtons::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    int c = -1, i = -1;
    if (!hitTest(event->position().toPoint(), &c, &i))
        return;
    // Set before the click, whose handlers may change the items; layoutChanged can then correct
    // the focus.
    setFocusEntry(c, i);
    if (i < 0)
        clickCategory(c);
    else
        clickItem(c, i);
}

void CategoryButtons::mouseMoveEvent(QMouseEvent *event)
{
    int c = -1, i = -1;
    // Caption bars do not take the hover; over them and over gaps the pair is cleared.
    if (!hitTest(event->position().toPoint(), &c, &i) || i < 0)
        c = i = -1;
    // Repaints and changes the tooltip only when the mouse enters another item, not at every move.
    if (c != m_hotCategory || i != m_hotItem) {
        m_hotCategory = c;
        m_hotItem = i;
        // The hovered item's hint is the panel's tooltip.
        setToolTip(i >= 0 ? m_categories[c].items[i].hint : QString());
        update();
    }
}

void CategoryButtons::leaveEvent(QEvent *)
{
    m_hotCategory = m_hotItem = -1;
    setToolTip(QString());
    update();
}

} // namespace Kovri
