/*
 * Turns recipes and an optional shopping list into pages of placed boxes and draws these on a
 * printer or into a PDF. read() fills a recipe from the database; layOut() then leads a Flow, a
 * cursor that moves down the page and opens new ones, through each recipe's parts. Positions are
 * in millimetres, and text is measured at the resolution of the PDF so that lines break as they
 * will be drawn. Footers come last, when the number of pages is known. paint() does no layout of
 * its own and needs the same recipes and paper that layOut() had, because boxes name their recipe
 * by index.
 */
#include "catalogues/recipecard.h"

#include "catalogues/calories/kitchenrows.h"
#include "catalogues/calories/plurals.h"
#include "catalogues/calories/servings.h"
#include "catalogues/webrecipe/recipeexport.h"

#include "data/connection.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace Kovri::RecipeCard {

namespace {

// Text is measured as the PDF writer and the printer draw it: at 1200 dots
// per inch, where hinting no longer moves a glyph.
constexpr double measureDpi = 1200;
// 1200 / 25.4, about 47.24 dots a millimetre; wrap() multiplies by it and lineHeight() divides by
// it.
constexpr double pxPerMm = measureDpi / 25.4;

// Nothing is drawn on this image: layouts and font metrics only take their resolution from it.
// 1200 / 0.0254 is rounded to 47244 dots a metre, which Qt reads back as 1200 dpi. It is made once
// and stays owned here.
QPaintDevice *measureDevice()
{
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_Mono);
        const int dpm = int(std::lround(measureDpi / 0.0254));
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return &image;
}

// Lengths are in millimetres. geometry() fills the members by position, so their order here and in
// its two lists must change together.
struct Geometry
{
    QSizeF paper;
    double left, top, right, bottom; // margins
    double footerBand;               // between the content and the bottom margin
    double scale;                    // of the fonts, A4 = 1
    double pictureWidth, pictureHeight;
    double quantityWidth, unitWidth;
};

// The width left for content is 148 - 24 = 124 mm on A5 and 210 - 36 = 174 mm on A4.
Geometry geometry(Paper paper)
{
    if (paper == Paper::A5)
        return {QSizeF(148, 210), 12, 12, 12, 9, 7, 0.85, 30, 24, 10, 15};
    return {QSizeF(210, 297), 18, 15, 18, 11, 8, 1.0, 40, 32, 13, 18};
}

struct Style
{
    double points;
    bool bold;
    bool italic;
};

// Sizes are for A4; fontOf() multiplies them by the paper's scale, so the title's 18 points become
// 15.3 on A5. Kinds not named share the plain 10 points.
Style styleOf(Kind kind)
{
    switch (kind) {
    case Kind::Title:
        return {18, true, false};
    case Kind::ShoppingTitle:
        return {16, true, false};
    case Kind::Subtitle:
        return {10, false, true};
    case Kind::Heading:
    case Kind::ShoppingGroup:
        return {12, true, false};
    case Kind::StepNumber:
        return {10, true, false};
    case Kind::Calories:
        return {9, false, true};
    case Kind::Footer:
        return {7.5, false, false};
    default:
        return {10, false, false};
    }
}

// Both measuring and painting take their fonts from here. A font made elsewhere for one of them
// would let lines run past the width they were broken for.
QFont fontOf(Kind kind, double scale)
{
    const Style s = styleOf(kind);
    QFont f(fontFamily());
    f.setPointSizeF(s.points * scale);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    return f;
}

QColor colourOf(Kind kind)
{
    switch (kind) {
    case Kind::Subtitle:
    case Kind::Calories:
        return QColor(70, 70, 70);
    case Kind::Footer:
        return QColor(100, 100, 100);
    case Kind::Rule:
        return QColor(150, 150, 150);
    default:
        return Qt::black;
    }
}

// The lines `text` breaks into at `width` mm, each as wide as it is.
QStringList wrap(const QString &text, const QFont &font, double width)
{
    QStringList lines;
    // No text gives no lines at all, and callers count on that to leave a part out.
    if (text.isEmpty())
        return lines;
    QTextLayout layout(text, font, measureDevice());
    QTextOption option;
    // Breaks between words where it can, and inside a word when a single word is wider than the
    // column.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width * pxPerMm);
        // The space at a break belongs to the line before it; trimming keeps it from shifting text
        // that is aligned right.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // Text of blanks alone ends up as no lines, like empty text.
    lines.removeAll(QString());
    return lines;
}

