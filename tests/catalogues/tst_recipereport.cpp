// The recipe report as the user gets it on paper: rendered to PDF and read
// back with pdftotext, word by word with the positions of the words; and the
// report commands pressed on the main window.

#include "tests/app/programfolder.h"
#include "tests/support/keys.h"
#include "tests/support/pdftext.h"

#include "catalogues/recipereport.h"
#include "catalogues/recipereportcommands.h"
#include "catalogues/recipespage.h"
#include "controls/datasetgrid.h"
#include "data/safefile.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

using namespace Kovri;
using namespace AppFixture;

namespace {

// PDF lengths are in points, 72 to the inch, so dividing by this gives millimetres: 595 pt /
// 2.8346 is about 210 mm, the width of an A4 page.
constexpr double ptPerMm = 72 / 25.4;

// One word of the PDF text with its box. The tests also build placeholders with page -1 to stand
// for a word that was not found.
struct Word
{
    // Counted from 0, unlike the page arguments of the command line tools.
    int page;
    QString text;
    double x, y; // mm from the page's left and top edges
    // The defaults let a placeholder be written with four values only.
    double right = 0, bottom = 0;
};

using TestPdf::run;
using TestPdf::saved;

// Runs pdftotext with -bbox, which writes markup with one element per page and one per word, and
// turns it into a flat list in the order the tool gives. The other helpers take this list, so the
// PDF is parsed only here.
QVector<Word> words(const QByteArray &pdf)
{
    const QString html = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-bbox"), saved(pdf), QStringLiteral("-")});
    QVector<Word> out;
    // Starts before the first page, so that the first page tag makes it 0.
    int page = -1;
    // Pages and words are matched by one pattern so that they come in document order and a word
    // belongs to the page tag last seen. The page alternative captures nothing, which is why the
    // loop looks at the whole match first.
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        QString t = m.captured(5);
        // The ampersand is decoded last. Done first, a printed "&lt;", which arrives as
        // "&amp;lt;", would end up as "<".
        t.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // The tool's points become millimetres here, for example 45.35 pt becomes 16 mm, so the
        // tests compare with the template's measures directly.
        out.push_back({page, t, m.captured(1).toDouble() / ptPerMm,
                       m.captured(2).toDouble() / ptPerMm, m.captured(3).toDouble() / ptPerMm,
                       m.captured(4).toDouble() / ptPerMm});
    }
    return out;
}

// Whether the rendered page shows ink (a dark pixel) in the rectangle, in mm.
bool inkIn(const QByteArray &pdf, int page, const QRectF &mm)
{
    // Shared by all calls and removed when the program ends; each successful call overwrites the
    // same page.png.
    static QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    QProcess p;
    // pdftoppm counts pages from 1, hence page + 1 for both first and last page. With -singlefile
    // the name gets no page number, so the picture is page.png for whichever page is asked.
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
             QString::number(page + 1), QStringLiteral("-l"), QString::number(page + 1),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), saved(pdf), stem});
    // A tool that is missing, too slow or failing counts as no ink, so a test that expects ink
    // fails instead of reading an old picture.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return false;
    const QImage image(stem + QStringLiteral(".png"));
    // Pixels per millimetre at the 100 dpi asked for above, about 3.94: a word 20 mm from the edge
    // starts near pixel 79.
    const double k = 100 / 25.4;
    const QRect r = QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k).toRect();
    // The rectangle is clipped to the picture, so one that reaches over the page's edge is read
    // only where pixels exist. An image that failed to load has height 0 and the loop does not
    // run. QRect's bottom and right are the last pixels inside, hence the <=. Light grey, 128 and
    // above, is not ink.
    for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

// Takes the highest page that carries a word, so a page without text at the end is not counted,
// and an empty list gives 0.
int pageCount(const QVector<Word> &ws)
{
    int pages = 0;
    for (const Word &w : ws)
        pages = std::max(pages, w.page + 1);
    return pages;
}

