/*
 * Collects one recipe and its composition rows from the open datasets and paints them as a header,
 * rows and a footer on a paged device, or into PDF bytes through that same painting path. Layout
 * holds the painter, the scale and the running top position; the band functions share it, ask for
 * room, draw relative to the top and then move it down, so they must run in page order. Text is
 * measured for the target device before it is placed, which lets long names, rows and descriptions
 * grow and continue on new pages.
 */
#include "catalogues/recipereport.h"

#include "catalogues/calories/kitchenrows.h"

#include "data/datamodules.h"
#include "data/dataset.h"
#include "data/safefile.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace Kovri {

namespace {

// Millimetres from the page's top edge between which the bands are laid.
constexpr double firstBandTop = 5;
// A4 is 297 mm high, so 10 mm stay free at the foot. A fresh page offers 287 - 5 = 282 mm, enough
// for 56 rows of 5 mm.
constexpr double lastBandBottom = 287;

constexpr double headerHeight = 44;
constexpr double rowHeight = 5;
// Made up of 6 mm above the description box, the 128 mm box itself and 14 mm for the calorie line
// and the web address.
constexpr double footerHeight = 148;
constexpr double descriptionHeight = 128;

// Whole numbers lose their decimals (2.0 gives "2"), text that is not a number is returned
// unchanged, and null gives an empty string.
QString quantityText(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return v.toString();
    if (d == double(qint64(d)))
        return QString::number(qint64(d));
    // The decimal sign follows the user's locale, without group separators. Fifteen significant
    // digits hide binary rounding noise: 0.30000000000000004 prints as 0.3.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(d, 'g', 15);
}

// Paints the bands one after the other from the top of the first page and
// starts a new page whenever the next piece does not fit.
class Layout
{
public:
    Layout(QPagedPaintDevice *device, const QString &site) : m_device(device), m_site(site)
    {
        // The page layout has to be set before the painter begins, because the first page starts
        // there.
        device->setPageSize(QPageSize(QPageSize::A4));
        device->setPageOrientation(QPageLayout::Portrait);
        device->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        m_painter.begin(device);
        // Device units per millimetre, about 23.6 at 600 dpi; the scale is used for both axes.
        m_k = device->logicalDpiY() / 25.4;
        // A printer that keeps margins of its own puts the origin inside
        // them: positions are kept from the paper's edge all the same.
        const QPageLayout page = device->pageLayout();
        const QRect paint = page.paintRectPixels(device->logicalDpiX());
        m_origin = QPointF(-paint.left(), -paint.top());
        // The family, scale and origin must be set before startPage() and the band functions use
        // them.
        m_family = RecipeReport::fontFamily();
        startPage();
    }

    // Ends painting, which completes the output on the device; nothing may be drawn through this
    // Layout afterwards.
    int finish()
    {
        m_painter.end();
        return m_pages;
    }

    QFont font(double points, bool bold = false) const
    {
        QFont f(m_family);
        f.setPointSizeF(points);
        f.setBold(bold);
        f.setStyleHint(QFont::TypeWriter);
        return f;
    }

    // Here x counts from the paper's left edge but y from the current top, so a band's coordinates
    // stay the same wherever it lands on the page.
    QRectF rect(double x, double y, double w, double h) const
    {
        return QRectF(m_origin.x() + x * m_k, m_origin.y() + (m_y + y) * m_k, w * m_k, h * m_k);
    }

    // The height in millimetres that `text` needs, wrapped at `width` mm.
    double height(const QString &text, const QFont &f, double width)
    {
        m_painter.setFont(f);
        // The huge height leaves only the width as a limit. Measuring with the painter that later
        // draws makes the wrapping match; it also changes the painter's font, which text() sets
        // again for itself.
        const QRectF r = m_painter.boundingRect(QRectF(0, 0, width * m_k, 1e7),
                                                Qt::TextWordWrap | Qt::AlignLeft, text);
        return r.height() / m_k;
    }

    void text(double x, double y, double w, double h, const QFont &f, int flags, const QString &s,
              const QColor &colour = Qt::black)
    {
        m_painter.setFont(f);
        m_painter.setPen(colour);
        m_painter.drawText(rect(x, y, w, h), flags | Qt::TextWordWrap, s);
    }

