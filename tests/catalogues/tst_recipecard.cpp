// The recipe card: its layout compared box by box (what stands where on
// which page), then its PDF read back with pdftotext.

#include "tests/data/fixtures.h"
#include "tests/support/pdftext.h"

#include "catalogues/recipecard.h"
#include "data/connection.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Kovri;
using namespace Kovri::RecipeCard;

// QTest::addColumn and QFETCH carry these types in a QVariant, so both must be known to the
// meta-type system. The macro has to stand at global scope with the full names, outside the
// namespaces used above.
Q_DECLARE_METATYPE(Kovri::RecipeCard::Recipe)
Q_DECLARE_METATYPE(Kovri::RecipeCard::Paper)

namespace {

// Steps are built by repeating this text, so its length decides how many lines a step wraps to.
// The page counts expected in layout_data() and severalRecipesInOnePdf_data() hang on it: a longer
// or shorter sentence can move them.
const QString sentence = QStringLiteral(
    "Лук и морковь мелко нарежьте и обжарьте на масле до мягкости, затем добавьте помидоры.");

// A recipe of `rows` ingredients and `steps` numbered steps of `sentences`
// sentences each, after a line of introduction.
Recipe recipe(int rows, int steps, int sentences = 2, const QString &name = QStringLiteral("Щи"))
{
    // The description holds the introduction and then one line per step, joined by single
    // newlines, so it has exactly `steps` newline characters. layout() counts steps that way.
    // Servings, factor and picture keep their defaults; tests that need them set them afterwards.
    Recipe r;
    r.name = name;
    r.cuisine = QStringLiteral("Русская");
    r.dishType = QStringLiteral("Супы");
    QStringList text{QStringLiteral("Наваристые щи на говяжьем бульоне.")};
    for (int s = 1; s <= steps; ++s) {
        QStringList words;
        for (int i = 0; i < sentences; ++i)
            words << sentence;
        // With s = 2 this gives "2. " and the sentences after it, the form that layOut() takes for
        // a numbered step.
        text << QStringLiteral("%1. %2").arg(s).arg(words.join(QLatin1Char(' ')));
    }
    r.description = text.join(QLatin1Char('\n'));
    for (int i = 1; i <= rows; ++i) {
        Calories::Row row;
        // Numbers are padded to two digits: 1 becomes "01", while 220 stays "220".
        // ingredientsHeadingRepeated() reads the number back from the end of the name.
        row.name = QStringLiteral("Ингредиент %1").arg(i, 2, 10, QLatin1Char('0'));
        // Each third row is a half, the others are hundreds: rows 1 to 4 have 100, 200, 0.5 and
        // 400. The servings test expects the first three, so both whole and fractional amounts are
        // scaled there.
        row.quantity = i % 3 == 0 ? 0.5 : double(i * 100);
        row.unitName = i % 2 ? QStringLiteral("г") : QStringLiteral("ст. л.");
        r.rows << row;
    }
    // A fixed text, not worked out from the rows; it has to be printed as it stands.
    r.calories = QStringLiteral("≈ 1 840 ккал, 128 ккал на 100 г");
    return r;
}

Options options(Paper paper = Paper::A4, bool two = false)
{
    Options o;
    o.paper = paper;
    o.twoPerPage = two;
    // The program name and the date are fixed because layout() compares the footer word for word,
    // and the result must not depend on the day the test runs.
    o.programName = QStringLiteral("Zelvora 1.1");
    o.date = QDate(2027, 1, 2);
    return o;
}

// Keeps the order the boxes have on the page. The tests lean on that when they take first(),
// last() or the second box as a place in the reading order.
QVector<Box> boxesOf(const Page &p, Kind kind)
{
    QVector<Box> out;
    for (const Box &b : p.boxes)
        if (b.kind == kind)
            out << b;
    return out;
}

int count(const QVector<Page> &pages, Kind kind)
{
    int n = 0;
    for (const Page &p : pages)
        n += boxesOf(p, kind).size();
    return n;
}

// Text for failure messages: the kind as its enum number, the text, then the left and top edge and
// the size in millimetres, as in `2 "Щи" at 20,15 90x8`.
QString describe(const Box &b)
{
    return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
        .arg(int(b.kind))
        .arg(b.text)
        .arg(b.mm.x())
        .arg(b.mm.y())
        .arg(b.mm.width())
        .arg(b.mm.height());
}

// The distinct left edges of the ingredient names of a page.
QList<double> nameColumns(const Page &p)
{
    // Edges come in the order they are first met, so first() is the column of the page's first
    // ingredient. Edges less than 0.01 mm apart count as one: 20, 20.004 and 105 give two columns.
    // A page without ingredients gives an empty list.
    QList<double> xs;
    for (const Box &b : boxesOf(p, Kind::Ingredient)) {
        bool known = false;
        for (double x : xs)
            known = known || std::abs(x - b.mm.x()) < 0.01;
        if (!known)
            xs << b.mm.x();
    }
    return xs;
}

// The lowest bottom of the page's content (the footer and its rule aside).
double contentBottom(const Page &p)
{
    // A rule with a negative recipe index belongs to the page, not to a recipe, and is skipped
    // together with the footer. Rules inside a recipe do count as content. A page with nothing but
    // its footer gives 0.
    double bottom = 0;
    for (const Box &b : p.boxes)
        if (b.kind != Kind::Footer && !(b.kind == Kind::Rule && b.recipe < 0))
            bottom = std::max(bottom, b.mm.bottom());
    return bottom;
}

using TestPdf::pagesText;
using TestPdf::run;
using TestPdf::saved;

} // namespace