// The lines of the composition table: words of one page and one height,
// split into the columns of name (from 16 mm), quantity (from 110 mm) and
// unit (from 139 mm).
QVector<RecipeReportData::Row> tableLines(QVector<Word> ws)
{
    // Works on its own copy of the list, as the order pdftotext gives need not go line by line
    // across the columns.
    std::stable_sort(ws.begin(), ws.end(), [](const Word &a, const Word &b) {
        return a.page != b.page ? a.page < b.page : a.y < b.y;
    });
    QVector<RecipeReportData::Row> lines;
    int i = 0;
    // Each round takes the words i to j - 1 as one line. The word at i always matches itself, so j
    // moves at least one step and the loop ends.
    while (i < ws.size()) {
        int j = i;
        RecipeReportData::Row row;
        // Joins the words of a cell with single spaces, which is the form that words(QString)
        // gives the expected texts.
        auto add = [](QString &cell, const QString &t) {
            cell += (cell.isEmpty() ? QString() : QStringLiteral(" ")) + t;
        };
        // Heights are compared with the line's first word, not with the previous one, so small
        // steps cannot add up: with 50.0, 50.3 and 50.6 mm the third word starts a new line.
        while (j < ws.size() && ws[j].page == ws[i].page && std::abs(ws[j].y - ws[i].y) < 0.5)
            ++j;
        // Words of one line may differ slightly in height, and the first sort then leaves them out
        // of reading order. Sorting the group by x puts them left to right before they are joined.
        std::stable_sort(ws.begin() + i, ws.begin() + j,
                         [](const Word &a, const Word &b) { return a.x < b.x; });
        for (int w_ = i; w_ < j; ++w_) {
            const Word &w = ws[w_];
            // The limits lie 1 mm left of the column edges to allow for rounding. A centred "10"
            // at about 123 mm goes to the quantity, a "г" at 139 mm to the unit.
            if (w.x >= 138)
                add(row.unit, w.text);
            else if (w.x >= 109)
                add(row.quantity, w.text);
            else
                add(row.ingredient, w.text);
        }
        // Header, titles, description and footer become lines too, cut at the same columns.
        // Callers have to skip what is not a composition row.
        lines.push_back(row);
        i = j;
    }
    return lines;
}

// Keeps the order of pdftotext and puts one space between words, so a phrase is found even where
// it wraps to the next line.
QString allText(const QVector<Word> &ws)
{
    QStringList t;
    for (const Word &w : ws)
        t << w.text;
    return t.join(QLatin1Char(' '));
}

// Brings an expected text to the form of allText and tableLines: no space at the ends and single
// spaces between words, line breaks included.
QString words(const QString &text)
{
    return text.simplified();
}

// Every composition row shows as a table line of its own, in order.
void verifyRows(const QVector<Word> &ws, const QVector<RecipeReportData::Row> &rows)
{
    const QVector<RecipeReportData::Row> lines = tableLines(ws);
    // Only moves forward through the lines. That makes the order of the rows part of the check,
    // while lines that belong to no row are passed over.
    int at = 0;
    for (const RecipeReportData::Row &r : rows) {
        const int before = at;
        while (at < lines.size() &&
               !(lines[at].ingredient == words(r.ingredient) &&
                 lines[at].quantity == words(r.quantity) && lines[at].unit == words(r.unit)))
            ++at;
        // QFAIL marks the test as failed but returns only from this helper; the calling test goes
        // on with its next statement.
        if (at == lines.size())
            QFAIL(qPrintable(QStringLiteral("row not found after line %1: %2 | %3 | %4")
                                 .arg(before)
                                 .arg(r.ingredient, r.quantity, r.unit)));
        // Steps past the line just matched, so two equal rows need two printed lines.
        ++at;
    }
}

// Checks the parts that every report has, whatever its length. The macros return from this helper
// only, so a caller continues after a failure.
void verifyHeaderAndDescription(const QVector<Word> &ws, const RecipeReportData &d)
{
    const QString text = allText(ws);
    // The space after the number makes it match whole: "17" is not found in "170".
    QVERIFY2(text.contains(QStringLiteral("Рецепт № ") + d.number + QLatin1Char(' ')),
             qPrintable(text.left(300)));
    QVERIFY(text.contains(words(d.name)));
    QVERIFY(text.contains(QStringLiteral("Список ингредиентов")));
    QVERIFY(text.contains(QStringLiteral("Дозировка")));
    // The description follows the rows, whole and in order.
    const int last = d.rows.isEmpty() ? 0 : text.lastIndexOf(words(d.rows.last().ingredient));
    // The search starts at the last place where the last ingredient occurs, so text above the
    // table cannot pass for the description. An empty description is found right at that start,
    // and with no rows the start is 0.
    QVERIFY2(text.indexOf(words(d.description), last) > 0, qPrintable(text.right(400)));
}