    void ruleBelow(double x, double y, double w, double h)
    {
        QPen pen(Qt::black);
        pen.setWidthF(0.3 * m_k);
        m_painter.setPen(pen);
        const QRectF r = rect(x, y, w, h);
        m_painter.drawLine(r.bottomLeft(), r.bottomRight());
    }

    // Callers draw this before the text that may overlap it. It leaves the pen grey, so code that
    // draws without text() must set black again.
    void webAddress(double x, double y)
    {
        if (m_site.isEmpty())
            return;
        // The classic button face: a light grey that stays behind the text.
        static const QColor buttonFace(240, 240, 240);
        text(x, y, 118, 5, font(11, true), Qt::AlignLeft | Qt::AlignTop, m_site, buttonFace);
    }

    // Makes room for `h` millimetres below the current top, on a new page
    // when the current one is already partly filled.
    void need(double h)
    {
        // The second condition keeps a piece taller than a whole page from leaving an empty page
        // behind: at the top of a page it is drawn where it is. With the top at 240, a 148 mm band
        // would end at 388, past 287, and moves on.
        if (m_y + h > lastBandBottom && m_y > firstBandTop)
            newPage();
    }

    void newPage()
    {
        m_device->newPage();
        ++m_pages;
        startPage();
    }

    double top() const { return m_y; }
    void advance(double h) { m_y += h; }
    void moveTo(double y) { m_y = y; }
    double pxPerMm() const { return m_k; }
    QPainter &painter() { return m_painter; }
    QPagedPaintDevice *device() const { return m_device; }
    QPointF origin() const { return m_origin; }

private:
    void startPage()
    {
        // Resetting the top here means positions taken before a page change are no longer valid;
        // callers must read top() again.
        m_y = firstBandTop;
        static const QImage picture(QStringLiteral(":/report/recipereport.jpg"));
        if (!picture.isNull()) {
            // At the picture's own size (96 dots per inch), not stretched.
            const QRectF r(m_origin.x() + 164 * m_k, m_origin.y() + 3 * m_k,
                           picture.width() * 25.4 / 96 * m_k, picture.height() * 25.4 / 96 * m_k);
            m_painter.drawImage(r, picture);
        }
    }