double lineHeight(const QFont &font)
{
    return QFontMetricsF(font, measureDevice()).lineSpacing() / pxPerMm;
}

// A step of the description: "1. Залейте..." or "2) ...".
const QRegularExpression &stepPattern()
{
    // "10) Варить" gives "10" and "Варить". Compiled once and shared by later calls.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,3})[.)]\\s*(.*)$"));
    return re;
}

QString quantityText(double q)
{
    return Calories::quantityText(q, QLocale());
}

// The unit in the form the quantity asks for ("2 щепотки"), when the plural
// rules give it as the quantity followed by a word; else as the table spells it.
QString unitText(std::optional<double> q, const QString &unit)
{
    if (!q)
        return unit.trimmed();
    const QString number = quantityText(*q);
    const QString both = Plural::quantity(*q, unit, QLocale());
    // For 2 and "щепотка" the rules give "2 щепотки"; cutting the number "2" and the space leaves
    // "щепотки". A result that does not begin with the number as printed here cannot be cut and
    // falls through to the table's spelling.
    if (both.startsWith(number + QLatin1Char(' ')))
        return both.mid(number.size() + 1);
    return unit.trimmed();
}

// Lays boxes one after another down the pages.
class Flow
{
public:
    // A bottom above 0 replaces that of the paper, which naturalHeight() uses to measure without
    // page breaks. Opening the first page here means add() has a page to write to from the start.
    Flow(const Options &o, double bottom = -1) : m_g(geometry(o.paper))
    {
        m_area = contentArea(o.paper);
        if (bottom > 0)
            m_area.setBottom(bottom);
        newPage();
    }

    const Geometry &g() const { return m_g; }
    const QRectF &area() const { return m_area; }
    QFont font(Kind k) const { return fontOf(k, m_g.scale); }
    double lh(Kind k) const { return lineHeight(font(k)); }

    double y() const { return m_y; }
    void setY(double y) { m_y = y; }
    void advance(double h) { m_y += h; }
    double room() const { return m_area.bottom() - m_y; }
    // The small tolerance absorbs the rounding of many added heights, so a block that fills the
    // page exactly still fits.
    bool fits(double h) const { return m_y + h <= m_area.bottom() + 1e-6; }
    bool atTop() const { return m_y <= m_area.top() + 1e-6; }

    // Clears the state that belongs to one page: the picture's band and the count of recipes
    // begun. A recipe that runs on to a second page therefore leaves the count at 0 there, and
    // layOut() puts no other recipe below it.
    void newPage()
    {
        m_pages.push_back(Page());
        m_y = m_area.top();
        m_recipesOnPage = 0;
        m_pictureBottom = 0;
    }

    // The picture at the right keeps the band beside it for what is narrow
    // enough: the title, a one-column list of ingredients.
    void keepBeside(double left, double bottom)
    {
        m_pictureLeft = left;
        m_pictureBottom = bottom;
    }
    // Beside the picture the width ends 6 mm before it. On A4 with a picture 40 mm wide that is
    // 174 - 40 - 6 = 128 mm; below the picture it is the whole area.
    double freeWidth() const
    {
        return m_y < m_pictureBottom ? m_pictureLeft - 6 - m_area.left() : m_area.width();
    }
    // Below the picture, for what needs the whole width.
    void clearPicture() { m_y = std::max(m_y, m_pictureBottom); }

    // A new page unless `h` fits below, or the page is still empty.
    bool ensure(double h)
    {
        // The test for the top of the page prevents endless new pages: a block taller than a page
        // is placed at the top all the same.
        if (fits(h) || atTop())
            return false;
        newPage();
        return true;
    }

    // Records the box and leaves the cursor where it is, so boxes of one row can be added side by
    // side.
    void add(Kind kind, const QRectF &mm, const QString &text, int recipe,
             Qt::Alignment align = Qt::AlignLeft)
    {
        m_pages.last().boxes.push_back({kind, mm, text, recipe, align});
    }

    // One line of text at the current top; returns its height.
    double line(Kind kind, double x, double width, const QString &text, int recipe,
                Qt::Alignment align = Qt::AlignLeft)
    {
        // The cursor does not move here either; callers pass the returned height to advance().
        const double h = lh(kind);
        add(kind, QRectF(x, m_y, width, h), text, recipe, align);
        return h;
    }