// Builds predictable data: number 17, quantities 10, 20, 30 and so on, and units that alternate
// between one word and two, so that joining words in a cell is exercised. emptyQuantityAt counts
// rows from 1; the default matches none.
RecipeReportData recipe(int rows, int descriptionLength, int emptyQuantityAt = -1)
{
    RecipeReportData d;
    d.number = QStringLiteral("17");
    d.name = QStringLiteral("Борщ с пампушками");
    const QString sentence = QStringLiteral("Свёклу натереть, обжарить с морковью и луком. ");
    // Whole sentences are added until the length is reached, then the text is cut. Trimming can
    // leave it slightly shorter than asked, and a length of 0 gives an empty description.
    while (d.description.size() < descriptionLength)
        d.description += sentence;
    d.description = d.description.left(descriptionLength).trimmed();
    // The number is padded to two digits, "Ингредиент 01", and differs in each row, so a row can
    // match only its own line.
    for (int i = 1; i <= rows; ++i)
        d.rows.push_back({QStringLiteral("Ингредиент %1").arg(i, 2, 10, QLatin1Char('0')),
                          i == emptyQuantityAt ? QString() : QString::number(i * 10),
                          i % 2 ? QStringLiteral("г") : QStringLiteral("ст. ложки")});
    return d;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name. Each test builds its own report data, so none relies on another having run.
class TestRecipeReport : public QObject
{
    Q_OBJECT

private slots:
    // The page counts are bounds, not exact numbers, as the place where lines break depends on the
    // font that is found.
    void layout_data()
    {
        QTest::addColumn<RecipeReportData>("data");
        QTest::addColumn<int>("minPages");
        QTest::addColumn<int>("maxPages");
        QTest::newRow("three rows") << recipe(3, 200) << 1 << 1;
        // Row 3 has no quantity; its line must still appear, with an empty middle cell.
        QTest::newRow("empty quantity") << recipe(5, 200, 3) << 1 << 1;
        QTest::newRow("80 rows") << recipe(80, 300) << 2 << 3;
        // Without rows verifyRows has nothing to look for, and the description is searched from
        // the start of the text.
        QTest::newRow("no composition") << recipe(0, 400) << 1 << 1;
        QTest::newRow("no description") << recipe(4, 0) << 1 << 1;
        QTest::newRow("40 rows, 3000 characters") << recipe(40, 3000) << 2 << 3;
        QTest::newRow("6000 characters") << recipe(2, 6000) << 2 << 3;
        // Both the name and the first ingredient are too long for one line here, while the second
        // ingredient stays short and still marks the end of the table.
        RecipeReportData longName = recipe(2, 100);
        longName.name = QStringLiteral("Пирог с капустой, яйцом и зелёным луком по-домашнему, "
                                       "с румяной корочкой и сметанной заливкой");
        longName.rows[0].ingredient =
            QStringLiteral("Мука пшеничная высшего сорта, просеянная два раза через частое сито");
        QTest::newRow("long name and ingredient") << longName << 1 << 1;
    }

    // Number, name, every row with its quantity and unit, the description:
    // nothing cut off, on as many pages as the content needs.
    void layout()
    {
        QFETCH(RecipeReportData, data);
        QFETCH(int, minPages);
        QFETCH(int, maxPages);
        const QVector<Word> ws = words(RecipeReport(data).pdf());
        QVERIFY(!ws.isEmpty());
        verifyHeaderAndDescription(ws, data);
        // An ingredient that wraps stands at several heights, and tableLines would make several
        // rows of it. For this data only its presence in the running text is checked.
        if (QTest::currentDataTag() != QByteArray("long name and ingredient"))
            verifyRows(ws, data.rows);
        else
            QVERIFY(allText(ws).contains(data.rows[0].ingredient));
        QVERIFY2(pageCount(ws) >= minPages && pageCount(ws) <= maxPages,
                 qPrintable(QString::number(pageCount(ws))));
    }

    // The items stand where the template puts them, in millimetres from the
    // page's edges, in a monospaced font with Cyrillic.
    void positions()
    {
        const RecipeReportData data = recipe(3, 100, 2);
        const QByteArray pdf = RecipeReport(data).pdf();
        const QVector<Word> ws = words(pdf);
        // Gives the first word that equals the text exactly. The placeholder lies at -100 mm,
        // outside every expected range, so a missing word fails the position check with its name
        // in the message.
        auto find = [&ws](const QString &t) {
            for (const Word &w : ws)
                if (w.text == t)
                    return w;
            return Word{-1, QString(), -100, -100};
        };
        // x is the expected left edge, met within 1.5 mm; the top of the word must lie from yMin
        // to yMax.
        struct Expect
        {
            const char *text;
            double x, yMin, yMax;
        };
        // Header band from 5 mm: its items 16 mm and 33 mm below its top.
        const Expect expected[] = {
            {"Рецепт", 15, 20.5, 25}, {"17", 48, 20.5, 25},         {"Борщ", 70, 20.5, 25},
            {"Список", 16, 38, 44},   {"Ингредиент", 16, 48.5, 51}, {"г", 139, 48.5, 51},
        };
        // "Ингредиент" and "г" are matched by their first occurrence, which is in row 01; the
        // title "Список ингредиентов" has a different word form and does not interfere.
        for (const Expect &e : expected) {
            const Word w = find(QString::fromUtf8(e.text));
            QVERIFY2(std::abs(w.x - e.x) < 1.5 && w.y >= e.yMin && w.y <= e.yMax,
                     qPrintable(QStringLiteral("%1 at %2, %3").arg(e.text).arg(w.x).arg(w.y)));
        }
        // The quantity is centred in its column (110 to 139 mm).
        const Word ten = find(QStringLiteral("10"));
        // The middle of the column is (110 + 139) / 2 = 124.5 mm, and the left edge of the two
        // digits lies a little before it.
        QVERIFY2(ten.x > 120 && ten.x < 126, qPrintable(QString::number(ten.x)));
        // No address of any kind unless one is given.
        QVERIFY(!allText(ws).contains(QLatin1String("www")));
        QVERIFY(!allText(ws).contains(QLatin1String("example")));
        // pdffonts lists the fonts used in the file. Either name will do, since the machine may
        // have only one of them.
        const QString fonts = run(QStringLiteral("pdffonts"), {saved(pdf)});
        QVERIFY2(fonts.contains(QStringLiteral("CourierNew")) ||
                     fonts.contains(QStringLiteral("DejaVuSansMono")),
                 qPrintable(fonts));
    }

    // The calorie line stands under the description and above the footer's
    // last grey address, whether the description fits its box or runs on.
    void caloriesInTheFooter_data()
    {
        QTest::addColumn<int>("descriptionLength");
        QTest::newRow("description in its box") << 300;
        QTest::newRow("description over pages") << 6000;
        QTest::newRow("no description") << 0;
    }
    void caloriesInTheFooter()
    {
        QFETCH(int, descriptionLength);
        RecipeReportData d = recipe(3, descriptionLength);
        // A site is set so that the footer prints an address, which serves as the mark to measure
        // the calorie line against.
        d.site = QStringLiteral("recipes.test");
        d.calories = QStringLiteral("≈ 1 840 ккал, 128 ккал на 100 г; не учтено: соль (по вкусу)");
        const QVector<Word> ws = words(RecipeReport(d).pdf());
        const QString text = allText(ws);
        QVERIFY2(text.contains(QStringLiteral("1 840 ккал, 128 ккал на 100 г; не учтено: соль (по "
                                              "вкусу)")),
                 qPrintable(text.right(300)));
        // The description repeats one sentence, so its last 20 characters are searched from the
        // back to find its true end.
        if (!d.description.isEmpty())
            QVERIFY(text.indexOf(QStringLiteral("ккал")) >
                    text.lastIndexOf(words(d.description).right(20)));
        Word kcal{-1, QString(), 0, 0}, address{-1, QString(), 0, 0};
        for (const Word &w : ws) {
            // With the comma this is only the first figure's unit in the calorie line; the second
            // "ккал" is followed by "на" and does not match.
            if (w.text == QStringLiteral("ккал,"))
                kcal = w;
            if (w.text == QStringLiteral("recipes.test"))
                address = w; // the last one
        }
        QVERIFY(kcal.page >= 0);
        QCOMPARE(kcal.page, address.page);
        // Above the address but less than 12 mm away, which ties the line to the footer and not to
        // some place further up the page.
        QVERIFY2(kcal.y < address.y && address.y - kcal.y < 12,
                 qPrintable(QStringLiteral("%1 %2").arg(kcal.y).arg(address.y)));
        // Without calories nothing is printed in their place.
        d.calories.clear();
        QVERIFY(!allText(words(RecipeReport(d).pdf())).contains(QStringLiteral("ккал")));
    }

    // A long name wraps left of the plate picture (from 164 mm) instead of
    // running under it.
    void nameBesideThePicture()
    {
        RecipeReportData d = recipe(2, 100);
        d.name = QStringLiteral("Пирог с капустой, яйцом и зелёным луком по-домашнему, "
                                "с румяной корочкой и сметанной заливкой");
        const QVector<Word> ws = words(RecipeReport(d).pdf());
        double titles = 0; // the column titles stand below the name
        for (const Word &w : ws)
            if (w.page == 0 && w.text == QStringLiteral("Дозировка"))
                titles = w.y;
        QVERIFY(titles > 0);
        int nameWords = 0;
        for (const Word &w : ws) {
            // Keeps the words of the name's own area: first page, from 69 mm, just left of where
            // the name starts, and above the column titles. The containment test alone would also
            // accept short words from elsewhere.
            if (w.page != 0 || !d.name.contains(w.text) || w.x < 69 || w.y > titles)
                continue;
            ++nameWords;
            QVERIFY2(w.right < 164,
                     qPrintable(QStringLiteral("%1 ends at %2").arg(w.text).arg(w.right)));
        }
        // The count shows that no word of the name was lost or moved out of the area, which the
        // check of right edges alone would miss.
        QCOMPARE(nameWords, int(d.name.split(QLatin1Char(' ')).size()));
        QVERIFY(allText(ws).contains(d.name));
    }

    // The grey address is the site given, four times, or nothing at all.
    void siteOnlyWhenGiven_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("printed");
        QTest::newRow("none") << QString() << 0;
        QTest::newRow("given") << "recipes.test" << 4;
    }
    void siteOnlyWhenGiven()
    {
        QFETCH(QString, site);
        QFETCH(int, printed);
        RecipeReportData d = recipe(3, 300);
        d.site = site;
        int seen = 0;
        // Each exact match adds 1. Only whole words count, so an address joined to other text
        // would not be included.
        for (const Word &w : words(RecipeReport(d).pdf()))
            seen += w.text == QStringLiteral("recipes.test");
        QCOMPARE(seen, printed);
    }

    // A calorie line that wraps is printed whole, its second line too, on a
    // page whose footer stands at the page's foot as on one where the
    // description runs on.
    void caloriesWrapWhole_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("descriptionLength");
        QTest::newRow("footer at the foot of the page") << 18 << 300;
        QTest::newRow("description over pages") << 3 << 6000;
    }
    void caloriesWrapWhole()
    {
        QFETCH(int, rows);
        QFETCH(int, descriptionLength);
        RecipeReportData d = recipe(rows, descriptionLength);
        // Long enough to need a second line. It ends in "вода", a word that the generated recipe
        // does not use, so finding it means the end of the line was printed.
        d.calories = QStringLiteral("≈ 1 840 ккал, 128 ккал на 100 г; не учтено: соль (по вкусу), "
                                    "перец (по вкусу), лавровый лист (2 шт), зелень (пучок), "
                                    "чеснок (3 зубчика) и вода");
        const QByteArray pdf = RecipeReport(d).pdf();
        const QVector<Word> ws = words(pdf);
        Word first{-1, QString(), 0, 0}, last{-1, QString(), 0, 0};
        for (const Word &w : ws) {
            // The first "ккал," is kept and later ones are ignored, while the last "вода" wins:
            // together they give the start and the end of the calorie line.
            if (w.text == QStringLiteral("ккал,") && first.page < 0)
                first = w;
            if (w.text == QStringLiteral("вода"))
                last = w;
        }
        QVERIFY(first.page >= 0 && last.page >= 0);
        // More than 2 mm lower means that the last word stands on another line, so the text did
        // wrap.
        QVERIFY2(last.y > first.y + 2, qPrintable(QString::number(last.y - first.y)));
        // 297 mm is the height of an A4 page; a word below it would be in the file but not on the
        // paper.
        QVERIFY(last.bottom < 297);
        // Drawn, not only present in the file: the last word has ink.
        QVERIFY(inkIn(pdf, last.page,
                      QRectF(last.x, last.y, last.right - last.x, last.bottom - last.y)));
    }

    void proposedFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain") << "Щи"
                               << "Щи.pdf";
        // The slash, the colon and the question mark each become an underscore, and the space
        // after the colon stays.
        QTest::newRow("forbidden characters") << "Суп/рагу: с мясом?"
                                              << "Суп_рагу_ с мясом_.pdf";
        QTest::newRow("leading dots") << "..Ужин"
                                      << "Ужин.pdf";
        QTest::newRow("spaces collapse") << "  Каша \n манная "
                                         << "Каша манная.pdf";
        // With no name the file is called after the recipe's number, 17 from recipe().
        QTest::newRow("empty name") << ""
                                    << "Рецепт 17.pdf";
    }

    void proposedFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        RecipeReportData d = recipe(1, 10);
        d.name = name;
        QCOMPARE(RecipeReport(d).proposedFileName(), fileName);
    }

    // Written whole or not at all: an existing file survives a failed write.
    void writePdf()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Щи.pdf"));
        RecipeReport report(recipe(2, 50));
        report.writePdf(target);
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("%PDF"));
        bool refused = false;
        try {
            // The folder "нет" does not exist in the temporary directory, so this write has to end
            // in FileWriteError.
            report.writePdf(dir.filePath(QStringLiteral("нет/Щи.pdf")));
        } catch (const FileWriteError &) {
            refused = true;
        }
        QVERIFY(refused);
    }

    // A recipe of the demo database, read through the data module as the
    // list shows it: number, name, every ingredient with its quantity and
    // unit, and the description.
    void demoRecipe()
    {
        // The demo files are copied to a folder of the test's own, and the program runs on the
        // copies.
        const QString demo = QStringLiteral(KOVRI_PROGRAM_DIR) + QLatin1Char('/');
        ProgramFolder folder;
        QVERIFY(QFile::copy(demo + QStringLiteral("ktch.ini"), folder.file("ktch.ini")));
        QVERIFY(QFile::copy(demo + QLatin1String(RecipesModule::fileName),
                            folder.file(QLatin1String(RecipesModule::fileName))));
        // Declared after folder, so it is destroyed first, while the folder still exists.
        Run run;
        QVERIFY(run.start(folder.path(), {}, 1));
        RecipesModule *k = Kovri::app().DataModule1;
        QVERIFY(k->recept->recordCount() > 0);
        // The recipe with the most composition rows.
        int best = 0, most = -1;
        // The composition dataset follows the current recipe, so its count is read after each
        // move. setRecNo counts from 1, hence i + 1. On a tie the first recipe stays.
        for (int i = 0; i < k->recept->recordCount(); ++i) {
            k->recept->setRecNo(i + 1);
            if (k->sost->recordCount() > most) {
                most = k->sost->recordCount();
                best = i;
            }
        }
        // The loop leaves the last recipe current. The chosen one must be made current again
        // before RecipeReportData::current reads it.
        k->recept->setRecNo(best + 1);
        QVERIFY(most > 0);
        const RecipeReportData d = RecipeReportData::current(k);
        QCOMPARE(d.number, k->recept->text(QStringLiteral("recept")));
        QCOMPARE(d.name, k->recept->text(QStringLiteral("naz")));
        QVERIFY(!d.description.isEmpty());
        QCOMPARE(d.rows.size(), most);
        for (int i = 0; i < most; ++i) {
            QCOMPARE(d.rows[i].ingredient, k->sost->valueAt(i, QStringLiteral("ing")).toString());
            QVERIFY(!d.rows[i].ingredient.isEmpty());
            QVERIFY(!d.rows[i].unit.isEmpty());
        }
        // The calories as the recipe page shows them.
        QVERIFY(d.calories.startsWith(QStringLiteral("≈ ")));
        // Compared with the label on the page, so the report and the screen cannot drift apart in
        // how they word or round the calories.
        QCOMPARE(d.calories, Run::form1()->TabSheet1->LabelCalories->text());
        const QVector<Word> ws = words(RecipeReport(d).pdf());
        verifyHeaderAndDescription(ws, d);
        verifyRows(ws, d.rows);
        QVERIFY(allText(ws).contains(words(d.calories)));
    }
    // The demo's borsch for 10 printed for 4 as the page shows it: the
    // title says so, the amounts and the calories are the shown ones, in
    // the PDF too.
    void scaledDemoRecipe()
    {
        const QString demo = QStringLiteral(KOVRI_PROGRAM_DIR) + QLatin1Char('/');
        ProgramFolder folder;
        QVERIFY(QFile::copy(demo + QStringLiteral("ktch.ini"), folder.file("ktch.ini")));
        QVERIFY(QFile::copy(demo + QLatin1String(RecipesModule::fileName),
                            folder.file(QLatin1String(RecipesModule::fileName))));
        Run run;
        QVERIFY(run.start(folder.path(), {}, 1));
        RecipesModule *k = Kovri::app().DataModule1;
        QVERIFY(k->recept->locate(QStringLiteral("naz"), QStringLiteral("Борщ украинский")));
        RecipesPage *p = Run::form1()->TabSheet1;
        // Taken before the servings change, as the reference for what must differ later. At the
        // recipe's own 10 servings the name carries no suffix.
        const RecipeReportData stored = RecipeReportData::current(k, p->servingsChoice());
        QCOMPARE(stored.name, QStringLiteral("Борщ украинский"));
        QCOMPARE(p->SpinServings->value(), 10);
        p->SpinServings->setFocus();
        // With the old value selected, the typed 4 replaces the 10 instead of being added to its
        // digits.
        p->SpinServings->selectAll();
        QTest::keyClicks(p->SpinServings, QStringLiteral("4"));
        const RecipeReportData d = RecipeReportData::current(k, p->servingsChoice());
        QCOMPARE(d.name, QStringLiteral("Борщ украинский — 4 порции"));
        QCOMPARE(d.rows.size(), stored.rows.size());
        DatasetGrid *grid = p->DBGridEh2;
        // Looked up by field name, so the test does not depend on the order of the grid's columns.
        const int column = grid->columnOf(QStringLiteral("kolvo"));
        int changed = 0;
        for (int i = 0; i < d.rows.size(); ++i) {
            QCOMPARE(d.rows[i].quantity, grid->model()->index(i, column).data().toString());
            changed += d.rows[i].quantity != stored.rows[i].quantity;
        }
        // Equality with the grid would also hold if neither had been scaled; at least one amount
        // must differ from the stored one.
        QVERIFY(changed > 0);
        QCOMPARE(d.calories, p->LabelCalories->text());
        QVERIFY(d.calories != stored.calories);
        const QVector<Word> ws = words(RecipeReport(d).pdf());
        verifyHeaderAndDescription(ws, d);
        verifyRows(ws, d.rows);
    }

    // F3 and Ctrl+P pressed on the main window while the holidays page shows
    // report the current recipe of the filtered recipe list.
    void shortcuts()
    {
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        Run run;
        QVERIFY(run.start(folder.path(), {}, 1));
        MainWindow *f = Run::form1();
        f->openPage(MainWindow::AllRecipes);
        RecipesPage *p = f->TabSheet1;
        p->Panel34->show();
        // The filter is typed on the recipes page while it shows. "арч" occurs in "Харчо", and one
        // record must remain before the page is changed.
        p->CheckBox1->click();
        QTest::mouseClick(p->Edit1, Qt::LeftButton);
        TestKeys::typeKeys(p->Edit1, QStringLiteral("арч"));
        QCOMPARE(Kovri::app().DataModule1->recept->recordCount(), 1);
        f->openPage(MainWindow::Holidays);
        QCOMPARE(f->PageControl1->currentIndex(), int(MainWindow::Holidays));
        f->activateWindow();
        // The shortcuts are tried on the main window itself, which has to be active to receive
        // them.
        QVERIFY(QTest::qWaitForWindowActive(f));

        int previewPages = -1;
        QString seen;
        QRect previewFrame;
        QRect screenRoom;
        // The key press below does not return while the modal preview is open, so its inspection
        // is queued beforehand and runs inside the dialog's event loop. The captured variables
        // outlive it, as the dialog is closed before the key press returns.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget()));
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            seen = dialog->objectName();
            previewFrame = dialog->frameGeometry();
            screenRoom = dialog->screen()->availableGeometry();
            auto *view = dialog->findChild<QPrintPreviewWidget *>();
            // The preview lays out its pages only after it is shown, so the count is awaited
            // before it is read.
            QTRY_VERIFY(view->pageCount() > 0);
            previewPages = view->pageCount();
            // Ends the modal loop and lets the test go on; everything needed from the dialog has
            // been read by now.
            dialog->reject();
        });
        QTest::keyClick(f, Qt::Key_F3);
        QCOMPARE(seen, QStringLiteral("RecipePreview"));
        QCOMPARE(previewPages, 1);
        // The preview fits the screen it opens on (here one of 800 x 600).
        QVERIFY2(screenRoom.contains(previewFrame), qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                                                   .arg(previewFrame.width())
                                                                   .arg(previewFrame.height())
                                                                   .arg(screenRoom.width())
                                                                   .arg(screenRoom.height())));
        RecipeReportCommands *all = Kovri::app().ALL;
        // One program name and this build's version; no site in the prints
        // unless the settings file gives one.
        QCOMPARE(all->lastReport().creator, QStringLiteral("Zelvora 1.1.1.20"));
        QCOMPARE(all->lastReport().site, QString());
        // Recipe 2 is the one the filter left, which shows that the command uses the recipe list
        // and not the page on view.
        QCOMPARE(all->lastReport().number, QStringLiteral("2"));
        QCOMPARE(all->lastReport().name, QStringLiteral("Харчо"));
        QCOMPARE(all->lastReport().rows.size(), 1);
        QCOMPARE(all->lastReport().rows[0].ingredient, QStringLiteral("Говядина"));
        QCOMPARE(all->lastReport().rows[0].quantity, QStringLiteral("500"));
        QCOMPARE(all->lastReport().rows[0].unit, QStringLiteral("г"));

        // Printing: the report prepared anew, here into a PDF file.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        // Emptied so that the name of the preview dialog cannot stand in for that of the print
        // dialog.
        seen.clear();
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("printed.pdf"));
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()));
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            seen = dialog->objectName();
            // Set before the dialog is accepted, so that the printout goes to this file; QPrinter
            // writes PDF for a name ending in .pdf.
            dialog->printer()->setOutputFileName(out);
            dialog->done(QDialog::Accepted);
        });
        QTest::keyClick(f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(seen, QStringLiteral("RecipePrint"));
        QCOMPARE(f->PageControl1->currentIndex(), int(MainWindow::Holidays));
        QFile printed(out);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        // The printed file goes through the same helpers as the reports made directly, and is
        // compared with the data of the last report.
        const QVector<Word> ws = words(printed.readAll());
        verifyHeaderAndDescription(ws, all->lastReport());
        verifyRows(ws, all->lastReport().rows);
        // No message may have been recorded during the whole run, from the start to the printing.
        QCOMPARE(run.messages.all(), QStringList());
    }
};

// Supplies main() with the application object the widgets need. The include after it is required
// because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestRecipeReport)
#include "tst_recipereport.moc"