    QPagedPaintDevice *m_device;
    QString m_site;
    QPainter m_painter;
    double m_k = 1;
    QPointF m_origin;
    QString m_family;
    double m_y = firstBandTop;
    int m_pages = 1;
};

// The recipe's name stands left of the plate picture (from 164 mm): it wraps
// there rather than run under it.
constexpr double nameLeft = 70;
constexpr double nameWidth = 92;

void paintHeader(Layout &l, const RecipeReportData &d)
{
    const QFont nameFont = l.font(16, true);
    // The header has 15 mm for the name. A name 22 mm high gives extra = 7, which moves the table
    // titles from 33 to 40 and makes the band 51 mm.
    const double extra = std::max(0.0, l.height(d.name, nameFont, nameWidth) - 15);
    l.need(headerHeight + extra);
    l.webAddress(15, 11);
    l.webAddress(16, 24);
    const QFont big = l.font(18);
    l.text(15, 16, 32, 7, big, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Рецепт №"));
    l.text(48, 16, 22, 7, big, Qt::AlignLeft | Qt::AlignTop, d.number);
    l.text(nameLeft, 16, nameWidth, 15 + extra, nameFont, Qt::AlignLeft | Qt::AlignTop, d.name);
    const QFont title = l.font(16);
    l.text(16, 33 + extra, 94, 11, title, Qt::AlignLeft | Qt::AlignVCenter,
           QStringLiteral("Список ингредиентов"));
    l.ruleBelow(16, 33 + extra, 94, 11);
    l.text(110, 33 + extra, 88, 11, title, Qt::AlignCenter, QStringLiteral("Дозировка"));
    l.ruleBelow(110, 33 + extra, 88, 11);
    l.advance(headerHeight + extra);
}

void paintRows(Layout &l, const RecipeReportData &d)
{
    const QFont f = l.font(12);
    // Room is requested row by row, so a page break falls between rows and does not split one.
    for (const RecipeReportData::Row &row : d.rows) {
        // A long name or unit wraps and the row grows rather than cut it.
        const double h = std::max({rowHeight, l.height(row.ingredient, f, 94),
                                   l.height(row.quantity, f, 29), l.height(row.unit, f, 59)});
        l.need(h);
        l.text(16, 0, 94, h, f, Qt::AlignLeft | Qt::AlignTop, row.ingredient);
        l.text(110, 0, 29, h, f, Qt::AlignHCenter | Qt::AlignTop, row.quantity);
        l.text(139, 0, 59, h, f, Qt::AlignLeft | Qt::AlignTop, row.unit);
        l.advance(h);
    }
}

void paintFooter(Layout &l, const RecipeReportData &d)
{
    const double k = l.pxPerMm();
    const QFont f = l.font(12);
    QString text = d.description;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A QTextLine refers to its QTextLayout, so the layouts must live until the last line is
    // drawn. Holding them by pointer keeps them in place while the vector grows.
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    struct Line
    {
        QTextLine line;
        double height; // mm
    };
    std::vector<Line> lines;
    double total = 0;
    // Splitting an empty string would still give one paragraph, and with it a blank line.
    if (!text.isEmpty()) {
        for (const QString &p : text.split(QLatin1Char('\n'))) {
            auto layout = std::make_unique<QTextLayout>(p, f, l.device());
            layout->setTextOption(option);
            layout->beginLayout();
            double y = 0;
            for (QTextLine line = layout->createLine(); line.isValid();
                 line = layout->createLine()) {
                // The width must be set before the height is read, since it decides how much text
                // the line takes.
                line.setLineWidth(181 * k);
                line.setPosition(QPointF(0, y));
                y += line.height();
                lines.push_back({line, line.height() / k});
                total += line.height() / k;
            }
            layout->endLayout();
            paragraphs.push_back(std::move(layout));
        }
    }
    l.painter().setPen(Qt::black);
    auto drawLine = [&](const Line &line, double mmTop) {
        // Takes a position from the page's edge, not from the band's top. The line's own offset in
        // its paragraph is subtracted because draw() adds it back.
        const QPointF at(l.origin().x() + 14.5 * k, l.origin().y() + mmTop * k - line.line.y());
        line.line.draw(&l.painter(), at);
    };
    // The calorie line wraps when long; every line of it is printed, so a
    // second line takes room above its place from the description's box.
    const QFont small = l.font(10);
    const double caloriesHeight =
        d.calories.isEmpty() ? 0 : std::max(5.0, l.height(d.calories, small, 181));
    // Calories 12 mm high rise by 7: they start at 127.5 instead of 134.5, and the description's
    // box shrinks from 128 to 121 mm.
    const double caloriesRise = std::max(0.0, caloriesHeight - 5);
    if (total <= descriptionHeight - caloriesRise) {
        // Fits its box: centred in it, the band kept whole on one page.
        l.need(footerHeight);
        l.webAddress(14, 1);
        l.painter().setPen(Qt::black);
        // With 121 mm available and 100 mm of text, the first line starts 6 + 10.5 = 16.5 mm below
        // the band's top.
        double y = l.top() + 6 + (descriptionHeight - caloriesRise - total) / 2;
        for (const Line &line : lines) {
            drawLine(line, y);
            y += line.height;
        }
        if (!d.calories.isEmpty())
            l.text(14.5, 134.5 - caloriesRise, 181, caloriesHeight, small,
                   Qt::AlignHCenter | Qt::AlignTop, d.calories);
        l.webAddress(14, 140);
        l.advance(footerHeight);
        return;
    }
    // Longer than its box: the text runs on line by line over the pages.
    l.need(6 + (lines.empty() ? 0 : lines.front().height));
    l.webAddress(14, 1);
    // From here y runs on its own as a page position; Layout learns of it only through moveTo()
    // after the loop.
    double y = l.top() + 6;
    for (const Line &line : lines) {
        if (y + line.height > lastBandBottom) {
            l.newPage();
            y = l.top();
        }
        l.painter().setPen(Qt::black);
        drawLine(line, y);
        y += line.height;
    }
    l.moveTo(y);
    if (!d.calories.isEmpty()) {
        l.need(caloriesHeight + 0.5);
        l.text(14.5, 0.5, 181, caloriesHeight, small, Qt::AlignHCenter | Qt::AlignTop, d.calories);
        l.advance(caloriesHeight + 0.5);
    }
    l.advance(6);
    // The gap just added may itself pass the limit: from 280 the top becomes 286, and 286 + 5 =
    // 291 sends the address to a new page.
    if (l.top() + 5 > lastBandBottom)
        l.newPage();
    l.webAddress(14, 0);
    l.advance(5);
}

} // namespace

// The creator and site fields are left empty for the caller to fill. The rows are taken from sost
// as it stands, so it must already hold the current recipe's composition.
RecipeReportData RecipeReportData::current(RecipesModule *kitchen, const Servings::Choice &shown)
{
    RecipeReportData d;
    Dataset *recept = kitchen ? kitchen->recept : nullptr;
    if (!recept || !recept->isOpen() || recept->recordCount() == 0)
        return d;
    const qint64 recipe = recept->value(QStringLiteral("recept")).toLongLong();
    Servings::Choice choice = shown;
    // The servings are looked up for this recipe, replacing whatever the caller's choice carried,
    // before the title, amounts and calories use it.
    choice.recipeServings = Calories::servings(*kitchen->kitchen, recipe);
    d.number = recept->text(QStringLiteral("recept"));
    d.name = Servings::title(recept->text(QStringLiteral("naz")), choice, QLocale());
    d.description = recept->text(QStringLiteral("opis"));
    Dataset *sost = kitchen->sost;
    if (sost && sost->isOpen()) {
        const int n = sost->recordCount();
        d.rows.reserve(n);
        for (int i = 0; i < n; ++i) {
            const QString unit = sost->valueAt(i, QStringLiteral("ism")).toString();
            QVariant amount = sost->valueAt(i, QStringLiteral("kolvo"));
            // Null stays empty and zero stays zero; text that is not a number converts to 0 and so
            // is also left unscaled.
            if (choice.isScaled() && !amount.isNull() && amount.toDouble() > 0)
                amount = Servings::scaled(amount.toDouble(), unit, choice.factor);
            d.rows.push_back(
                {sost->valueAt(i, QStringLiteral("ing")).toString(), quantityText(amount), unit});
        }
    }
    d.calories = Calories::summary(*kitchen->kitchen, recipe, QLocale(), choice);
    return d;
}

RecipeReport::RecipeReport(RecipeReportData data) : m_data(std::move(data)) {}

int RecipeReport::paint(QPagedPaintDevice *device) const
{
    Layout l(device, m_data.site);
    paintHeader(l, m_data);
    paintRows(l, m_data);
    paintFooter(l, m_data);
    return l.finish();
}

QByteArray RecipeReport::pdf() const
{
    // The inner block destroys the writer and the buffer, which points at bytes, before bytes is
    // returned.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Must precede paint(), where Layout derives its scale from the resolution.
        writer.setResolution(600);
        writer.setTitle(QStringLiteral("Рецепт № %1 %2").arg(m_data.number, m_data.name));
        writer.setCreator(m_data.creator);
        paint(&writer);
    }
    return bytes;
}

void RecipeReport::writePdf(const QString &fileName) const
{
    // The whole PDF is built in memory before the file is touched.
    writeFileSafely(fileName, pdf());
}

QString RecipeReport::proposedFileName() const
{
    // Line breaks and tabs become single spaces here, so the loop below replaces only the
    // remaining control characters and the forbidden ones: "Суп/борщ" gives "Суп_борщ".
    QString name = m_data.name.simplified();
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : name)
        if (forbidden.contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    // A name made only of dots ends up empty and takes the numbered fallback.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("Рецепт %1").arg(m_data.number).trimmed();
    return name + QStringLiteral(".pdf");
}

QString RecipeReport::fontFamily()
{
    // Chosen once, at the first call, and kept for the program's run; the GUI application must
    // exist by then, as QFontDatabase needs it.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families(QFontDatabase::Cyrillic);
        for (const char *wanted : {"Courier New", "DejaVu Sans Mono"})
            if (families.contains(QLatin1String(wanted), Qt::CaseInsensitive))
                return QString::fromLatin1(wanted);
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    return family;
}

} // namespace Kovri