    int pageCount() const { return int(m_pages.size()); }
    int recipesOnPage() const { return m_recipesOnPage; }
    void countRecipe() { ++m_recipesOnPage; }
    // Moves the pages out, so it must be the last call on a Flow.
    QVector<Page> take() { return std::move(m_pages); }

private:
    Geometry m_g;
    QRectF m_area;
    QVector<Page> m_pages;
    double m_y = 0;
    int m_recipesOnPage = 0;
    double m_pictureLeft = 0;
    double m_pictureBottom = 0;
};

// These gaps are in millimetres and the same on both papers; the scale in Geometry is not applied
// to them.
constexpr double headingGap = 1.2;   // below a heading
constexpr double sectionGap = 4;     // above a heading
constexpr double paragraphGap = 1.5; // between paragraphs
constexpr double rowGap = 0.6;       // between ingredient rows
constexpr double columnGap = 8;      // between two ingredient columns
constexpr double cellGap = 2;        // between name, quantity and unit

// One ingredient row laid out in a column of a width: its lines of name,
// its quantity and unit.
struct RowCell
{
    QStringList name;
    QString quantity;
    QStringList unit;
    // The taller of name and unit plus rowGap, so rows can be stacked by height alone.
    double height = 0;
};

// Breaks the texts and finds the height without placing anything, since ingredients() needs the
// heights of the rows to split them into columns. In an A4 list of two columns each is (174 - 8) /
// 2 = 83 mm wide, which leaves 83 - 13 - 18 - 4 = 48 mm for the name.
RowCell rowCell(const Flow &f, const Calories::Row &row, double factor, double width)
{
    RowCell c;
    const double nameWidth = width - f.g().quantityWidth - f.g().unitWidth - 2 * cellGap;
    const QFont font = f.font(Kind::Ingredient);
    c.name = wrap(row.name.simplified(), font, nameWidth);
    // A row without a name still takes one line, so its quantity and unit have a place.
    if (c.name.isEmpty())
        c.name << QString();
    // A row without a quantity prints none, whatever the factor, and its unit stays as the table
    // spells it. With a factor of 1 the quantity is not passed through scaling.
    std::optional<double> q = Calories::quantityOf(row);
    if (q && factor != 1)
        q = Servings::scaled(*q, row.unitName, factor);
    c.quantity = q ? quantityText(*q) : QString();
    // A long unit name wraps in its cell rather than run into the next column.
    c.unit = wrap(unitText(q, row.unitName), font, f.g().unitWidth);
    c.height = std::max(c.name.size(), c.unit.size()) * f.lh(Kind::Ingredient) + rowGap;
    return c;
}

// Divides the width as rowCell() does. The two must stay the same, or names broken for one width
// would be drawn in another. The quantity stands on the first line of the row, however many lines
// the name takes.
void placeRow(Flow &f, const RowCell &c, double x, double top, double width, int recipe)
{
    const Geometry &g = f.g();
    const double h = f.lh(Kind::Ingredient);
    const double nameWidth = width - g.quantityWidth - g.unitWidth - 2 * cellGap;
    for (int i = 0; i < c.name.size(); ++i)
        if (!c.name[i].isEmpty())
            f.add(Kind::Ingredient, QRectF(x, top + i * h, nameWidth, h), c.name[i], recipe);
    const double qx = x + nameWidth + cellGap;
    if (!c.quantity.isEmpty())
        f.add(Kind::Quantity, QRectF(qx, top, g.quantityWidth, h), c.quantity, recipe,
              Qt::AlignRight);
    for (int i = 0; i < c.unit.size(); ++i)
        f.add(Kind::Unit, QRectF(qx + g.quantityWidth + cellGap, top + i * h, g.unitWidth, h),
              c.unit[i], recipe);
}

// keepWith is the height of what follows, so a heading is never left alone at the foot of a page.
// If both do not fit, a new page is opened and the call repeated once: at the top of a page
// ensure() returns false and the gap is dropped.
double heading(Flow &f, const QString &text, int recipe, double keepWith)
{
    const double h = f.lh(Kind::Heading) + headingGap;
    const double gap = f.atTop() ? 0 : sectionGap;
    if (f.ensure(gap + h + keepWith))
        return heading(f, text, recipe, keepWith);
    f.advance(gap);
    f.line(Kind::Heading, f.area().left(), f.freeWidth(), text, recipe);
    f.advance(h);
    return h;
}

