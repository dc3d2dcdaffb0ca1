#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

namespace Kovri {

// Colours are integers in the settings' order: red in the lowest byte, then
// green, then blue. A value with the top bit set names a system colour (its
// low byte the index, as in the Windows program's files) and is resolved
// through the application's palette.
int resolveColour(int colour);
QColor toQColor(int colour);

// The colour darkened by `percent` per cent: each channel c becomes
// c - c * percent / 100 (integer division); 0 or less leaves the colour as it
// is, more than 100 counts as 100.
int darkerColour(int colour, int percent);

// The category panel of the main window: categories with a coloured caption
// bar that expand and collapse, each holding a column of item buttons. A click
// on an item selects it, performs its command and then reports the click; a
// click on a caption bar expands or collapses the category and reports the
// click.
//
// The panel also takes the keyboard focus (Tab or a click) and shows which
// bar or item has it: Up and Down go through the bars and the items in
// view, Home and End to the first and last, Left collapses and Right
// expands, Enter and Space do what a click there does.
class CategoryButtons : public QWidget
{
    Q_OBJECT
public:
    using Command = std::function<void()>;

    static constexpr int buttonWidth = 180;
    static constexpr int captionHeight = 20;
    static constexpr int buttonHeight = 22;

    explicit CategoryButtons(QWidget *parent = nullptr);

    // --- categories --------------------------------------------------------
    int addCategory(const QString &caption, int colour, int textColour = -1);
    int categoryCount() const { return int(m_categories.size()); }
    QString categoryCaption(int category) const;
    void setCategoryCaption(int category, const QString &caption);
    int categoryColour(int category) const;
    int categoryTextColour(int category) const; // -1: the palette's text colour
    bool isCollapsed(int category) const;
    // Expanding reports categoryExpanded; collapsing reports nothing.
    void setCollapsed(int category, bool collapsed);

    // --- items ---------------------------------------------------------------
    int addItem(int category, const QString &caption, Command command,
                const QString &hint = QString());
    void insertItem(int category, int index, const QString &caption, Command command,
                    const QString &hint = QString());
    void removeItem(int category, int index);
    int itemCount(int category) const;
    QString itemCaption(int category, int index) const;
    QString itemHint(int category, int index) const;
    // The first item of the category with this caption, or -1.
    int findItem(int category, const QString &caption) const;

    // --- selection and colours -------------------------------------------------
    int selectedCategory() const { return m_selCategory; }
    int selectedIndex() const { return m_selItem; }
    // Reports selectedItemChange when the selection really changes.
    void setSelectedItem(int category, int index);
    int regularButtonColour() const { return m_regular; }
    int selectedButtonColour() const { return m_selected; }
    void setButtonColours(int regular, int selected);

    // --- what a mouse click does, callable as such ------------------------------
    void clickItem(int category, int index);
    void clickCategory(int category);

    QRect categoryRect(int category) const;
    QRect itemRect(int category, int index) const;

    // The bar (item -1) or item that has the keyboard's attention.
    int focusCategory() const { return m_focusCategory; }
    int focusItem() const { return m_focusItem; }

    QSize sizeHint() const override;

signals:
    void selectedItemChange(int category, int index);
    void categoryExpanded(int category);
    // After every click, once the item's command or the expanding or
    // collapsing is done.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct Item
    {
        QString caption;
        QString hint;
        Command command;
    };
    struct Category
    {
        QString caption;
        int colour = 0xFFFFFF;
        int textColour = -1;
        bool collapsed = true;
        QList<Item> items;
    };

    bool validCategory(int c) const { return c >= 0 && c < m_categories.size(); }
    bool validItem(int c, int i) const
    {
        return validCategory(c) && i >= 0 && i < m_categories[c].items.size();
    }
    void layoutChanged();
    // The bars and the items in view, top to bottom, as (category, item).
    QList<std::pair<int, int>> entries() const;
    void setFocusEntry(int category, int item);
    // Category and item under a point; item -1 for the caption bar.
    bool hitTest(const QPoint &pos, int *category, int *item) const;

    QList<Category> m_categories;
    int m_selCategory = -1;
    int m_selItem = -1;
    int m_hotCategory = -1;
    int m_hotItem = -1;
    int m_focusCategory = 0;
    int m_focusItem = -1;
    int m_regular = 16316657;
    int m_selected = 14544639;
};

} // namespace Kovri