// QTest calls the private slots one by one, and a slot with a `_data` partner once per row of its
// table. Most tests build a Recipe with recipe(), pass it to layOut() and examine the returned
// boxes in millimetres, so no PDF is needed. The last two go on through pdf() and read the bytes
// back with outside tools. QCOMPARE and QVERIFY leave the test function on failure, so a size
// check also guards the indexing after it.
class TestRecipeCard : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other tests. Default-constructed QLocale objects made from here on are
    // Russian, which matches the expected texts, such as "0,5" and "2 января 2027".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void layout_data()
    {
        QTest::addColumn<Recipe>("data");
        QTest::addColumn<Paper>("paper");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("columns");
        QTest::newRow("short") << recipe(3, 2) << Paper::A4 << 1 << 1;
        // 24 steps of four sentences run over three A4 pages. The A5 row below reaches three pages
        // with 14 such steps, as the sheet is half the size.
        QTest::newRow("long") << recipe(6, 24, 4) << Paper::A4 << 3 << 1;
        // 14 ingredients are past the limit of eight for one column; columnsByCount() tests the
        // limit itself.
        QTest::newRow("two columns") << recipe(14, 3) << Paper::A4 << 1 << 2;
        QTest::newRow("short on A5") << recipe(3, 2) << Paper::A5 << 1 << 1;
        QTest::newRow("long on A5") << recipe(6, 14, 4) << Paper::A5 << 3 << 1;
        QTest::newRow("many ingredients") << recipe(220, 1) << Paper::A4 << 3 << 2;
        Recipe longName = recipe(4, 2);
        longName.name = QStringLiteral("Пирог с капустой, яйцом и зелёным луком по-домашнему, "
                                       "с румяной корочкой и сметанной заливкой");
        // Only the first row gets the long name. With four rows the list still has one column, and
        // the overlap check in layout() shows whether the name runs into its quantity or the row
        // below.
        longName.rows[0].name =
            QStringLiteral("Мука пшеничная высшего сорта, просеянная два раза через частое сито");
        QTest::newRow("long name and ingredient") << longName << Paper::A4 << 1 << 1;
    }

    // On as many pages as the content needs; no box over another, no line
    // past the foot of the content, every page with its footer.
    void layout()
    {
        QFETCH(Recipe, data);
        QFETCH(Paper, paper);
        QFETCH(int, pages);
        QFETCH(int, columns);
        // std::nullopt means no shopping list, so the pages hold the recipe alone.
        const QVector<Page> laid = layOut({data}, std::nullopt, options(paper));
        // Comes before any use of laid.first(): each row of the table expects at least one page,
        // so past this line the vector isn't empty.
        QCOMPARE(laid.size(), pages);
        const QRectF area = contentArea(paper);
        // Two limits: the sheet is the whole paper and holds for all boxes, the content area is
        // smaller and holds for the recipe's own boxes. The footer and its rule are excused from
        // the second.
        const QRectF sheet(QPointF(0, 0), paperSize(paper));
        for (int p = 0; p < laid.size(); ++p) {
            const QVector<Box> &boxes = laid[p].boxes;
            for (int i = 0; i < boxes.size(); ++i) {
                const Box &a = boxes[i];
                QVERIFY2(sheet.contains(a.mm), qPrintable(describe(a)));
                if (a.kind != Kind::Footer && !(a.kind == Kind::Rule && a.recipe < 0))
                    QVERIFY2(a.mm.top() >= area.top() - 1e-6 &&
                                 a.mm.bottom() <= area.bottom() + 1e-6 &&
                                 a.mm.left() >= area.left() - 1e-6 &&
                                 a.mm.right() <= area.right() + 1e-6,
                             qPrintable(describe(a)));
                // Starting at i + 1 compares each pair once and never a box with itself.
                for (int j = i + 1; j < boxes.size(); ++j) {
                    // Boxes may touch: a line from 20 to 25 mm and the next from 25 to 30 share an
                    // edge, and their common height is 0. An overlap counts only when both its
                    // width and its height reach 1e-6 mm, so rounding doesn't fail the test.
                    const QRectF both = a.mm.intersected(boxes[j].mm);
                    QVERIFY2(
                        both.width() < 1e-6 || both.height() < 1e-6,
                        qPrintable(describe(a) + QStringLiteral(" over ") + describe(boxes[j])));
                }
            }
            const QVector<Box> footer = boxesOf(laid[p], Kind::Footer);
            QStringList footerText;
            for (const Box &b : footer)
                footerText << b.text;
            // The order matters as well as the words: program name, page number, date. The index p
            // starts at 0, so the first of three pages reads "Страница 1 из 3".
            QCOMPARE(footerText,
                     QStringList({QStringLiteral("Zelvora 1.1"),
                                  QStringLiteral("Страница %1 из %2").arg(p + 1).arg(pages),
                                  QStringLiteral("2 января 2027")}));
        }
        // Counted on the first page only, where the ingredient list starts.
        QCOMPARE(nameColumns(laid.first()).size(), columns);
        // A long title is several boxes, one for each line. They are joined and compared without
        // blanks, since the blank at a line break need not be part of either line.
        QStringList title;
        for (const Box &b : boxesOf(laid.first(), Kind::Title))
            title << b.text;
        // Broken at blanks or after a hyphen, nothing lost.
        QCOMPARE(title.join(QString()).remove(QLatin1Char(' ')),
                 QString(data.name).remove(QLatin1Char(' ')));
        // Every ingredient and every step is there, once.
        QCOMPARE(count(laid, Kind::Quantity), data.rows.size());
        // recipe() puts the introduction on the first line and each step on its own, so the
        // newlines number the steps: 24 newlines, 24 step numbers.
        QCOMPARE(count(laid, Kind::StepNumber), data.description.count(QLatin1Char('\n')));
    }

    // A page that runs on leaves no empty band at its foot: its content
    // reaches to within a line or two of the bottom.
    void noEmptyBands_data()
    {
        QTest::addColumn<Recipe>("data");
        QTest::newRow("long description") << recipe(6, 24, 4);
        QTest::newRow("long list") << recipe(220, 4);
        QTest::newRow("one column list") << recipe(8, 40, 1);
    }
    void noEmptyBands()
    {
        QFETCH(Recipe, data);
        const QVector<Page> laid = layOut({data}, std::nullopt, options());
        // With a single page the loop below would check nothing and the test would pass without
        // testing, so each recipe in the table has to run on.
        QVERIFY(laid.size() > 1);
        const QRectF area = contentArea(Paper::A4);
        // The last page is left out, as it may end anywhere.
        for (int p = 0; p + 1 < laid.size(); ++p)
            QVERIFY2(contentBottom(laid[p]) > area.bottom() - 12,
                     qPrintable(QStringLiteral("page %1 ends at %2 of %3")
                                    .arg(p + 1)
                                    .arg(contentBottom(laid[p]))
                                    .arg(area.bottom())));
        // A heading never stands last on a page.
        for (const Page &page : laid)
            for (const Box &h : boxesOf(page, Kind::Heading)) {
                // Looks for a box that starts at or below the heading's bottom edge. Footer and
                // rules don't count, because a heading followed only by those would still stand
                // last. The heading can't count itself, since its top lies above its bottom.
                bool below = false;
                for (const Box &b : page.boxes)
                    below = below || (b.kind != Kind::Footer && b.kind != Kind::Rule &&
                                      b.mm.top() >= h.mm.bottom() - 1e-6);
                QVERIFY2(below, qPrintable(describe(h)));
            }
    }

    // A step broken by a page keeps two lines on each side of the break:
    // its first line is never left alone at a foot, nor its last alone at
    // the top of the next page.
    void noLoneLinesAtABreak_data()
    {
        QTest::addColumn<Recipe>("data");
        // Twelve rows, four step lengths by three step counts, so that page breaks fall at
        // different places within a step. A single recipe might happen to break between two steps
        // and prove nothing.
        for (int sentences = 2; sentences <= 5; ++sentences)
            for (int steps : {9, 14, 23})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 steps of %2").arg(steps).arg(sentences)))
                    << recipe(5, steps, sentences);
    }
    void noLoneLinesAtABreak()
    {
        QFETCH(Recipe, data);
        const QVector<Page> laid = layOut({data}, std::nullopt, options());
        // A step's number and its first line share one top edge, which stepsAsParagraphs() checks,
        // so a line with no number at its height either continues a step or belongs to a plain
        // paragraph.
        auto startsStep = [](const Page &p, const Box &line) {
            for (const Box &n : boxesOf(p, Kind::StepNumber))
                if (std::abs(n.mm.top() - line.mm.top()) < 1e-6)
                    return true;
            return false;
        };
        for (int p = 0; p + 1 < laid.size(); ++p) {
            const QVector<Box> here = boxesOf(laid[p], Kind::Text);
            const QVector<Box> next = boxesOf(laid[p + 1], Kind::Text);
            // One of the two pages may have no description lines, for instance while the
            // ingredient list still runs; then no step is broken here.
            if (here.isEmpty() || next.isEmpty())
                continue;
            // The step goes on over the break when the next page opens with
            // a line that starts no step.
            if (startsStep(laid[p + 1], next.first()))
                continue;
            // The last line here must not be the one beside the number. A step of five lines may
            // break as 2 and 3 or 3 and 2, but not as 1 and 4.
            QVERIFY2(
                here.size() >= 2 && !startsStep(laid[p], here.last()),
                qPrintable(QStringLiteral("first line alone at the foot of page %1").arg(p + 1)));
            // The second line of the next page must belong to the same step: it has no number, and
            // it touches the line above, where a new paragraph would leave a gap. The size test
            // comes first so that next[1] exists.
            QVERIFY2(
                next.size() >= 2 && !startsStep(laid[p + 1], next[1]) &&
                    std::abs(next[1].mm.top() - next[0].mm.bottom()) < 1e-6,
                qPrintable(QStringLiteral("last line alone at the top of page %1").arg(p + 2)));
        }
    }

    // Ingredients that run on to the next page carry their heading there.
    void ingredientsHeadingRepeated()
    {
        const QVector<Page> laid = layOut({recipe(220, 1)}, std::nullopt, options());
        // Each of the three pages must carry ingredients for the loop below to hold, so the list
        // has to be long enough to reach the last one.
        QCOMPARE(laid.size(), 3);
        QCOMPARE(boxesOf(laid[0], Kind::Heading).first().text, QStringLiteral("Ингредиенты"));
        for (int p = 1; p < laid.size(); ++p) {
            const Box first = boxesOf(laid[p], Kind::Heading).first();
            QCOMPARE(first.text, QStringLiteral("Ингредиенты (продолжение)"));
            // The repeated heading opens the page: its top is the top of the content area, with
            // nothing left above it.
            QCOMPARE(first.mm.top(), contentArea(Paper::A4).top());
        }
        // The columns are read down: the left one ends where the right begins.
        const QVector<Box> names = boxesOf(laid[0], Kind::Ingredient);
        const double left = names.first().mm.x();
        QString lastLeft, firstRight;
        // lastLeft is overwritten until the left column ends, while firstRight keeps the first
        // name found in another column.
        for (const Box &b : names) {
            if (std::abs(b.mm.x() - left) < 0.01)
                lastLeft = b.text;
            else if (firstRight.isEmpty())
                firstRight = b.text;
        }
        // The last three characters cover numbers up to 999. For a two-digit number they include a
        // blank, which toInt() skips: " 07" gives 7. If the left column ends at 37, the right one
        // must begin at 38.
        QCOMPARE(lastLeft.right(3).toInt() + 1, firstRight.right(3).toInt());
    }

    // One column up to eight rows, two from nine; in each column the
    // quantities end at one right edge and the units start at one left edge.
    void columnsByCount_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::newRow("one row") << 1 << 1;
        // Eight and nine rows stand on the two sides of the limit, so a shift by one in either
        // direction fails.
        QTest::newRow("eight rows") << 8 << 1;
        QTest::newRow("nine rows") << 9 << 2;
        QTest::newRow("twenty rows") << 20 << 2;
    }
    void columnsByCount()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        const QVector<Page> laid = layOut({recipe(rows, 1)}, std::nullopt, options());
        QCOMPARE(laid.size(), 1);
        QCOMPARE(nameColumns(laid[0]).size(), columns);
        // Edges are kept as whole hundredths of a millimetre: 61.2 and 61.2000001 both become
        // 6120. The size of each set is then the number of distinct edges, which must be one per
        // column.
        QSet<int> rightEdges, unitEdges;
        for (const Box &b : boxesOf(laid[0], Kind::Quantity))
            rightEdges << qRound(b.mm.right() * 100);
        for (const Box &b : boxesOf(laid[0], Kind::Unit))
            unitEdges << qRound(b.mm.left() * 100);
        QCOMPARE(rightEdges.size(), columns);
        QCOMPARE(unitEdges.size(), columns);
        // A common right edge of the boxes isn't enough. The text ends at that edge only if it is
        // aligned right within its box.
        for (const Box &b : boxesOf(laid[0], Kind::Quantity))
            QCOMPARE(b.align, Qt::Alignment(Qt::AlignRight));
        // Balanced: the columns differ by one row at most.
        if (columns == 2) {
            // Each name at the first column's edge adds 1 to left. With nine rows, left = 5 gives
            // |10 - 9| = 1 and passes, left = 6 gives 3 and fails; with twenty rows only an even
            // ten and ten passes.
            const double x = nameColumns(laid[0]).first();
            int left = 0;
            for (const Box &b : boxesOf(laid[0], Kind::Ingredient))
                left += std::abs(b.mm.x() - x) < 0.01;
            QVERIFY2(std::abs(2 * left - rows) <= 1, qPrintable(QString::number(left)));
        }
    }

    // The picture stands beside the title at its top, never over it.
    void pictureBesideTheTitle_data()
    {
        QTest::addColumn<Paper>("paper");
        QTest::addColumn<bool>("ownPicture");
        QTest::newRow("plate on A4") << Paper::A4 << false;
        QTest::newRow("own picture on A5") << Paper::A5 << true;
    }
    void pictureBesideTheTitle()
    {
        QFETCH(Paper, paper);
        QFETCH(bool, ownPicture);
        // This recipe has no picture of its own, yet the check below expects one picture box in
        // both rows: without an own picture a plate takes its place.
        Recipe r = recipe(3, 2);
        r.name = QStringLiteral("Пирог с капустой, яйцом и зелёным луком по-домашнему, "
                                "с румяной корочкой и сметанной заливкой");
        if (ownPicture) {
            // Four times as wide as high, so a picture stretched to another shape shows up in the
            // ratio below. A new QImage holds undefined pixels until it is filled.
            r.picture = QImage(400, 100, QImage::Format_RGB32);
            r.picture.fill(Qt::darkRed);
        }
        const QVector<Page> laid = layOut({r}, std::nullopt, options(paper));
        const QVector<Box> pictures = boxesOf(laid[0], Kind::Picture);
        QCOMPARE(pictures.size(), 1);
        const QRectF pic = pictures.first().mm;
        // The picture ends exactly at the right edge of the content area.
        QCOMPARE(pic.right(), contentArea(paper).right());
        if (ownPicture)
            QCOMPARE(qRound(pic.width() / pic.height() * 100), 400);
        const QVector<Box> titles = boxesOf(laid[0], Kind::Title);
        // The title must really wrap, otherwise a single short line would clear the picture
        // without testing anything.
        QVERIFY(titles.size() >= 2);
        QCOMPARE(titles.first().mm.top(), pic.top());
        for (const Box &t : titles + boxesOf(laid[0], Kind::Subtitle))
            QVERIFY2(t.mm.right() < pic.left(), qPrintable(describe(t)));
        // Beside the picture only what keeps left of it; the steps below it.
        for (const Box &b : laid[0].boxes)
            if (b.kind != Kind::Picture && b.mm.top() < pic.bottom() && b.mm.bottom() > pic.top())
                QVERIFY2(b.mm.right() < pic.left(), qPrintable(describe(b)));
        QVERIFY(boxesOf(laid[0], Kind::Text).first().mm.top() > pic.bottom());
        QCOMPARE(boxesOf(laid[0], Kind::Subtitle).first().text,
                 QStringLiteral("Кухня: Русская · Супы"));
    }

    // Numbered lines of the description are steps: the number at the left,
    // the text indented; other lines are paragraphs of their own.
    void stepsAsParagraphs()
    {
        Recipe r = recipe(2, 0);
        // Mixes the forms a description can take: a Windows line end, an empty line, a number with
        // a dot and one with a bracket, and a last line without a newline.
        r.description = QStringLiteral("Простой суп.\r\n1. Нарежьте овощи.\n\n2) Варите 20 минут.\n"
                                       "Подавайте горячим.");
        const QVector<Page> laid = layOut({r}, std::nullopt, options());
        const QVector<Box> numbers = boxesOf(laid[0], Kind::StepNumber);
        const QVector<Box> lines = boxesOf(laid[0], Kind::Text);
        QCOMPARE(numbers.size(), 2);
        QCOMPARE(numbers[0].text, QStringLiteral("1."));
        // The source has "2)", but the card prints each number with a dot.
        QCOMPARE(numbers[1].text, QStringLiteral("2."));
        QStringList texts;
        for (const Box &b : lines)
            texts << b.text;
        // Four texts: the empty line gives none, the numbers are cut off into boxes of their own,
        // and no carriage return is left at the end of the first.
        QCOMPARE(texts,
                 QStringList({QStringLiteral("Простой суп."), QStringLiteral("Нарежьте овощи."),
                              QStringLiteral("Варите 20 минут."),
                              QStringLiteral("Подавайте горячим.")}));
        // Plain paragraphs start at the edge of the content area, also the one after the steps:
        // the indent ends with the step.
        const double left = contentArea(Paper::A4).left();
        QCOMPARE(lines[0].mm.left(), left);
        QVERIFY(lines[1].mm.left() > numbers[0].mm.right() - 1e-6);
        QCOMPARE(lines[1].mm.top(), numbers[0].mm.top());
        QCOMPARE(lines[3].mm.left(), left);
        // A gap between paragraphs, none inside one.
        QVERIFY(lines[1].mm.top() - lines[0].mm.bottom() > 1);
        QCOMPARE(boxesOf(laid[0], Kind::Calories).first().text, r.calories);
    }

    // The card prints the amounts for the servings chosen: each quantity
    // times the factor, rounded as a cook measures it; by default as stored.
    void servingsScaleTheAmounts_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QString>("subtitle");
        // Four servings are what the stored amounts make; the subtitle shows 4 times the factor.
        // The three rows give 4, 8 and 1, which also covers the three Russian plural forms:
        // порции, порций, порцию.
        QTest::newRow("as stored")
            << 1.0 << QStringList{"100", "200", "0,5"} << "Кухня: Русская · Супы · на 4 порции";
        QTest::newRow("twice") << 2.0 << QStringList{"200", "400", "1"}
                               << "Кухня: Русская · Супы · на 8 порций";
        // 0.5 times 0.25 is 0.125, printed as "0,1". In the row above, 0.5 times 2 is printed as
        // "1", without decimals.
        QTest::newRow("a quarter")
            << 0.25 << QStringList{"25", "50", "0,1"} << "Кухня: Русская · Супы · на 1 порцию";
    }
    void servingsScaleTheAmounts()
    {
        QFETCH(double, factor);
        QFETCH(QStringList, quantities);
        QFETCH(QString, subtitle);
        Recipe r = recipe(3, 1);
        r.servings = 4;
        r.factor = factor;
        const QVector<Page> laid = layOut({r}, std::nullopt, options());
        QStringList printed;
        for (const Box &b : boxesOf(laid[0], Kind::Quantity))
            printed << b.text;
        QCOMPARE(printed, quantities);
        QCOMPARE(boxesOf(laid[0], Kind::Subtitle).first().text, subtitle);
    }

    // Read from the recipes database: names of cuisine and dish type, the
    // composition, and its amounts times the factor shown, with the servings
    // they make when the recipe has its own.
    void readFromTheDatabase()
    {
        // The folder is removed with its contents when dir goes out of scope. Locals are destroyed
        // in reverse order, so db, declared later, goes before the folder that holds its file.
        QTemporaryDir dir;
        const QString path = Fixture::kitchen(dir.filePath(QStringLiteral("kitchen.ktch")));
        auto db = Fixture::open(path, Fixture::kitchenPassword, QStringLiteral("card"));
        // Without a third argument the factor is 1, as checked below.
        Recipe r = read(*db, 1);
        QCOMPARE(r.name, QStringLiteral("Щи"));
        QCOMPARE(r.cuisine, QStringLiteral("Русская"));
        QCOMPARE(r.dishType, QStringLiteral("Супы"));
        QCOMPARE(r.rows.size(), 2);
        QCOMPARE(r.factor, 1.0);
        QVERIFY(r.picture.isNull());
        QCOMPARE(r.printedServings(), std::nullopt);
        // Returns the subtitle followed by the quantities in page order, so that one comparison
        // covers both the servings and the scaled amounts.
        auto printed = [](const Recipe &r) {
            const QVector<Page> laid = layOut({r}, std::nullopt, options());
            QStringList out{boxesOf(laid[0], Kind::Subtitle).first().text};
            for (const Box &b : boxesOf(laid[0], Kind::Quantity))
                out << b.text;
            return out;
        };
        QCOMPARE(printed(r), QStringList({QStringLiteral("Кухня: Русская · Супы"),
                                          QStringLiteral("300"), QStringLiteral("400")}));
        // Without servings of its own, the factor alone.
        QCOMPARE(printed(read(*db, 1, 1.5)),
                 QStringList({QStringLiteral("Кухня: Русская · Супы · × 1,5"),
                              QStringLiteral("450"), QStringLiteral("600")}));
        // Gives recipe 1 three servings of its own. The recipe has to be read again to see them:
        // with factor 2 it makes 3 * 2 = 6 servings, and the amounts become 600 and 800.
        db->exec(QStringLiteral("insert into porcii (recept, kolvo) values (1, 3)"));
        r = read(*db, 1, 2);
        QCOMPARE(r.printedServings(), std::optional<double>(6));
        QCOMPARE(printed(r), QStringList({QStringLiteral("Кухня: Русская · Супы · на 6 порций"),
                                          QStringLiteral("600"), QStringLiteral("800")}));
        // The calorie line counts the printed amounts.
        QVERIFY2(r.calories.contains(QStringLiteral("капуста (600 г)")), qPrintable(r.calories));
        // An id that finds no recipe gives a Recipe with an empty name, which the caller can test
        // for.
        QCOMPARE(read(*db, 99).name, QString());
    }

    // Several recipes into one PDF, in order: each on a page of its own, or
    // two short ones to a page; the shopping list after them on its own page.
    void severalRecipesInOnePdf_data()
    {
        QTest::addColumn<bool>("twoPerPage");
        QTest::addColumn<bool>("withList");
        // The page each recipe starts on, counted from 0, in the order of the recipes.
        QTest::addColumn<QList<int>>("startPages");
        QTest::addColumn<int>("pages");
        // The third recipe takes three pages, 2 to 4, so the fourth starts on page 5 and there are
        // six in all.
        QTest::newRow("a page each") << false << false << QList<int>{0, 1, 2, 5} << 6;
        // The two short ones share page 0, the long one fills 1 to 3, and the last stands on page
        // 4. The list in the next row adds one page after these and moves no recipe.
        QTest::newRow("two short to a page") << true << false << QList<int>{0, 0, 1, 4} << 5;
        QTest::newRow("with the shopping list") << true << true << QList<int>{0, 0, 1, 4} << 6;
    }
    void severalRecipesInOnePdf()
    {
        QFETCH(bool, twoPerPage);
        QFETCH(bool, withList);
        QFETCH(QList<int>, startPages);
        QFETCH(int, pages);
        const QList<Recipe> recipes{
            recipe(3, 2, 1, QStringLiteral("Окрошка")), recipe(4, 1, 1, QStringLiteral("Винегрет")),
            recipe(6, 24, 4, QStringLiteral("Борщ")), recipe(2, 2, 1, QStringLiteral("Квас"))};
        std::optional<ShoppingPart> list;
        if (withList) {
            ShoppingPart s;
            s.recipeNames = QStringList{QStringLiteral("Окрошка"), QStringLiteral("Квас")};
            Shopping::Item item;
            item.name = QStringLiteral("Огурцы");
            item.amounts << Shopping::Amount{1, QStringLiteral("шт."), 3};
            s.groups << Shopping::Group{QStringLiteral("Овощи"), {item}};
            list = s;
        }
        const Options o = options(Paper::A4, twoPerPage);
        // pdf() gets the same recipes and options as layOut(). pagesText() then gives one string
        // per page, with the separate boxes of a page read as one run of words.
        const QStringList text = pagesText(pdf(layOut(recipes, list, o), recipes, o, QString()));
        // Has to hold before the start pages are used as indexes into text.
        QCOMPARE(text.size(), pages);
        int at = 0;
        for (int i = 0; i < recipes.size(); ++i) {
            // The name is searched together with the start of the subtitle, because the shopping
            // list also names recipes and would match the bare name.
            const QString title = recipes[i].name + QStringLiteral(" Кухня: Русская");
            QVERIFY2(text[startPages[i]].contains(title), qPrintable(text[startPages[i]]));
            const QString all = text.join(QLatin1Char(' '));
            // Searching from the previous find proves the order. A title that is missing or stands
            // earlier gives -1, which is below at and fails.
            const int found = all.indexOf(title, at);
            QVERIFY2(found >= at, qPrintable(recipes[i].name));
            at = found;
        }
        // One arg() call fills both places marked %1, giving for example "Страница 6 из 6".
        QVERIFY(text.last().contains(QStringLiteral("Страница %1 из %1").arg(pages)));
        if (withList) {
            QVERIFY(text.last().startsWith(QStringLiteral("Список покупок Рецепты: Окрошка; Квас "
                                                          "Овощи ☐ Огурцы 3 шт.")));
            // The page before the last is still a recipe's, so the list starts on a fresh page and
            // not below the last card.
            QVERIFY(!text[pages - 2].contains(QStringLiteral("Список покупок")));
        }
    }

    // A4 and A5 paper, the text in a font with Cyrillic.
    void paperAndFont_data()
    {
        QTest::addColumn<Paper>("paper");
        QTest::addColumn<QString>("size");
        // pdfinfo reports points, 72 to the inch: 210 by 297 mm is about 595 by 842, and A5 with
        // 148 by 210 mm about 420 by 595.
        QTest::newRow("A4") << Paper::A4 << "595 x 842 pts (A4)";
        QTest::newRow("A5") << Paper::A5 << "420 x 595 pts (A5)";
    }
    void paperAndFont()
    {
        QFETCH(Paper, paper);
        QFETCH(QString, size);
        const QList<Recipe> recipes{recipe(3, 2)};
        const Options o = options(paper);
        const QByteArray bytes = pdf(layOut(recipes, std::nullopt, o), recipes, o, QString());
        // pdfinfo and pdffonts read a file by its path, so the bytes are written out first.
        const QString file = saved(bytes);
        const QString info = run(QStringLiteral("pdfinfo"), {file});
        QVERIFY2(info.contains(size), qPrintable(info));
        const QString fonts = run(QStringLiteral("pdffonts"), {file});
        // Searched as a part of the output, since an embedded subset of a font is listed with a
        // prefix before its name.
        QVERIFY2(fonts.contains(QStringLiteral("DejaVuSans")), qPrintable(fonts));
        const QString first = pagesText(bytes).first();
        // Checks the reading order too: title, subtitle, heading, then the first row as name,
        // quantity and unit.
        QVERIFY2(first.startsWith(QStringLiteral("Щи Кухня: Русская · Супы Ингредиенты "
                                                 "Ингредиент 01 100 г")),
                 qPrintable(first));
    }
};

// Supplies main() with the application object that fonts and images need. The moc file is included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestRecipeCard)
#include "tst_recipecard.moc"