// Joins the parts that are known with a middle dot; with none of them the result is empty and
// header() leaves the line out.
QString subtitle(const Recipe &r)
{
    QStringList parts;
    if (!r.cuisine.trimmed().isEmpty())
        parts << QStringLiteral("Кухня: %1").arg(r.cuisine.trimmed());
    if (!r.dishType.trimmed().isEmpty())
        parts << r.dishType.trimmed();
    if (const std::optional<double> n = r.printedServings()) {
        // "на" asks for the accusative: "на 1 порцию", "на 3,5 порции".
        if (*n == std::floor(*n))
            parts << QStringLiteral("на ") +
                         Plural::count(qint64(*n),
                                       {QStringLiteral("порцию"), QStringLiteral("порции"),
                                        QStringLiteral("порций")},
                                       QLocale());
        else
            parts << QStringLiteral("на %1 порции").arg(quantityText(*n));
    } else if (r.factor != 1) {
        // Without a number of servings a changed recipe shows its factor, rounded to two places:
        // 1.3333 is printed as 1.33 in the locale's form.
        parts << QStringLiteral("× ") + quantityText(std::round(r.factor * 100) / 100);
    }
    return parts.join(QStringLiteral(" · "));
}

void header(Flow &f, const Recipe &r, int recipe)
{
    const Geometry &g = f.g();
    const QRectF &a = f.area();
    static const QImage plate(QStringLiteral(":/report/recipereport.jpg"));
    // A recipe without a picture gets the plate from the resources, loaded once.
    const QImage &picture = r.picture.isNull() ? plate : r.picture;
    double pw = 0, ph = 0;
    if (!picture.isNull() && picture.width() > 0) {
        // Fits the picture into its box and keeps its proportions. On A4, 4000 x 3000 gives 40 x
        // 30 mm; upright, 3000 x 4000 would be 53 mm high, so the height is cut to 32 and the
        // width becomes 24.
        pw = g.pictureWidth;
        ph = pw * picture.height() / picture.width();
        if (ph > g.pictureHeight) {
            ph = g.pictureHeight;
            pw = ph * picture.width() / picture.height();
        }
    }
    // The title keeps left of the picture, never under it.
    const double textWidth = a.width() - (pw > 0 ? pw + 6 : 0);
    QString name = r.name.simplified();
    if (name.isEmpty())
        name = QStringLiteral("Без названия");
    const QStringList title = wrap(name, f.font(Kind::Title), textWidth);
    const QStringList sub = wrap(subtitle(r), f.font(Kind::Subtitle), textWidth);
    const double textHeight = title.size() * f.lh(Kind::Title) +
                              (sub.isEmpty() ? 0 : 1.5 + sub.size() * f.lh(Kind::Subtitle));
    // Title, subtitle and picture are kept on one page. The position is read after this call,
    // because it may have opened a new page.
    f.ensure(std::max(textHeight, ph) + 3);
    const double top = f.y();
    for (const QString &t : title)
        f.advance(f.line(Kind::Title, a.left(), textWidth, t, recipe));
    if (!sub.isEmpty())
        f.advance(1.5);
    for (const QString &t : sub)
        f.advance(f.line(Kind::Subtitle, a.left(), textWidth, t, recipe));
    if (pw > 0) {
        f.add(Kind::Picture, QRectF(a.right() - pw, top, pw, ph), QString(), recipe);
        f.keepBeside(a.right() - pw, top + ph + 2);
    }
    // The cursor goes below the text and not below the picture, which leaves the room beside the
    // picture to a narrow list of ingredients.
    f.setY(top + textHeight);
}

void ingredients(Flow &f, const Recipe &r, int recipe)
{
    if (r.rows.isEmpty())
        return;
    const QRectF &a = f.area();
    const bool two = r.rows.size() >= twoColumnsFrom;
    // One column is capped at 125 mm, which on A4 fits into the 128 mm beside a picture of full
    // width. On A5 it is 124 mm against 88, so the list starts below the picture.
    const double width = two ? (a.width() - columnGap) / 2 : std::min(a.width(), 125.0);
    if (two || width > f.freeWidth())
        f.clearPicture();
    QVector<RowCell> cells;
    for (const Calories::Row &row : r.rows)
        cells.push_back(rowCell(f, row, r.factor, width));
    const QString title = QStringLiteral("Ингредиенты");
    const QString more = QStringLiteral("Ингредиенты (продолжение)");
    // The heading needs room for the first row as well, or it moves to the next page together with
    // it.
    heading(f, title, recipe, cells.first().height);
    int i = 0;
    const int n = int(cells.size());
    bool fresh = false; // a page just begun: a row taller than it goes there all the same
    while (i < n) {
        if (!two) {
            // In one column the page is changed row by row. The row is placed after the new
            // heading without another test, so the loop advances even with a very tall row.
            if (!f.fits(cells[i].height)) {
                f.newPage();
                heading(f, more, recipe, cells[i].height);
            }
            placeRow(f, cells[i], a.left(), f.y(), width, recipe);
            f.advance(cells[i].height);
            ++i;
            continue;
        }
        const double room = f.room();
        // Asks for a new page once for a row: with fresh set the second pass goes on even if the
        // row is too tall, which would otherwise repeat for ever.
        if (cells[i].height > room + 1e-6 && !fresh) {
            f.newPage();
            heading(f, more, recipe, cells[i].height);
            fresh = true;
            continue;
        }
        fresh = false;
        // The rest in two balanced columns when it fits; else each column
        // as full as the page allows, and the rest on the next page.
        double total = 0;
        for (int j = i; j < n; ++j)
            total += cells[j].height;
        int split = -1;
        double best = 1e9;
        double left = 0;
        // Tries each split, rows i to s-1 on the left and the rest on the right, and keeps the one
        // whose taller column is lowest, provided both fit. On a tie the earlier split stays: five
        // equal rows give two left and three right.
        for (int s = i + 1; s <= n; ++s) {
            left += cells[s - 1].height;
            const double tall = std::max(left, total - left);
            if (left <= room + 1e-6 && total - left <= room + 1e-6 && tall < best - 1e-9) {
                best = tall;
                split = s;
            }
        }
        int end = n;
        // No split fits, so the left column is filled first and then the right. With room for 10
        // equal rows and 30 to place, rows 0 to 9 go left, 10 to 19 right, and the last 10 wait
        // for the next page, where they can be balanced.
        if (split < 0) {
            double h = 0;
            split = i;
            while (split < n && h + cells[split].height <= room + 1e-6)
                h += cells[split++].height;
            // Guarantees that i grows in each pass, even when the first row is taller than the
            // room.
            split = std::max(split, i + 1); // at least one row on a page of its own
            h = 0;
            end = split;
            while (end < n && h + cells[end].height <= room + 1e-6)
                h += cells[end++].height;
        }
        const double top = f.y();
        double yl = top, yr = top;
        for (int j = i; j < split; ++j) {
            placeRow(f, cells[j], a.left(), yl, width, recipe);
            yl += cells[j].height;
        }
        for (int j = split; j < end; ++j) {
            placeRow(f, cells[j], a.left() + width + columnGap, yr, width, recipe);
            yr += cells[j].height;
        }
        // What follows starts below the taller of the two columns.
        f.setY(std::max(yl, yr));
        i = end;
        if (i < n) {
            f.newPage();
            heading(f, more, recipe, cells[i].height);
        }
    }
}

// Lines of text flow one by one; a paragraph's first line keeps with what
// stands before it only as a heading does (see heading()).
void paragraphs(Flow &f, const Recipe &r, int recipe)
{
    // Each line of the description is a paragraph. Line ends of all three kinds are made one
    // before splitting, and blank lines are dropped.
    QString text = r.description;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList paras;
    for (const QString &p : text.split(QLatin1Char('\n')))
        if (!p.trimmed().isEmpty())
            paras << p.simplified();
    if (paras.isEmpty())
        return;
    const QRectF &a = f.area();
    const double lh = f.lh(Kind::Text);
    const double indent = 8 * f.g().scale; // room for "10."
    f.clearPicture();
    heading(f, QStringLiteral("Приготовление"), recipe, lh);
    bool first = true;
    for (const QString &p : paras) {
        const QRegularExpressionMatch m = stepPattern().match(p);
        // A number with nothing after it is printed as plain text. "2) Варить" becomes the number
        // "2." at the margin and its text indented by 8 mm on A4, 6.8 on A5, with later lines
        // under the text.
        const bool step = m.hasMatch() && !m.captured(2).isEmpty();
        const double x = step ? a.left() + indent : a.left();
        const double width = a.right() - x;
        const QStringList lines = wrap(step ? m.captured(2) : p, f.font(Kind::Text), width);
        // The gap is left out at the top of a page, so text there starts level with the margin.
        if (!first && !f.atTop())
            f.advance(paragraphGap);
        first = false;
        const int n = int(lines.size());
        // With four lines and room for three, the third line finds no room for two, and the page
        // is changed there: two lines stay and two move on.
        for (int i = 0; i < n; ++i) {
            // Two lines of a step at least on each side of a page break.
            if (i == 0 && n >= 2)
                f.ensure(2 * lh);
            else if (i == n - 2 && n >= 4 && !f.fits(2 * lh))
                f.newPage();
            else
                f.ensure(lh);
            // Added after the page check, so the number stands on the same page and height as the
            // first line of its step.
            if (i == 0 && step)
                f.add(Kind::StepNumber, QRectF(a.left(), f.y(), indent, lh),
                      m.captured(1) + QLatin1Char('.'), recipe);
            f.advance(f.line(Kind::Text, x, width, lines[i], recipe));
        }
    }
}

void calories(Flow &f, const Recipe &r, int recipe)
{
    if (r.calories.trimmed().isEmpty())
        return;
    const QRectF &a = f.area();
    const QStringList lines = wrap(r.calories.simplified(), f.font(Kind::Calories), a.width());
    const double lh = f.lh(Kind::Calories);
    // The summary uses the whole width and so has to start below a picture that is still beside
    // the cursor.
    f.clearPicture();
    if (!f.atTop())
        f.advance(3);
    for (const QString &l : lines) {
        f.ensure(lh);
        f.advance(f.line(Kind::Calories, a.left(), a.width(), l, recipe));
    }
}

// Used both for the real pages and by naturalHeight(), so the measured height stays true to what
// is printed. The closing clearPicture() counts a picture that reaches lower than the text.
void recipeBody(Flow &f, const Recipe &r, int recipe)
{
    header(f, r, recipe);
    ingredients(f, r, recipe);
    paragraphs(f, r, recipe);
    calories(f, r, recipe);
    f.clearPicture();
}

// The height the recipe takes laid out on an endless page.
double naturalHeight(const Recipe &r, const Options &o)
{
    // A bottom at 1,000,000 mm rules out page breaks in practice. The boxes are thrown away with
    // the Flow, so the recipe index 0 has no effect.
    Flow f(o, 1e6);
    const double top = f.y();
    recipeBody(f, r, 0);
    return f.y() - top;
}

void shoppingList(Flow &f, const ShoppingPart &s)
{
    const QRectF &a = f.area();
    // Starts on a page of its own, but uses the first page when no recipe stands before it. Its
    // boxes carry -1, as they belong to no recipe.
    if (!f.atTop())
        f.newPage();
    f.advance(
        f.line(Kind::ShoppingTitle, a.left(), a.width(), QStringLiteral("Список покупок"), -1));
    f.advance(1.5);
    if (!s.recipeNames.isEmpty()) {
        const QString line = QStringLiteral("Рецепты: ") + s.recipeNames.join(QStringLiteral("; "));
        for (const QString &l : wrap(line, f.font(Kind::ShoppingLine), a.width())) {
            f.ensure(f.lh(Kind::ShoppingLine));
            f.advance(f.line(Kind::ShoppingLine, a.left(), a.width(), l, -1));
        }
    }
    const QLocale locale;
    // On A4 the amount takes 62 mm at the right, which leaves 174 - 62 - 2 = 110 mm for the name.
    const double amountWidth = 62 * f.g().scale;
    const double nameWidth = a.width() - amountWidth - cellGap;
    for (const Shopping::Group &g : s.groups) {
        const double lh = f.lh(Kind::ShoppingItem);
        const double h = f.lh(Kind::ShoppingGroup) + headingGap;
        // Group title and one line of its first item must fit together. The gap is added only if
        // the group stays on the current page below something else.
        if (f.ensure(sectionGap + h + lh) == false && !f.atTop())
            f.advance(sectionGap);
        f.advance(f.line(Kind::ShoppingGroup, a.left(), a.width(),
                         g.kind.isEmpty() ? QStringLiteral("Прочее") : g.kind, -1));
        f.advance(headingGap);
        for (const Shopping::Item &item : g.items) {
            const QStringList name = wrap(QStringLiteral("☐ ") + item.name.trimmed(),
                                          f.font(Kind::ShoppingItem), nameWidth);
            const QStringList amount =
                wrap(Shopping::amountText(item, locale), f.font(Kind::ShoppingAmount), amountWidth);
            const int lines = std::max(name.size(), amount.size());
            // An item is never split between pages: the height of the longer side, name or amount,
            // is reserved first and both start at the same top.
            f.ensure(lines * lh + rowGap);
            const double top = f.y();
            for (int i = 0; i < name.size(); ++i)
                f.add(Kind::ShoppingItem, QRectF(a.left(), top + i * lh, nameWidth, lh), name[i],
                      -1);
            for (int i = 0; i < amount.size(); ++i)
                f.add(Kind::ShoppingAmount,
                      QRectF(a.right() - amountWidth, top + i * lh, amountWidth, lh), amount[i], -1,
                      Qt::AlignRight);
            f.advance(lines * lh + rowGap);
        }
    }
}

// Runs over finished pages, because "Страница 1 из 3" needs the total. The boxes lie in the band
// that contentArea() keeps free, in three equal parts: program name, page number and date. An
// empty name or an invalid date leaves its part blank.
void footers(QVector<Page> &pages, const Options &o)
{
    const Geometry g = geometry(o.paper);
    const QRectF a = contentArea(o.paper);
    const double h = lineHeight(fontOf(Kind::Footer, g.scale));
    const double y = g.paper.height() - g.bottom - h;
    const double third = a.width() / 3;
    const QString date =
        o.date.isValid() ? QLocale().toString(o.date, QStringLiteral("d MMMM yyyy")) : QString();
    for (int i = 0; i < pages.size(); ++i) {
        QVector<Box> &b = pages[i].boxes;
        b.push_back(
            {Kind::Rule, QRectF(a.left(), y - 1.2, a.width(), 0.2), QString(), -1, Qt::AlignLeft});
        if (!o.programName.isEmpty())
            b.push_back(
                {Kind::Footer, QRectF(a.left(), y, third, h), o.programName, -1, Qt::AlignLeft});
        b.push_back({Kind::Footer, QRectF(a.left() + third, y, third, h),
                     QStringLiteral("Страница %1 из %2").arg(i + 1).arg(pages.size()), -1,
                     Qt::AlignHCenter});
        if (!date.isEmpty())
            b.push_back(
                {Kind::Footer, QRectF(a.right() - third, y, third, h), date, -1, Qt::AlignRight});
    }
}

} // namespace

std::optional<double> Recipe::printedServings() const
{
    // The factor and the recipe's own servings decide the result together. When it is nullopt,
    // subtitle() prints the factor instead.
    Servings::Choice c;
    c.factor = factor;
    c.recipeServings = servings;
    return c.servings();
}

Recipe read(Connection &connection, qint64 recipe, double factor)
{
    Recipe r;
    r.key = recipe;
    const std::optional<WebRecipe::StoredRecipe> head = WebRecipe::readHead(connection, recipe);
    // An unknown recipe comes back with only its key set; layOut() would give it the placeholder
    // title.
    if (!head)
        return r;
    r.name = head->name;
    r.description = head->description;
    r.cuisine = head->cuisine;
    r.dishType = head->dish;
    // Data that cannot be decoded gives a null image, which is then treated like a recipe without
    // a picture.
    if (!head->picture.isEmpty())
        r.picture = QImage::fromData(head->picture);
    r.rows = Calories::recipeRows(connection, recipe);
    r.servings = Calories::servings(connection, recipe);
    // A factor of 0 or less becomes 1. This comes before the summary, so calories and quantities
    // are for the same factor.
    r.factor = factor > 0 ? factor : 1;
    Servings::Choice shown;
    shown.factor = r.factor;
    r.calories = Calories::summary(connection, recipe, QLocale(), shown);
    return r;
}

QSizeF paperSize(Paper paper)
{
    return geometry(paper).paper;
}

// Margins and the footer's band are taken off: on A4 the area runs from (18, 15) to (192, 278),
// 174 x 263 mm.
QRectF contentArea(Paper paper)
{
    const Geometry g = geometry(paper);
    return QRectF(QPointF(g.left, g.top),
                  QPointF(g.paper.width() - g.right, g.paper.height() - g.bottom - g.footerBand));
}

QVector<Page> layOut(const QList<Recipe> &recipes, const std::optional<ShoppingPart> &shopping,
                     const Options &options)
{
    // One Flow serves the whole document, so recipes and shopping list share the page sequence.
    Flow f(options);
    constexpr double separation = 8; // between two recipes of one page
    for (int i = 0; i < recipes.size(); ++i) {
        if (i > 0) {
            // A short recipe goes below the one short recipe of the page
            // when it fits there whole.
            if (options.twoPerPage && f.recipesOnPage() == 1 &&
                f.fits(separation + naturalHeight(recipes[i], options))) {
                // The rule is drawn in the middle of the 8 mm between the recipes. A third recipe
                // does not get here, as the count is 2 by then and a new page is opened.
                const double middle = f.y() + separation / 2;
                f.add(Kind::Rule, QRectF(f.area().left(), middle - 0.1, f.area().width(), 0.2),
                      QString(), -1);
                f.advance(separation);
            } else {
                f.newPage();
            }
        }
        // Must come after newPage(), which sets the count to 0. The index i goes into the boxes
        // and is how paint() finds the picture.
        f.countRecipe();
        recipeBody(f, recipes[i], i);
    }
    if (shopping)
        shoppingList(f, *shopping);
    // The pages leave the Flow complete; only the footers are added to them afterwards.
    QVector<Page> pages = f.take();
    footers(pages, options);
    return pages;
}

void paint(const QVector<Page> &pages, const QList<Recipe> &recipes, const Options &options,
           QPagedPaintDevice *device)
{
    const Geometry g = geometry(options.paper);
    // Paper, orientation and margins are set before the painter begins, so that they hold for the
    // first page too.
    device->setPageSize(QPageSize(g.paper, QPageSize::Millimeter));
    device->setPageOrientation(QPageLayout::Portrait);
    device->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter p(device);
    // Dots of the device in a millimetre; at 1200 dpi it is the same 47.24 as in measuring. Fonts
    // need no such factor, since their points are scaled by the device itself.
    const double k = device->logicalDpiY() / 25.4;
    // A printer that keeps margins of its own puts the origin inside them.
    const QRect paintRect = device->pageLayout().paintRectPixels(device->logicalDpiX());
    // If the printable area begins 60 dots from the left edge, every box is moved 60 dots left,
    // which puts it at its place on the paper. With no margins the shift is 0.
    const QPointF origin(-paintRect.left(), -paintRect.top());
    static const QImage plate(QStringLiteral(":/report/recipereport.jpg"));
    for (int i = 0; i < pages.size(); ++i) {
        // The device starts with its first page open, so a new one is asked for only between
        // pages.
        if (i > 0)
            device->newPage();
        for (const Box &b : pages[i].boxes) {
            const QRectF r(origin.x() + b.mm.x() * k, origin.y() + b.mm.y() * k, b.mm.width() * k,
                           b.mm.height() * k);
            switch (b.kind) {
            case Kind::Rule:
                p.fillRect(r, colourOf(b.kind));
                break;
            case Kind::Picture: {
                // A box of a recipe without its own picture, or with an index outside the list,
                // gets the plate, the same choice as in header().
                const bool own = b.recipe >= 0 && b.recipe < recipes.size() &&
                                 !recipes[b.recipe].picture.isNull();
                p.drawImage(r, own ? recipes[b.recipe].picture : plate);
                break;
            }
            default:
                p.setFont(fontOf(b.kind, g.scale));
                p.setPen(colourOf(b.kind));
                // The text was broken in the layout, so it is drawn as one line. Without clipping,
                // a glyph that reaches slightly past its box is not cut off.
                p.drawText(r,
                           int(b.align | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip,
                           b.text);
            }
        }
    }
}

QByteArray pdf(const QVector<Page> &pages, const QList<Recipe> &recipes, const Options &options,
               const QString &title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // Set before paint(), which takes its scale from the writer. It equals the measuring
        // resolution, so widths match the line breaks.
        writer.setResolution(int(measureDpi));
        writer.setTitle(title);
        writer.setCreator(options.programName);
        // paint() ends its painter before it returns, and the block then destroys the writer, so
        // both are done with the buffer when the bytes are handed back.
        paint(pages, recipes, options, &writer);
    }
    return bytes;
}

// Picks the first of three families that is installed with Cyrillic, else the system's general
// font. The choice is made at the first call and kept, so measuring and painting agree within a
// run. Qt's font database needs the application object to exist by then.
QString fontFamily()
{
    static const QString family = [] {
        const QStringList families = QFontDatabase::families(QFontDatabase::Cyrillic);
        for (const char *wanted : {"DejaVu Sans", "Liberation Sans", "FreeSans"})
            if (families.contains(QLatin1String(wanted), Qt::CaseInsensitive))
                return QString::fromLatin1(wanted);
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

} // namespace Kovri::RecipeCard
