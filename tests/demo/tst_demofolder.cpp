// The demo program folder made by the build: its databases opened through
// the data modules as the program opens them, its settings, pictures and
// help file.

#include "calendar/timezones.h"
#include "catalogues/calories/kitchenrows.h"
#include "catalogues/planner/plannerrecords.h"
#include "data/datamodules.h"
#include "data/inifile.h"

#include <QCryptographicHash>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTextDocument>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace Kovri;

namespace {

// KOVRI_PROGRAM_DIR has to be a quoted string literal supplied by the build, because
// QStringLiteral takes nothing else. Each file path and each module open below starts from this
// one constant.
const QString folder = QStringLiteral(KOVRI_PROGRAM_DIR);

// Joins with a forward slash, so the relative path is given without a leading one, as in
// "db/help/kovri.html".
QString inFolder(const QString &relative)
{
    return folder + QLatin1Char('/') + relative;
}

// The moon's age bands of the phase pictures, in days.
const double bandBounds[25] = {1.15,  2.31,  3.46,  4.62,  5.77,  6.92,  8.08,  9.23,  10.38,
                               11.54, 12.69, 13.85, 15,    16.15, 17.31, 18.46, 19.62, 20.77,
                               21.92, 23.08, 24.23, 25.38, 26.54, 27.69, 28.84};
// Serves twice in the moon tests: as the upper end of band 26, which has no entry in bandBounds,
// and as the period of the cosine that gives the expected lit share.
constexpr double synodicMonth = 29.53;

// Pixels of a phase picture: the lit part is pale yellow, the unlit disc
// dark blue-grey, the background white; blends at the edges are neither.
struct DiscMeasure
{
    // Both counts stay 0 for a picture without disc colours, and the two means then stay 0 as
    // well. A caller has to look at the counts before it trusts a mean or divides by their sum.
    int lit = 0;
    int dark = 0;
    double litX = 0;  // mean x of lit pixels
    double discX = 0; // mean x of the whole disc
};

// Classifies every pixel by colour in one pass and keeps running sums of x, from which the two
// centres are derived. Comparing the centre of the lit part with that of the whole disc tells
// which side is lit without knowing where the disc sits in the picture.
DiscMeasure measureDisc(const QImage &image)
{
    DiscMeasure m;
    double sumLit = 0, sumDisc = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The blue limit is what keeps the background out: white has red 255 but also blue
            // 255, while pale yellow has high red and lower blue.
            const bool lit = c.red() > 200 && c.blue() < 200;
            const bool dark = c.red() < 120;
            if (lit) {
                ++m.lit;
                sumLit += x;
            }
            if (dark)
                ++m.dark;
            // A pixel cannot be both, since lit needs red above 200 and dark needs red below 120.
            // Each disc pixel therefore adds its x exactly once, which matches the divisor lit +
            // dark further down.
            if (lit || dark)
                sumDisc += x;
        }
    }
    // A new moon may have no lit pixel at all, so the division is guarded.
    if (m.lit)
        m.litX = sumLit / m.lit;
    if (m.lit + m.dark)
        m.discX = sumDisc / (m.lit + m.dark);
    return m;
}

// A grey-level vector of the glyph area of a sign picture, less its mean.
QVector<double> glyphArea(const QImage &image)
{
    // Row by row, 60 rows of 61 columns give 3660 values. The fixed window needs a picture at
    // least 75 wide and 74 high; the sign pictures and the drawn reference are both 89 by 105, so
    // their vectors have the same length and the same pixel at each index.
    QVector<double> v;
    const QImage g = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 14; y < 74; ++y)
        for (int x = 14; x < 75; ++x)
            v << qGray(g.pixel(x, y));
    // With the mean taken off, a generally lighter or darker picture no longer matters, and the
    // plain sums in correlation() become a true correlation coefficient.
    double mean = 0;
    for (double d : v)
        mean += d;
    mean /= v.size();
    for (double &d : v)
        d -= mean;
    return v;
}

// Expects two vectors of equal length whose means are already zero, as glyphArea() returns them.
// The result runs from -1 for opposite patterns to 1 for the same pattern, whatever the contrast
// of either picture.
double correlation(const QVector<double> &a, const QVector<double> &b)
{
    double ab = 0, aa = 0, bb = 0;
    for (int i = 0; i < a.size(); ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    // A picture of one even grey has only zeros after its mean is removed. It scores 0, no
    // likeness, instead of dividing by zero.
    return (aa > 0 && bb > 0) ? ab / std::sqrt(aa * bb) : 0;
}

// Level spoonfuls (a tablespoon 15 ml, a teaspoon 5 ml) of the products the
// demo weighs by the spoon, in grams, from the standard tables.
struct SpoonRange
{
    // Unit and ingredient are the names as the database spells them, in UTF-8, so they go through
    // fromUtf8 before any comparison.
    const char *unit;
    const char *ingredient;
    // Both limits are inclusive. Equal limits ask for an exact figure: water at 15 and 15 passes
    // with 15 g only.
    double low;
    double high;
};

// Two tests share this list. One turns each entry into a data row and checks the weight; the other
// uses the unit and ingredient pairs to prove that the database has no spoon row beyond these. A
// new spoon weight in the demo therefore needs an entry here too.
const QList<SpoonRange> &levelTable()
{
    static const QList<SpoonRange> table{
        {"ст. л.", "Вода", 15, 15},
        {"ст. л.", "Вино белое сухое", 14.5, 15.5},
        {"ст. л.", "Кунжут", 8, 10},
        {"ст. л.", "Масло оливковое", 13.5, 14},
        {"ст. л.", "Масло подсолнечное", 13.5, 14},
        {"ст. л.", "Мисо-паста", 17, 18},
        {"ст. л.", "Мука пшеничная", 8, 13},
        {"ст. л.", "Мёд", 20, 22},
        {"ст. л.", "Сахар", 12, 13},
        {"ст. л.", "Сметана 20%", 15, 18},
        {"ст. л.", "Соевый соус", 16, 18},
        {"ст. л.", "Соль", 17, 19},
        {"ст. л.", "Томатная паста", 16, 17},
        {"ст. л.", "Уксус яблочный", 15, 15.5},
        {"ч. л.", "Зира", 2, 2.5},
        {"ч. л.", "Кориандр молотый", 1.7, 2},
        {"ч. л.", "Корица молотая", 2.5, 3},
        {"ч. л.", "Масло кунжутное", 4.5, 4.6},
        {"ч. л.", "Орегано сушёный", 1, 1.8},
        {"ч. л.", "Паприка молотая", 2.3, 2.5},
        {"ч. л.", "Перец кайенский", 1.8, 2},
        {"ч. л.", "Перец чёрный молотый", 2.3, 2.5},
        {"ч. л.", "Сахар", 4, 4.3},
        {"ч. л.", "Сода пищевая", 4.6, 5},
        {"ч. л.", "Соль", 6, 6.3},
    };
    return table;
}

// How round the middle flower head of a houseplant picture is: around its
// yellow heart, the share of a half circle over it (at 0.8 of the head's
// reach upwards) that is flower. A solid round head gives nearly 1, a star
// of pointed bracts much less.
double headRoundness(const QImage &image)
{
    // Says whether a pixel is red bract. The bounds check comes first because rays from the heart
    // may leave the picture. The colour test is relative: a red of 200 passes with green below 125
    // and blue below about 143, so green leaves, white and the yellow heart are refused.
    const auto flower = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
            return false;
        const QColor c = image.pixelColor(x, y);
        return c.red() > 90 && c.red() > 1.6 * c.green() && c.red() > 1.4 * c.blue();
    };
    // The heart is located as the mean position of the yellow pixels in columns 110 to 189 and
    // rows 0 to 259. These loops have no bounds check, so the picture must be at least 190 by 260;
    // cataloguePhotos holds the houseplant photos to 300 by 400.
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < 260; ++y)
        for (int x = 110; x < 190; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 190 && c.green() > 160 && c.blue() < 110) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    // Without a yellow pixel there is no centre to measure from, and the mean below would divide
    // by zero.
    if (!n)
        return 0;
    const QPointF eye(sx / n, sy / n);
    // Walks outwards from the heart one pixel at a time, up to 119, and returns the distance of
    // the last flower pixel met. Up to three misses in a row are bridged, so a thin shadow or a
    // fold between bracts does not end the flower early; the fourth ends the walk.
    const auto ray = [&](double a) {
        int miss = 0, r = 0, last = 0;
        // past the heart first, then on to where the flower ends
        for (r = 1; r < 120 && miss < 4; ++r) {
            if (flower(int(eye.x() + std::cos(a) * r), int(eye.y() + std::sin(a) * r))) {
                miss = 0;
                last = r;
            } else if (last || r > 20) {
                // Misses count only once a flower pixel was seen or the walk is past 20 pixels.
                // Otherwise the yellow heart itself, which is not flower coloured, would use up
                // the four misses before the first bract.
                ++miss;
            }
        }
        return last;
    };
    int reach = 0;
    // Looks along 29 rays from 20 to 160 degrees in steps of 5 and keeps the longest. The angles
    // are negative because y grows downwards in an image, so a negative sine points up, away from
    // the stem and leaves.
    for (int k = 0; k <= 28; ++k)
        reach = std::max(reach, ray(-M_PI * (20 + 5 * k) / 180));
    int in = 0, all = 0;
    // Samples the arc at 0.8 of the reach, one point per degree from 20 to 160, 141 in all. On a
    // star many of these points fall in the gaps between the tips; on a round head nearly all hit
    // flower. With 120 hits the share would be 120 / 141, about 0.85.
    for (int k = 0; k <= 140; ++k) {
        const double a = -M_PI * (20 + k) / 180;
        ++all;
        in += flower(int(eye.x() + std::cos(a) * reach * 0.8),
                     int(eye.y() + std::sin(a) * reach * 0.8));
    }
    return double(in) / all;
}

// In code point order ё stands after я, so a plain comparison would put such words at the end.
// Lowering the case first lets a single replacement deal with both Ё and ё, and the word then
// sorts as if written with е.
QString sortKey(const QString &s)
{
    QString k = s.toLower();
    k.replace(QChar(u'ё'), QChar(u'е'));
    return k;
}

} // namespace

// The four data modules are opened once by initTestCase and shared by all the tests. Their
// datasets keep a current record that tests move with setRecNo, so each test positions a dataset
// itself before reading and must not count on where another left it. Data-driven tests come in
// pairs, the slot ending in _data filling the rows the other one fetches.
class TestDemoFolder : public QObject
{
    Q_OBJECT

    RecipesModule m_kitchen;
    AquariumModule m_aqua;
    HouseplantsModule m_flora;
    CalendarModule m_dates;

    // Maps the module word of the data rows to an open connection. It is a plain lookup, so it is
    // of use only after initTestCase has opened the modules.
    Connection *connectionOf(const QString &module)
    {
        if (module == QLatin1String("kitchen"))
            return m_kitchen.kitchen;
        if (module == QLatin1String("aquarium"))
            return m_aqua.all;
        if (module == QLatin1String("flora"))
            return m_flora.ADO;
        // The calendar is the answer for "dates" and for any word not matched above, so a misspelt
        // module name in a data row runs its query against the calendar database.
        return m_dates.dates;
    }

    // Meant for queries that give one number in one row. The value goes through toLongLong, which
    // turns a null or a text that is no number into 0.
    qint64 count(const QString &module, const QString &sql)
    {
        return connectionOf(module)->scalar(sql).toLongLong();
    }

    // Every unit weight of the demo, by unit and ingredient name.
    QHash<QPair<QString, QString>, double> unitWeights()
    {
        QHash<QPair<QString, QString>, double> out;
        // The left join keeps weights that belong to no single ingredient; coalesce gives them an
        // empty name. An inner join would lose them, and caloriesHelpExampleHasNoWeight needs
        // them, since such a row gives the weight for all products.
        Statement st(m_kitchen.kitchen->handle(),
                     QStringLiteral("select u.naz, coalesce(i.naz, ''), w.gramm from vesizm w "
                                    "join izm u on u.izm = w.izm left join ingr i on i.ingr = "
                                    "w.ingr"));
        // A hash holds one value per key, so if the table had two rows for the same unit and
        // ingredient the later one read would replace the earlier.
        while (st.step())
            out.insert({st.column(0).toString(), st.column(1).toString()}, st.column(2).toDouble());
        return out;
    }

    // Renders the page and returns what a reader sees, with tags gone and entities decoded, so a
    // phrase is found even where markup runs through it. A page that cannot be opened gives an
    // empty string, which makes the searches of the callers fail.
    QString helpText(const QString &page)
    {
        QFile f(inFolder(QStringLiteral("db/help/") + page));
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(f.readAll()));
        return doc.toPlainText();
    }

    // The query must have a parameter :n and the picture in its first column. A name that is not
    // there and bytes that do not decode as JPEG both give a null image, so callers test isNull()
    // before they measure anything.
    QImage photoOf(const QString &module, const QString &sql, const QString &name)
    {
        Statement st(connectionOf(module)->handle(), sql);
        st.bind({{QStringLiteral("n"), name}});
        return st.step() ? QImage::fromData(st.column(0).toByteArray(), "JPG") : QImage();
    }

    // Green has to lead both other channels by more than 25. The colour 60, 100, 50 passes, as 100
    // exceeds 85 and 75; greys fail, and so does bluish water, where blue comes close to green or
    // above it.
    static bool leafGreen(const QColor &c)
    {
        return c.green() > c.red() + 25 && c.green() > c.blue() + 25;
    }

private slots:
    // Qt Test calls this once before the other slots and runs none of them if it fails. The
    // passwords come from the demo's own ktch.ini, so a mismatch between the settings and the
    // databases shows here. The aquarium password is kept under the key "all"; the calendar is
    // given none.
    void initTestCase()
    {
        const IniFile ini(inFolder(QStringLiteral("ktch.ini")));
        m_kitchen.setPassword(ini.readString(QStringLiteral("base"), QStringLiteral("kitchen")));
        m_aqua.setPassword(ini.readString(QStringLiteral("base"), QStringLiteral("all")));
        m_flora.setPassword(ini.readString(QStringLiteral("base"), QStringLiteral("flora")));
        // An exception leaving a test slot would end the whole program. Caught here, it becomes an
        // ordinary failure with the database's message.
        try {
            m_kitchen.open(folder);
            m_flora.open(folder);
            m_aqua.open(folder);
            m_dates.open(folder);
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // --- counts ---------------------------------------------------------------

    void minimumCounts_data()
    {
        // The column names must equal those in the QFETCH lines of minimumCounts(), and the values
        // are streamed in the order in which the columns are added.
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("minimum");
        const auto row = [](const char *name, const char *module, const char *sql, int min) {
            QTest::newRow(name) << QString::fromLatin1(module) << QString::fromUtf8(sql) << min;
        };
        row("events", "dates", "select count(*) from dates", 120);
        row("recipes", "kitchen", "select count(*) from recept", 40);
        // Counts the cuisines that recipes refer to, not the rows of the cuisine table, so a long
        // list of unused cuisines would not satisfy it. The dish types are counted the same way.
        row("cuisines in use", "kitchen", "select count(distinct strana) from recept", 6);
        row("dish types in use", "kitchen", "select count(distinct tipbluda) from recept", 8);
        row("ingredients", "kitchen", "select count(*) from ingr", 80);
        row("ingredients with a picture", "kitchen",
            "select count(*) from ingr where pic is not null", 60);
        row("rated recipes", "kitchen", "select count(*) from recept where ocenka > 0", 5);
        row("fish", "aquarium", "select count(*) from a", 50);
        row("aquarium plants", "aquarium", "select count(*) from rast", 25);
        row("fish diseases", "aquarium", "select count(*) from bol", 15);
        // One table, sem, holds the families of fish and of plants; tip tells them apart, 1 for
        // fish and 2 for plants. The rows on wrong families in noBrokenRows_data depend on the
        // same split.
        row("fish families", "aquarium", "select count(*) from sem where tip = 1", 2);
        row("plant families", "aquarium", "select count(*) from sem where tip = 2", 2);
        row("kinds of food", "aquarium", "select count(*) from pitanie", 2);
        row("houseplants", "flora", "select count(*) from flora", 40);
        row("houseplant families", "flora", "select count(*) from sem", 2);
        // Each row of pic is one variety and refers to its plant through flora, so the distinct
        // values are the plants that have at least one variety.
        row("plants with varieties", "flora", "select count(distinct flora) from pic", 5);
    }

    // The figures are lower limits, so the demo can grow without a change here. Tests that compare
    // an exact number, such as the 70 recipes in everyRecipeHasItsServings, do have to follow it.
    void minimumCounts()
    {
        QFETCH(QString, module);
        QFETCH(QString, sql);
        QFETCH(int, minimum);
        const qint64 n = count(module, sql);
        QVERIFY2(n >= minimum, qPrintable(QStringLiteral("%1 < %2").arg(n).arg(minimum)));
    }

    // Rows that break a rule of the catalogue: none may exist.
    void noBrokenRows_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("sql");
        const auto row = [](const char *name, const char *module, const char *sql) {
            QTest::newRow(name) << QString::fromLatin1(module) << QString::fromUtf8(sql);
        };
        // Each query counts offending rows, so the condition is the rule turned round: the rule
        // "every line has an ingredient" becomes "lines whose ingredient is not in the table".
        row("composition line without its ingredient", "kitchen",
            "select count(*) from sostav where ingr not in (select ingr from ingr)");
        row("composition line without its unit", "kitchen",
            "select count(*) from sostav where izm not in (select izm from izm)");
        row("composition line without its recipe", "kitchen",
            "select count(*) from sostav where recept not in (select recept from recept)");
        // The null test is needed beside the comparison. In SQL null <= 0 is neither true nor
        // false, so without it a line with no quantity would not be counted. The same holds for
        // the other conditions that begin with "is null or".
        row("composition line without a quantity", "kitchen",
            "select count(*) from sostav where kolvo is null or kolvo <= 0");
        row("recipe without composition", "kitchen",
            "select count(*) from recept where recept not in (select recept from sostav)");
        row("recipe without method", "kitchen",
            "select count(*) from recept where opis is null or length(opis) < 100");
        row("recipe of unknown cuisine", "kitchen",
            "select count(*) from recept where strana not in (select str from str)");
        row("recipe of unknown dish type", "kitchen",
            "select count(*) from recept where tipbluda not in (select tipbluda from tipbluda)");
        row("rating out of range", "kitchen",
            "select count(*) from recept where ocenka is null or ocenka < 0 or ocenka > 5");
        row("recipe without change stamp", "kitchen",
            "select count(*) from recept where data is null");
        row("ingredient of unknown kind", "kitchen",
            "select count(*) from ingr where tip is null or tip not in (select tip from tipingr)");
        // The column cena holds kilocalories per 100 g. The upper limit follows from pure fat: 100
        // g at 9 kcal a gram is 900, and no food holds more.
        row("ingredient without kilocalories", "kitchen",
            "select count(*) from ingr where cena is null or cena < 0 or cena > 900");
        row("fish of no fish family", "aquarium",
            "select count(*) from a where sem not in (select semm from sem where tip = 1)");
        row("fish without food", "aquarium",
            "select count(*) from a where pit not in (select pit from pitanie)");
        row("fish without names", "aquarium",
            "select count(*) from a where Naz is null or Rus is null or memo is null");
        // The columns ending in m are the lower ends of the temperature, pH and hardness ranges.
        // Only a lower end above the upper one counts as broken, so a range of a single value
        // passes.
        row("fish with reversed ranges", "aquarium",
            "select count(*) from a where Tsodm > Tsod or PHSodm > PHSod or GHSodm > GHSod");
        row("plant of no plant family", "aquarium",
            "select count(*) from rast where sem not in (select semm from sem where tip = 2)");
        // The plant page leaves out plants without a stamp, and cataloguePagesShowTheirLookups
        // compares that page's count with the whole table, so one missing stamp would fail both
        // tests.
        row("plant without stamp (not listed)", "aquarium",
            "select count(*) from rast where data is null");
        row("plant without names", "aquarium",
            "select count(*) from rast where Naz is null or Rus is null or memo is null");
        row("disease without description", "aquarium",
            "select count(*) from bol where memo is null or length(memo) < 50");
        row("houseplant of unknown family", "flora",
            "select count(*) from flora where sem not in (select sem from sem)");
        row("houseplant without names", "flora",
            "select count(*) from flora where rus is null or lat is null or memo is null");
        // The seven care columns are joined with "or", so a plant is counted as soon as one of
        // them is null.
        row("houseplant missing a care topic", "flora",
            "select count(*) from flora where Temp is null or Light is null or Poliv is null or "
            "poch is null or H2O is null or peres is null or razmnog is null");
        row("family without description", "flora", "select count(*) from sem where memo is null");
        row("variety of no plant", "flora",
            "select count(*) from pic where flora not in (select flora from flora)");
    }

    // The expected zero is written as qint64(0) because QCOMPARE wants both sides to have the same
    // type.
    void noBrokenRows()
    {
        QFETCH(QString, module);
        QFETCH(QString, sql);
        QCOMPARE(count(module, sql), qint64(0));
    }

    // The composition grid shows each line's ingredient and unit through
    // its lookups; walk every recipe the way the recipes page does.
    void compositionShowsIngredientsAndUnits()
    {
        // The two datasets work as master and detail: moving recept to a recipe is expected to
        // leave sost with that recipe's lines only. Record numbers start at 1, hence the loops up
        // to and including recordCount().
        Dataset *recept = m_kitchen.recept;
        Dataset *sost = m_kitchen.sost;
        QVERIFY(recept->recordCount() > 0);
        int lines = 0;
        for (int r = 1; r <= recept->recordCount(); ++r) {
            recept->setRecNo(r);
            const QString naz = recept->text("naz");
            // An independent count straight from the table shows whether sost really followed the
            // move. If it still held the previous recipe's lines, the checks on texts below could
            // pass without looking at the right rows.
            QCOMPARE(
                sost->recordCount(),
                int(m_kitchen.kitchen
                        ->scalar(QStringLiteral("select count(*) from sostav where recept = :r"),
                                 {{"r", recept->value(QStringLiteral("recept"))}})
                        .toLongLong()));
            QVERIFY2(sost->recordCount() > 0, qPrintable(naz));
            for (int i = 1; i <= sost->recordCount(); ++i) {
                sost->setRecNo(i);
                ++lines;
                // The fields ing and ism are filled from other tables through the line's keys, so
                // an empty text means that the lookup found no name for the key.
                QVERIFY2(!sost->text("ing").isEmpty(), qPrintable(recept->text("naz")));
                QVERIFY2(!sost->text("ism").isEmpty(), qPrintable(recept->text("naz")));
            }
            QVERIFY2(!recept->text("str").isEmpty(), qPrintable(recept->text("naz")));
            QVERIFY2(!recept->text("tipbl").isEmpty(), qPrintable(recept->text("naz")));
        }
        // Each recipe matched on its own, and the sum has to equal the whole table too. A line
        // belonging to a recipe that the dataset does not show would make the total larger than
        // the lines walked.
        QCOMPARE(lines, int(count(QStringLiteral("kitchen"),
                                  QStringLiteral("select count(*) from sostav"))));
    }

    // Every recipe has its calories counted; a row left out is a pinch of
    // salt or spice, too light to weigh. And the figures look like food:
    // between a clear soup and a nut brittle per 100 g.
    void everyRecipeShowsItsCalories()
    {
        Connection &db = *m_kitchen.kitchen;
        QList<qint64> recipes;
        {
            // The keys are gathered first and the statement ends with its block, so the queries in
            // the loop below run without this one still being stepped.
            Statement st(db.handle(), QStringLiteral("select recept from recept order by recept"));
            while (st.step())
                recipes << st.column(0).toLongLong();
        }
        QVERIFY(recipes.size() >= 40);
        for (const qint64 recipe : std::as_const(recipes)) {
            const QString name =
                db.scalar(QStringLiteral("select naz from recept where recept = :r"),
                          {{"r", recipe}})
                    .toString();
            // Goes through the program's own calculation: the rows of the recipe and the unit
            // weights for it are read apart and combined by count(). weightsFor takes a list of
            // recipes, here a list of one.
            const Calories::Result r = Calories::count(Calories::recipeRows(db, recipe),
                                                       Calories::weightsFor(db, {recipe}));
            QVERIFY2(r.counted > 0 && r.kcal > 0, qPrintable(name));
            // The figure per 100 g is optional. A missing one is taken as 0, which falls below the
            // limit of 15 and so fails with the recipe's name.
            const double per100 = r.kcalPer100g().value_or(0);
            QVERIFY2(per100 >= 15 && per100 <= 600,
                     qPrintable(QStringLiteral("%1: %2 ккал на 100 г").arg(name).arg(per100)));
            // Only the units "pinch" and "to taste" may stay out of the sum. Any other unit here
            // means that a weight is missing from the weights table, and the message then names
            // the recipe and the row.
            for (const Calories::Uncounted &u : r.uncounted)
                QVERIFY2(u.row.unitName == QStringLiteral("щепотка") ||
                             u.row.unitName == QStringLiteral("по вкусу"),
                         qPrintable(QStringLiteral("%1: %2").arg(
                             name, Calories::uncountedText(u, QLocale(QLocale::Russian)))));
        }
    }

    // Every recipe says how many it serves, and a serving weighs what a
    // serving of a sauce (from 40 g) up to one of a soup with its water
    // (under a kilogram) weighs: a count off by a digit shows.
    void everyRecipeHasItsServings()
    {
        Connection &db = *m_kitchen.kitchen;
        Statement st(db.handle(), QStringLiteral("select recept, naz from recept order by recept"));
        int recipes = 0;
        while (st.step()) {
            ++recipes;
            const qint64 recipe = st.column(0).toLongLong();
            const QString name = st.column(1).toString();
            // The order of the condition matters: the value is looked at only if there is one.
            // QVERIFY2 leaves the function on failure, so the division below cannot meet a missing
            // or zero count.
            const std::optional<int> servings = Calories::servings(db, recipe);
            QVERIFY2(servings && *servings >= 1 && *servings <= 12, qPrintable(name));
            const Calories::Result r = Calories::count(Calories::recipeRows(db, recipe),
                                                       Calories::weightsFor(db, {recipe}));
            // For Айран с мятой the counted rows weigh 1003 g and the recipe serves 4, which gives
            // about 251 g, well inside the limits. A count of 40 typed for 4 would already be
            // stopped by the limit of 12.
            const double grams = r.grams / *servings;
            QVERIFY2(grams >= 40 && grams < 1000,
                     qPrintable(QStringLiteral("%1: %2 г на порцию").arg(name).arg(grams)));
        }
        // An exact count: adding or removing a demo recipe means changing this number as well.
        QCOMPARE(recipes, 70);
    }

    // Three recipes counted by hand from the demo sources:
    // Айран: 500 g yoghurt at 61 (305) + 500 ml water (0) + 3 sprigs of mint
    // at 1 g and 70 (2.1) = 307.1 kcal in 1003 g, 30.6 per 100 g;
    // Ачичук: 500 g tomatoes at 20 (100) + 2 onions at 90 g and 41 (73.8) +
    // half a chili at 15 g and 40 (3) + half a bunch of basil at 30 g and 23
    // (3.45) + a level teaspoon of salt, 6 g (0) = 180.25 kcal in 708.5 g, 25.4;
    // Мисо-суп: 3 tablespoons of miso at 18 g and 199 (107.46) + 200 g tofu
    // at 76 (152) + 50 g wakame at 45 (22.5) + half a bunch of spring onion
    // at 50 g and 20 (5) + 1 l water (0) = 286.96 kcal in 1329 g, 21.6.
    // Protein, fat and carbohydrates in grams: Айран 17.5 + 0.114 = 17.6,
    // 16.5 + 0.027 = 16.5, 23.5 + 0.447 = 23.9 (yoghurt 3.5/3.3/4.7, mint
    // 3.8/0.9/14.9); Ачичук 5.5 + 2.52 + 0.14 + 0.48 = 8.64, 1.0 + 0.36 +
    // 0.03 + 0.09 = 1.48, 19.0 + 14.76 + 0.55 + 0.26 = 34.6 (tomatoes
    // 1.1/0.2/3.8, onion 1.4/0.2/8.2, 7.5 g chili 1.9/0.4/7.3, 15 g basil
    // 3.2/0.6/1.7); Мисо-суп 6.91 + 16.2 + 1.5 + 0.33 = 24.9, 3.24 + 9.6 +
    // 0.3 + 0.03 = 13.2, 14.31 + 3.8 + 4.0 + 0.8 = 22.9 (54 g miso
    // 12.8/6.0/26.5, tofu 8.1/4.8/1.9, wakame 3.0/0.6/8.0, 25 g spring onion
    // 1.3/0.1/3.2).
    void handCheckedRecipes_data()
    {
        // The expected text is the whole summary line, so wording, rounding and punctuation are
        // tested along with the sums.
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<QString>("line");
        // Follows from the sums above: 307.1 / 4 servings = 76.8, shown as 77, and 30.6 per 100 g
        // shown as 31. The salt is a pinch without a weight, so it is named at the end and not
        // added.
        QTest::newRow("Айран с мятой")
            << "Айран с мятой"
            << "≈ 307 ккал (Б 18 г, Ж 17 г, У 24 г), 31 ккал на 100 г, на порцию 77 ккал; не "
               "учтено: соль (1 щепотка)";
        // Shows the rounding of small values: 8.64 and 1.48 g keep one decimal and become 8,6 and
        // 1,5, while 34.6 g becomes 35. For each of the 4 servings 180.25 / 4 gives 45.
        QTest::newRow("Салат «Ачичук»")
            << "Салат «Ачичук»"
            << "≈ 180 ккал (Б 8,6 г, Ж 1,5 г, У 35 г), 25 ккал на 100 г, на порцию 45 ккал; не "
               "учтено: перец чёрный молотый (1 щепотка)";
        // Every row of this recipe has a weight, so the line ends after the serving, without the
        // part on what was left out. 286.96 / 4 = 71.7 gives the 72.
        QTest::newRow("Мисо-суп с тофу")
            << "Мисо-суп с тофу"
            << "≈ 287 ккал (Б 25 г, Ж 13 г, У 23 г), 22 ккал на 100 г, на порцию 72 ккал";
    }
    void handCheckedRecipes()
    {
        QFETCH(QString, recipe);
        QFETCH(QString, line);
        Connection &db = *m_kitchen.kitchen;
        // The recipe is found by its name, not by a fixed key, so the demo can be rebuilt with
        // other keys. A renamed recipe is caught by the next check instead of going on with key 0.
        const QVariant key =
            db.scalar(QStringLiteral("select recept from recept where naz = :n"), {{"n", recipe}});
        QVERIFY(key.isValid() && !key.isNull());
        // The Russian locale is passed in explicitly because the expected lines use a decimal
        // comma; the result then does not depend on the machine's own settings.
        QCOMPARE(Calories::summary(db, key.toLongLong(), QLocale(QLocale::Russian)), line);
    }

    // Every ingredient has its protein, fat and carbohydrates, and they
    // agree with its kilocalories at 4, 9 and 4 kcal a gram within 15 %.
    // The exceptions are those whose energy the three do not tell: alcohol
    // (wines, kvass), organic acids (lemon, lime, vinegar) and dried spices,
    // herbs and yeast whose carbohydrates are mostly fibre.
    void nutrientsAgreeWithKilocalories()
    {
        // The list is compared in both directions. An ingredient that strays without being named
        // here fails the test, and so does one named here whose figures have come to agree, so the
        // list cannot go stale.
        const QSet<QString> exceptions = {"Вино красное сухое",
                                          "Вино белое сухое",
                                          "Квас хлебный",
                                          "Лимон",
                                          "Лайм",
                                          "Уксус яблочный",
                                          "Дрожжи сухие",
                                          "Перец чёрный молотый",
                                          "Паприка молотая",
                                          "Корица молотая",
                                          "Лавровый лист",
                                          "Зира",
                                          "Орегано сушёный",
                                          "Кориандр молотый",
                                          "Перец кайенский",
                                          "Гвоздика",
                                          "Мята",
                                          "Тимьян"};
        Connection &db = *m_kitchen.kitchen;
        // The left join keeps an ingredient that has no row in bzhu and gives it nulls, which the
        // check in the loop reports by name. With an inner join it would just vanish from the
        // result.
        Statement st(db.handle(),
                     QStringLiteral("select i.naz, i.cena, n.belki, n.zhiry, n.ugl from ingr i "
                                    "left join bzhu n on n.ingr = i.ingr order by i.naz"));
        int ingredients = 0;
        QStringList off;
        while (st.step()) {
            ++ingredients;
            const QString name = st.column(0).toString();
            QVERIFY2(!st.column(2).isNull() && !st.column(3).isNull() && !st.column(4).isNull(),
                     qPrintable(name));
            const double kcal = st.column(1).toDouble();
            const double byParts = 4 * st.column(2).toDouble() + 9 * st.column(3).toDouble() +
                                   4 * st.column(4).toDouble();
            // Yoghurt: 4 * 3.5 + 9 * 3.3 + 4 * 4.7 = 62.5 against 61, a difference of 1.5 where
            // 9.15 is allowed. Mint: 82.9 against 70 is 12.9 off where 10.5 is allowed, so it is
            // among the exceptions. With no kilocalories 15 % would be nothing, so the parts must
            // then be exactly 0.
            const bool agrees = kcal == 0 ? byParts == 0 : std::abs(byParts - kcal) <= 0.15 * kcal;
            if (!agrees)
                off << name;
        }
        QCOMPARE(ingredients, 137);
        // Both lists are sorted with the same rule before the comparison, because a QSet has no
        // fixed order and the database's order need not match that of QStringList.
        off.sort();
        QStringList expected(exceptions.cbegin(), exceptions.cend());
        expected.sort();
        QCOMPARE(off, expected);
    }

    // One litre weighs a thousand millilitres and a kilogram a thousand
    // grams, whichever row gives the weight; a spoon of a product weighed by
    // the millilitre holds 15 or 5 ml of it, and a tablespoon three teaspoons.
    void unitWeightsAgree()
    {
        Connection &db = *m_kitchen.kitchen;
        // The raw rows are kept beside the Weights object made from them. The object answers which
        // weight applies to a product; the rows show whether that weight is the product's own. A
        // row for all products has no ingr, and its null becomes 0.
        QList<Calories::UnitWeight> rows;
        {
            Statement st(db.handle(), QStringLiteral("select izm, ingr, gramm from vesizm"));
            while (st.step())
                rows << Calories::UnitWeight{st.column(0).toLongLong(), st.column(1).toLongLong(),
                                             st.column(2).toDouble()};
        }
        const Calories::Weights weights(rows);
        // A unit that is not in the table gives 0, which the QVERIFY on all six keys catches
        // before any of them is used.
        const auto unit = [&](const char *name) {
            return db
                .scalar(QStringLiteral("select izm from izm where naz = :n"),
                        {{"n", QString::fromUtf8(name)}})
                .toLongLong();
        };
        const qint64 g = unit("г"), kg = unit("кг"), ml = unit("мл"), l = unit("л"),
                     tbsp = unit("ст. л."), tsp = unit("ч. л.");
        QVERIFY(g && kg && ml && l && tbsp && tsp);
        // The tolerance is a share of the second argument, so the order matters: the figure worked
        // out from the other unit goes second.
        const auto near = [](double a, double b, double share) {
            return std::fabs(a - b) <= share * b;
        };
        Statement st(db.handle(), QStringLiteral("select ingr, naz from ingr order by naz"));
        int products = 0;
        while (st.step()) {
            const qint64 ingr = st.column(0).toLongLong();
            const QString name = st.column(1).toString();
            ++products;
            const auto at = [&](qint64 u) { return weights.grams(u, ingr); };
            // Each optional is tested before it is read, as a product without a weight for the
            // unit has nothing to dereference. The tolerance of 1e-9 only allows for floating
            // point rounding; the factor of 1000 has to be exact.
            QVERIFY2(at(l) && at(ml) && near(*at(l), 1000 * *at(ml), 1e-9),
                     qPrintable(QStringLiteral("%1: 1 л %2 г, 1000 мл %3 г")
                                    .arg(name)
                                    .arg(at(l).value_or(0))
                                    .arg(1000 * at(ml).value_or(0))));
            QVERIFY2(at(kg) && at(g) && near(*at(kg), 1000 * *at(g), 1e-9), qPrintable(name));
            // Asks whether the product itself has a row for the unit. The spoon checks need that,
            // because a general row says nothing of how heavy this product is, and comparing it
            // with the product's own figure would fail without cause.
            const auto own = [&](qint64 u) {
                return std::any_of(rows.begin(), rows.end(), [&](const Calories::UnitWeight &w) {
                    return w.unit == u && w.ingredient == ingr;
                });
            };
            // At 0.92 g a millilitre a tablespoon should hold 15 * 0.92 = 13.8 g, and 5 % lets
            // about 13.1 to 14.5 pass. That leaves room for table figures that are rounded.
            if (own(ml) && own(tbsp))
                QVERIFY2(near(*at(tbsp), 15 * *at(ml), 0.05), qPrintable(name));
            if (own(ml) && own(tsp))
                QVERIFY2(near(*at(tsp), 5 * *at(ml), 0.05), qPrintable(name));
            // Both sides are rounded table figures here, so the margin is wider. With salt at 6 g
            // a teaspoon the tablespoon may weigh from 16.2 to 19.8 g.
            if (own(tbsp) && own(tsp))
                QVERIFY2(near(*at(tbsp), 3 * *at(tsp), 0.1), qPrintable(name));
        }
        // Without this the test would pass on an empty ingredient table, where the loop does
        // nothing.
        QVERIFY(products >= 80);
    }

    // The spoons of the weights table are level ones (15 and 5 ml, as the
    // help says), a piece is what goes into the dish: the figures of the
    // standard tables, in grams.
    void unitWeightsMatchTheTables_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        // The row name is made of the unit and the ingredient, so a failure says at once which
        // weight is off.
        for (const auto &[u, i, lo, hi] : levelTable())
            QTest::addRow("%s %s", u, i)
                << QString::fromUtf8(u) << QString::fromUtf8(i) << lo << hi;
        QTest::newRow("medium egg without its shell") << "шт."
                                                      << "Яйцо куриное" << 45.0 << 52.0;
        QTest::newRow("garlic clove") << "зубчик"
                                      << "Чеснок" << 3.0 << 4.5;
    }

    void unitWeightsMatchTheTables()
    {
        QFETCH(QString, unit);
        QFETCH(QString, ingredient);
        QFETCH(double, low);
        QFETCH(double, high);
        const auto weights = unitWeights();
        // The presence of the row is checked on its own, because value() returns 0 for a missing
        // key and the message would then speak of a wrong weight instead of a missing one.
        QVERIFY2(weights.contains({unit, ingredient}), "no such row");
        const double grams = weights.value({unit, ingredient});
        QVERIFY2(grams >= low && grams <= high, qPrintable(QString::number(grams)));
    }

    // No spoon row escapes the table above: a heaped spoon added later
    // would make the spoons disagree.
    void everySpoonRowIsInTheTable()
    {
        // Works the other way round from the test before it, which starts from the table in the
        // code. This one starts from the database and looks each spoon row up among the known
        // pairs.
        QSet<QPair<QString, QString>> known;
        for (const auto &[u, i, lo, hi] : levelTable())
            known.insert({QString::fromUtf8(u), QString::fromUtf8(i)});
        const auto weights = unitWeights();
        int spoons = 0;
        for (auto it = weights.begin(); it != weights.end(); ++it) {
            // Pieces, cloves, litres and the other units are passed over. A spoon row for all
            // products is not: its name is empty, matches no known pair and fails.
            if (it.key().first != QStringLiteral("ст. л.") &&
                it.key().first != QStringLiteral("ч. л."))
                continue;
            ++spoons;
            QVERIFY2(known.contains(it.key()),
                     qPrintable(it.key().first + QLatin1Char(' ') + it.key().second));
        }
        // Every spoon row found is a known pair and no pair occurs twice in the hash, so equal
        // numbers mean that the two sets are the same and no entry of the table is missing from
        // the database.
        QCOMPARE(spoons, int(known.size()));
    }

    // Lists a hobbyist would try, planned on the demo's fish as the planner
    // reads them: "kind record/other" for each conflict, the water value
    // after a colon.
    void plannerOnTheDemo_data()
    {
        // Several rows expect an empty list. They guard against rules that are too strict just as
        // the others guard against rules that miss a conflict.
        QTest::addColumn<QStringList>("fish"); // "name:count"
        QTest::addColumn<QStringList>("conflicts");
        QTest::newRow("angelfish eats neons") << QStringList{"Скалярия:2", "Неон голубой:10"}
                                              << QStringList{"predator Скалярия/Неон голубой"};
        QTest::newRow("angelfish eats cardinals") << QStringList{"Скалярия:2", "Неон красный:10"}
                                                  << QStringList{"predator Скалярия/Неон красный"};
        QTest::newRow("angelfish leaves corydoras and otocinclus be")
            << QStringList{"Скалярия:2", "Коридорас панда:6", "Коридорас бронзовый:6",
                           "Коридорас Штерба:6", "Отоцинклюс:6"}
            << QStringList{};
        QTest::newRow("neons and platies share hard enough water")
            << QStringList{"Неон голубой:10", "Пецилия:3"} << QStringList{};
        // The list puts the goldfish first, yet the expected line names the neon first. The text
        // is compared as it stands, so the order within a pair is part of the expectation.
        QTest::newRow("goldfish with neons: too cold for them")
            << QStringList{"Золотая рыбка:1", "Неон голубой:10"}
            << QStringList{"pair Неон голубой/Золотая рыбка:Температура"};
        QTest::newRow("goldfish with the cold-water cardinal")
            << QStringList{"Золотая рыбка:1", "Кардинал:8"} << QStringList{};
        QTest::newRow("a large severum eats neons") << QStringList{"Северум:1", "Неон голубой:10"}
                                                    << QStringList{"predator Северум/Неон голубой"};
        QTest::newRow("bala sharks eat neons")
            << QStringList{"Акулий барбус (бала):6", "Неон голубой:10"}
            << QStringList{"predator Акулий барбус (бала)/Неон голубой"};
        QTest::newRow("bala sharks with gouramis of their size")
            << QStringList{"Акулий барбус (бала):6", "Гурами жемчужный:2"} << QStringList{};
    }

    void plannerOnTheDemo()
    {
        QFETCH(QStringList, fish);
        QFETCH(QStringList, conflicts);
        QVector<Planner::Species> list;
        for (const QString &f : std::as_const(fish)) {
            // The count is split off at the last colon: "Скалярия:2" gives the name "Скалярия" and
            // the number 2. Names with brackets or spaces need no special care.
            const int colon = f.lastIndexOf(QLatin1Char(':'));
            const auto s =
                Planner::findSpecies(m_aqua.all, true, f.left(colon), f.mid(colon + 1).toInt());
            // A name the catalogue does not have stops the test here, with that entry in the
            // message, before the result is dereferenced.
            QVERIFY2(s, qPrintable(f));
            list << *s;
        }
        QStringList found;
        // The loop runs over a member of the temporary returned by plan(). Bound directly like
        // this, the whole temporary lives until the loop ends; putting a further function call
        // between would end that.
        for (const Planner::Conflict &c : Planner::plan(list).conflicts) {
            // Indexed by the numeric value of the conflict's kind, so the words must stand in the
            // order of Planner::ConflictKind and a new kind needs a word here.
            static const char *kinds[] = {"outside", "pair", "predator", "school"};
            QString line = QString::fromLatin1(kinds[int(c.kind)]) + QLatin1Char(' ') + c.record;
            if (!c.other.isEmpty())
                line += QLatin1Char('/') + c.other;
            // Only these two kinds are about a water value, so only they get the part after the
            // colon, as in "pair Неон голубой/Золотая рыбка:Температура". A predator conflict ends
            // with the second name.
            if (c.kind == Planner::ConflictKind::OutsideRange ||
                c.kind == Planner::ConflictKind::DisjointPair)
                line += QLatin1Char(':') + Planner::waterName(c.water);
            found << line;
        }
        // Compares number and order of the conflicts as well as their text, so an extra conflict
        // fails the row just like a missing one.
        QCOMPARE(found, conflicts);
    }

    // Adult sizes the planner's rules turn on, against the usual figures
    // (total length, cm).
    void fishSizes_data()
    {
        // The limits are inclusive and in centimetres. They matter beyond the catalogue page,
        // since plannerOnTheDemo expects an angelfish to eat neons and to leave corydoras alone.
        QTest::addColumn<QString>("fish");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("cardinal tetra") << "Неон красный" << 3.0 << 4.0;
        QTest::newRow("neon tetra") << "Неон голубой" << 3.5 << 4.0;
        QTest::newRow("angelfish") << "Скалярия" << 12.0 << 15.0;
        QTest::newRow("panda corydoras") << "Коридорас панда" << 4.5 << 5.0;
    }

    // Reads the size through findSpecies and not from the table, so the value checked is the one
    // the planner works with. The count of 1 plays no part in the check.
    void fishSizes()
    {
        QFETCH(QString, fish);
        QFETCH(double, low);
        QFETCH(double, high);
        const auto s = Planner::findSpecies(m_aqua.all, true, fish, 1);
        QVERIFY(s);
        QVERIFY2(s->size >= low && s->size <= high, qPrintable(QString::number(s->size)));
    }

    void ingredientPicturesAreSmallBitmaps()
    {
        Dataset *ingr = m_kitchen.ingr;
        int pictures = 0;
        for (int i = 1; i <= ingr->recordCount(); ++i) {
            ingr->setRecNo(i);
            // A picture is optional, so an ingredient without one is skipped; how many must have
            // one is set by the "ingredients with a picture" row of minimumCounts.
            const QByteArray bytes = ingr->blob(QStringLiteral("pic"));
            if (bytes.isEmpty())
                continue;
            // Looks at the signature before decoding. "BM" opens every Windows bitmap file, so a
            // JPEG or PNG stored by mistake is reported as the wrong format.
            QVERIFY2(bytes.startsWith("BM"), qPrintable(ingr->text("naz")));
            const QImage image = QImage::fromData(bytes, "BMP");
            QVERIFY2(!image.isNull(), qPrintable(ingr->text("naz")));
            QVERIFY(image.width() <= 95 && image.height() <= 95);
            ++pictures;
        }
        QVERIFY(pictures > 0);
    }

    void cataloguePagesShowTheirLookups()
    {
        Dataset *a = m_aqua.a;
        QVERIFY(!a->isEmpty());
        for (int i = 1; i <= a->recordCount(); ++i) {
            a->setRecNo(i);
            // Family and food are stored as keys, and semmm and pitanie show the names found for
            // them. noBrokenRows checks the keys in SQL; this checks that the dataset the page
            // uses really shows the names.
            QVERIFY2(!a->text("semmm").isEmpty(), qPrintable(a->text("Naz")));
            QVERIFY2(!a->text("pitanie").isEmpty(), qPrintable(a->text("Naz")));
        }
        // every plant is stamped, so the plant page lists them all
        Dataset *r = m_aqua.rast;
        QCOMPARE(r->recordCount(), int(count(QStringLiteral("aquarium"),
                                             QStringLiteral("select count(*) from rast"))));
        for (int i = 1; i <= r->recordCount(); ++i) {
            r->setRecNo(i);
            QVERIFY2(!r->text("semmm").isEmpty(), qPrintable(r->text("Naz")));
        }
        Dataset *f = m_flora.flora;
        for (int i = 1; i <= f->recordCount(); ++i) {
            f->setRecNo(i);
            QVERIFY2(!f->text("seme").isEmpty(), qPrintable(f->text("rus")));
        }
    }

    // Every fish, aquarium plant, disease and houseplant variety has a drawn JPEG photo of the
    // size the pages are laid out for, without a source link; no two
    // records of a catalogue share a picture.
    void cataloguePhotos_data()
    {
        // Each query returns name, picture and source link in that order, since the test reads
        // them by position. Diseases and houseplant varieties select null for the link, which
        // reads as an empty text and meets the same check.
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QSize>("size");
        QTest::newRow("fish") << QStringLiteral("aquarium")
                              << QStringLiteral("select Naz, pic, WWWpic from a")
                              << QSize(400, 300);
        QTest::newRow("aquarium plants")
            << QStringLiteral("aquarium") << QStringLiteral("select Naz, pic, wwwpic from rast")
            << QSize(400, 300);
        QTest::newRow("diseases") << QStringLiteral("aquarium")
                                  << QStringLiteral("select Naz, blop, null from bol")
                                  << QSize(400, 300);
        QTest::newRow("houseplant varieties")
            << QStringLiteral("flora") << QStringLiteral("select naz, pic, null from pic")
            << QSize(300, 400);
    }

    void cataloguePhotos()
    {
        QFETCH(QString, module);
        QFETCH(QString, sql);
        QFETCH(QSize, size);
        Statement rows(connectionOf(module)->handle(), sql);
        QSet<QByteArray> seen;
        int count = 0;
        while (rows.step()) {
            const QString name = rows.column(0).toString();
            const QByteArray bytes = rows.column(1).toByteArray();
            // The bytes FF D8 FF open every JPEG file, which tells a wrong format apart from a
            // damaged picture; the decoding after it finds the latter.
            QVERIFY2(bytes.startsWith("\xff\xd8\xff"), qPrintable(name));
            const QImage image = QImage::fromData(bytes, "JPG");
            QVERIFY2(!image.isNull(), qPrintable(name));
            // The picture tests further down work with fixed pixel rows and columns, so they
            // depend on these sizes as much as the pages do.
            QCOMPARE(image.size(), size);
            QVERIFY2(rows.column(2).toString().isEmpty(), qPrintable(name));
            // The hash stands for the picture's bytes, so only identical files count as shared,
            // not two drawings that look alike. The set is new for each data row, so catalogues
            // are not compared with each other.
            const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
            QVERIFY2(!seen.contains(hash), qPrintable(name));
            seen.insert(hash);
            ++count;
        }
        // A catalogue without rows would otherwise pass, as none of the checks in the loop would
        // run.
        QVERIFY(count > 0);
    }

    // Vallisneria's long ribbons reach the surface and lie along it: leaf
    // over nearly the whole width just under the top of the water.
    void vallisneriaReachesTheSurface()
    {
        const QImage v = photoOf(QStringLiteral("aquarium"),
                                 QStringLiteral("select pic from rast where Naz = :n"),
                                 QStringLiteral("Vallisneria spiralis"));
        QVERIFY(!v.isNull());
        // Counts columns, not pixels: the scan of rows 34 to 53 stops at the first leaf pixel, so
        // a thick bunch of leaves in one place cannot make up for empty width elsewhere.
        int columns = 0;
        for (int x = 0; x < v.width(); ++x) {
            bool leaf = false;
            for (int y = 34; y < 54 && !leaf; ++y)
                leaf = leafGreen(v.pixelColor(x, y));
            columns += leaf;
        }
        // With the photo 400 pixels wide at least 300 columns need leaf. The multiplication stands
        // before the division so that the whole-number division drops as little as possible.
        QVERIFY2(columns >= v.width() * 3 / 4, qPrintable(QString::number(columns)));
    }

    // 'Winter Rose' has round heads of curled bracts like an old rose;
    // 'Freedom Red' flat stars of pointed ones.
    void poinsettiaHeads_data()
    {
        QTest::addColumn<QString>("variety");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        // The two ranges leave a gap between 0.4 and 0.6, so a head that is neither clearly round
        // nor clearly a star fails for either variety.
        QTest::newRow("Winter Rose") << "Винтер Роуз ('Winter Rose')" << 0.6 << 1.0;
        QTest::newRow("Freedom Red") << "Фридом Ред ('Freedom Red')" << 0.0 << 0.4;
    }

    void poinsettiaHeads()
    {
        QFETCH(QString, variety);
        QFETCH(double, low);
        QFETCH(double, high);
        const QImage v = photoOf(QStringLiteral("flora"),
                                 QStringLiteral("select pic from pic where naz = :n"), variety);
        // headRoundness reads fixed columns and rows, so a missing photo has to be stopped before
        // the call.
        QVERIFY(!v.isNull());
        const double round = headRoundness(v);
        QVERIFY2(round >= low && round <= high, qPrintable(QString::number(round)));
    }

    // The spider plant's runners hang beside its pot, young plants at their
    // ends, in every variety.
    void spiderPlantRunners_data()
    {
        QTest::addColumn<QString>("variety");
        QTest::newRow("Vittatum") << "Витатум ('Vittatum')";
        QTest::newRow("Variegatum") << "Вариегатум ('Variegatum')";
        QTest::newRow("Bonnie") << "Бонни ('Bonnie')";
    }

    void spiderPlantRunners()
    {
        QFETCH(QString, variety);
        const QImage v = photoOf(QStringLiteral("flora"),
                                 QStringLiteral("select pic from pic where naz = :n"), variety);
        QVERIFY(!v.isNull());
        int leaf = 0;
        // Only rows 330 to 371 are searched, and of those only the columns left of 70 and right of
        // 230. On a photo 300 wide that leaves 70 + 69 columns, so leaves in the middle, over the
        // pot, do not count. More than 80 green pixels out of 5838 are asked for.
        for (int y = 330; y < 372; ++y)
            for (int x = 0; x < v.width(); ++x)
                if ((x < 70 || x > 230) && leafGreen(v.pixelColor(x, y)))
                    ++leaf;
        QVERIFY2(leaf > 80, qPrintable(QString::number(leaf)));
    }

    // --- calendar ---------------------------------------------------------------

    void everyEventKindPresent_data()
    {
        // A record's flag says how its date is found. Some kinds are a single value, so low equals
        // high; the two kinds counted from Easter take a range, because there the flag carries the
        // number of days as well.
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("anniversary") << 0 << 0;
        QTest::newRow("fixed date") << 1 << 1;
        QTest::newRow("weekday rule") << 2 << 2;
        QTest::newRow("Friday the 13th") << 3 << 3;
        QTest::newRow("Easter Sunday") << 100 << 100;
        QTest::newRow("before Easter") << 101 << 1000;
        QTest::newRow("after Easter") << 1001 << 100000;
    }

    void everyEventKindPresent()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        // 1 and 5 are both the fixed-date kind
        const bool fixed = low == 1;
        int n = 0;
        Dataset *p = m_dates.primeti;
        for (int i = 1; i <= p->recordCount(); ++i) {
            p->setRecNo(i);
            const int flag = p->value(QStringLiteral("flag")).toInt();
            // The second part is for fixed dates only: their two codes, 1 and 5, are not
            // neighbours, so no single range could take both without also taking 2 and 3.
            if ((flag >= low && flag <= high) || (fixed && flag == 5))
                ++n;
        }
        QVERIFY(n > 0);
    }

    // Every record has a code the holidays page selects, and the date that
    // code needs.
    void eventCodesAreValid()
    {
        Dataset *t = m_dates.ADOTable1;
        // The two datasets are expected to hold the same events, so checking the codes through
        // ADOTable1 covers what primeti shows.
        QCOMPARE(m_dates.primeti->recordCount(), t->recordCount());
        for (int i = 1; i <= t->recordCount(); ++i) {
            t->setRecNo(i);
            const int flag = t->value(QStringLiteral("flag")).toInt();
            const QDate d = t->value(QStringLiteral("data")).toDate();
            const QString what = t->text("opis");
            QVERIFY2(!what.isEmpty(), "an event without text");
            switch (flag) {
            case 0:
                // An anniversary needs the real year of the event to count from, so the year has
                // to lie in the past.
                QVERIFY2(d.isValid() && d.year() < QDate::currentDate().year(), qPrintable(what));
                break;
            case 1:
            case 5:
                // A fixed date returns every year, so its stored year carries no meaning and is
                // held to the single value 1900. Any other year points to a record stored under
                // the wrong kind.
                QVERIFY2(d.isValid() && d.year() == 1900, qPrintable(what));
                break;
            case 2:
                // The weekday rule restricts year and day of the stored date: years 1901 to 1907
                // and days 1 to 5. A date in 1900 or on the 6th fails; the month is left free.
                QVERIFY2(d.isValid() && d.year() >= 1901 && d.year() <= 1907 && d.day() >= 1 &&
                             d.day() <= 5,
                         qPrintable(what));
                break;
            // Friday the 13th follows from the calendar alone, so the record needs no date and
            // none is checked.
            case 3:
                break;
            default: // counted from Easter: up to 900 days before, a year after
                // The limits come from the two ranges of the kind: 1000 - 100 = 900 days before
                // Easter and 1365 - 1000 = 365 days after. Codes that belong to no kind, such as 4
                // or 50, also end up here and fail.
                QVERIFY2(flag >= 100 && flag <= 1365, qPrintable(what));
                break;
            }
        }
    }

    // Holidays and omens spread over the whole year.
    void fixedDatesCoverTheYear()
    {
        // Sets are used so that several events on one day count once; a hundred events crowded
        // into a few days would not pass.
        QSet<int> months;
        QSet<QString> days;
        Dataset *t = m_dates.ADOTable1;
        for (int i = 1; i <= t->recordCount(); ++i) {
            t->setRecNo(i);
            const int flag = t->value(QStringLiteral("flag")).toInt();
            if (flag != 1 && flag != 5)
                continue;
            const QDate d = t->value(QStringLiteral("data")).toDate();
            months << d.month();
            // Month and day without the year, because the year of these records says nothing about
            // when they fall.
            days << d.toString(QStringLiteral("MM-dd"));
        }
        QCOMPARE(months.size(), 12);
        QVERIFY2(days.size() >= 100, qPrintable(QString::number(days.size())));
    }

    void moonPhasePictures_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<double>("age");
        for (int band = 1; band <= 26; ++band) {
            // 25 bounds make 26 bands, so the first and the last lack a bound of their own and use
            // 0 and the full month. The middle of the band is the age tested: band 1 gives 0.575
            // days, band 2 (1.15 + 2.31) / 2 = 1.73, band 26 about 29.19.
            const double from = band == 1 ? 0 : bandBounds[band - 2];
            const double to = band == 26 ? synodicMonth : bandBounds[band - 1];
            QTest::addRow("band %d", band) << band << (from + to) / 2;
        }
    }

    // Record p of `sour` in stored order shows the lit part of the disc for
    // band p: the lit share and its side (right while waxing).
    void moonPhasePictures()
    {
        QFETCH(int, band);
        QFETCH(double, age);
        Dataset *sour = m_dates.sour;
        QVERIFY(sour->recordCount() >= 26);
        // The position in the dataset is the band number, so the stored order of the pictures is
        // itself under test.
        sour->setRecNo(band);
        // Flag 2 marks the zodiac pictures, as zodiacPictures requires of its records. None of
        // them may stand among the first 26.
        QVERIFY(sour->value(QStringLiteral("flag")).toInt() != 2);
        const QByteArray bytes = sour->blob(QStringLiteral("blop"));
        QVERIFY(bytes.startsWith("BM"));
        const QImage image = QImage::fromData(bytes, "BMP");
        QVERIFY(!image.isNull());
        const DiscMeasure m = measureDisc(image);
        // The disc has to fill more than a quarter of the picture. That also shows that the colour
        // limits of measureDisc fit this picture, and it keeps the division for the share away
        // from zero.
        QVERIFY(m.lit + m.dark > image.width() * image.height() / 4);
        // The lit share of a disc at a given age: 0 at new moon, 1 at half the month, 0 again at
        // its end. Band 7 has the middle age 7.5 days and gives about 0.51, a half moon.
        const double expected = (1 - std::cos(2 * M_PI * age / synodicMonth)) / 2;
        const double share = double(m.lit) / (m.lit + m.dark);
        // Around the half moon neighbouring bands differ by about 0.12, from 0.51 in band 7 to
        // 0.63 in band 8, so a picture moved by one place there goes past the margin of 0.06.
        QVERIFY2(std::fabs(share - expected) < 0.06,
                 qPrintable(QStringLiteral("lit %1, expected %2").arg(share).arg(expected)));
        // Close to new and full moon the lit centre is missing or all but falls together with the
        // disc's centre, so the side would be decided by a few edge pixels.
        if (expected > 0.1 && expected < 0.9) {
            const bool waxing = age < synodicMonth / 2;
            // Before half the month, about 14.8 days, the lit part is on the right and its mean x
            // is the larger one; afterwards it must not be. This tells apart two bands with the
            // same share, such as first and last quarter.
            QCOMPARE(m.litX > m.discX, waxing);
        }
    }

    void zodiacPictures_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("glyph");
        // Names and glyphs run side by side, so an entry must keep its index in both arrays. The
        // names are in Russian alphabetical order, which is why the code points of the signs jump
        // about instead of rising.
        const char *names[] = {"Близнецы", "Весы", "Водолей", "Дева",     "Козерог", "Лев",
                               "Овен",     "Рак",  "Рыбы",    "Скорпион", "Стрелец", "Телец"};
        const char16_t glyphs[] = {0x264A, 0x264E, 0x2652, 0x264D, 0x2651, 0x264C,
                                   0x2648, 0x264B, 0x2653, 0x264F, 0x2650, 0x2649};
        for (int i = 0; i < 12; ++i)
            QTest::newRow(names[i])
                << i + 1 << QString::fromUtf8(names[i]) << QString(QChar(glyphs[i]));
    }

    // Record z of `znak` holds the sign at place z of the alphabetical
    // order: its note names it, and of the twelve pictures it is the one
    // most like the sign's glyph.
    void zodiacPictures()
    {
        QFETCH(int, place);
        QFETCH(QString, name);
        QFETCH(QString, glyph);
        Dataset *znak = m_dates.znak;
        // The count is checked first because the code below takes areas[0] and compares with
        // places from 1 to 12.
        QCOMPARE(znak->recordCount(), 12);

        QList<QVector<double>> areas;
        for (int i = 1; i <= znak->recordCount(); ++i) {
            znak->setRecNo(i);
            QCOMPARE(znak->value(QStringLiteral("flag")).toInt(), 2);
            const QImage image = QImage::fromData(znak->blob(QStringLiteral("blop")), "BMP");
            QVERIFY(!image.isNull());
            // The size has to equal that of the reference drawn below, and it is large enough for
            // the fixed window of glyphArea.
            QCOMPARE(image.size(), QSize(89, 105));
            areas << glyphArea(image);
        }
        // what the pictures have in common (circle, stars) is left out
        QVector<double> common(areas[0].size(), 0.0);
        // Adds up a twelfth of each picture to get the average picture. Frame and background are
        // in all of them and end up there, while a single sign leaves only a faint trace.
        for (const QVector<double> &a : std::as_const(areas))
            for (int i = 0; i < a.size(); ++i)
                common[i] += a[i] / areas.size();

        // The glyph is drawn afresh in black on white at the same size as the pictures, so both
        // vectors cover the same window.
        QImage reference(89, 105, QImage::Format_RGB32);
        reference.fill(Qt::white);
        {
            // The painter is kept in a block of its own so that it has finished with the image
            // before glyphArea reads it.
            QPainter p(&reference);
            p.setRenderHint(QPainter::Antialiasing);
            // The font is asked for by name because the sign's shape depends on it. Qt quietly
            // takes another font if this one is not installed, and the likeness may then drop.
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPixelSize(44);
            p.setFont(f);
            p.setPen(Qt::black);
            // The rectangle has its centre at x 44.5 and y 43, about the middle of the window that
            // glyphArea cuts out, columns 14 to 74 and rows 14 to 73.
            p.drawText(QRectF(8.5, 9, 72, 68), Qt::AlignCenter, glyph);
        }
        const QVector<double> ref = glyphArea(reference);
        int best = -1;
        // Below the lowest possible correlation of -1, so the first picture is taken whatever its
        // score.
        double bestScore = -2;
        for (int i = 0; i < areas.size(); ++i) {
            // Taking the average away leaves what is special to this sign. Without it the shared
            // circle and stars could outweigh the glyph and make all twelve scores much alike.
            QVector<double> own = areas[i];
            for (int k = 0; k < own.size(); ++k)
                own[k] -= common[k];
            const double score = correlation(own, ref);
            if (score > bestScore) {
                bestScore = score;
                best = i + 1;
            }
        }
        // The picture with the highest score must be the one at the expected place. Being the best
        // of twelve is asked for, not a fixed score, so small differences in drawing do no harm.
        QCOMPARE(best, place);

        // The loop above left the dataset on the last record, so it has to be moved back before
        // the note is read.
        znak->setRecNo(place);
        QCOMPARE(znak->text("prim"), name);
    }

    // --- settings ---------------------------------------------------------------

    void settingsKeys_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        // Section and key as the settings file spells them. The loop below turns each pair into a
        // row of its own, so a failure names the exact key.
        const QList<QPair<const char *, const char *>> keys = {
            {"global", "ontop"},  {"sun", "chas"},        {"sun", "long"},     {"sun", "lat"},
            {"run", "copydo"},    {"close", "copyposle"}, {"first", "rar"},    {"copy", "copydir"},
            {"copy", "pack"},     {"repack", "ring"},     {"repack", "maxmb"}, {"inet", "fileup"},
            {"inet", "serverup"}, {"base", "kitchen"},    {"base", "all"},     {"base", "flora"},
        };
        for (const auto &k : keys)
            QTest::addRow("%s/%s", k.first, k.second)
                << QString::fromLatin1(k.first) << QString::fromLatin1(k.second);
        // These keys are looked up letter by letter and do not follow one pattern, for instance
        // "fontrazrus" next to "fontrnazlat". They have to stay as they are in the file.
        const char *colours[] = {
            "col7",    "font7",         "col1",      "font1",         "col2",      "font2",
            "col3",    "font3",         "col4",      "font4",         "col5",      "font5",
            "col6",    "font6",         "ribnazlat", "fontribnazlat", "ribnazrus", "fontribnazrus",
            "ribsem",  "fontribnazsem", "ribkorm",   "fontribkorm",   "ribj",      "fontribj",
            "ribph",   "fontribph",     "ribt",      "fontribt",      "rnazlat",   "fontrnazlat",
            "rnazrus", "fontrazrus",    "rsem",      "fontrnazsem",   "rj",        "fontrj",
            "rph",     "fontrph",       "rt",        "fontrt",        "fnazrus",   "fontfnazrus",
            "fnazlat", "fontfnazlat",   "fsem",      "fontfnazsem"};
        for (const char *c : colours)
            QTest::addRow("vis/%s", c) << QStringLiteral("vis") << QString::fromLatin1(c);
    }

    void settingsKeys()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        const IniFile ini(inFolder(QStringLiteral("ktch.ini")));
        // Asked before the value is read, so that a key that is missing and a key that is empty
        // fail at different lines.
        QVERIFY(ini.hasKey(section, key));
        const QString value = ini.readString(section, key);
        QVERIFY(!value.isEmpty());
        if (section == QLatin1String("vis")) {
            bool ok = false;
            // Colours are plain decimal numbers of 24 bits, from 0 to 16777215. The flag ok is
            // needed because a text that is no number would give 0, itself a valid colour.
            const qint64 colour = value.toLongLong(&ok);
            QVERIFY(ok && colour >= 0 && colour <= 0xFFFFFF);
        }
    }

    void settingsValues()
    {
        const QString path = inFolder(QStringLiteral("ktch.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray raw = f.readAll();
        // Windows-1251 with CRLF line ends, like the Windows program's file
        QVERIFY(!raw.startsWith("\xEF\xBB\xBF"));
        // Every CRLF contains one LF, so equal counts mean that no line ends with a bare LF.
        QCOMPARE(raw.count("\n"), raw.count("\r\n"));
        QStringDecoder decode("windows-1251");
        // Finding a Cyrillic word after decoding confirms the encoding: the bytes of the same word
        // in UTF-8 would decode to other letters and not be found.
        QVERIFY(QString(decode(raw)).contains(QStringLiteral("Пароли")));

        const IniFile ini(path);
        // The stored value is turned into a zone name by the calendar's own code, so the test
        // follows the name the program arrives at and not the bare setting.
        const QString zone = Kovri::Calendar::timeZoneNameAt(ini.readString("sun", "chas"));
        QVERIFY2(zone.startsWith(QStringLiteral("(UTC+03:00) Москва")), qPrintable(zone));
        // Takes a decimal comma or a point. What is no number becomes NaN, and as every comparison
        // with NaN is false, the checks below fail without a test of their own.
        const auto number = [&](const char *section, const char *key) {
            QString t = ini.readString(QLatin1String(section), QLatin1String(key));
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double v = t.toDouble(&ok);
            return ok ? v : qQNaN();
        };
        QVERIFY(std::fabs(number("sun", "lat") - 55.75) < 0.1);
        QVERIFY(std::fabs(number("sun", "long") - 37.62) < 0.1);
        QVERIFY(number("repack", "maxmb") > 0);
        // Relative to the program folder, so that a copy uses its own folders.
        QCOMPARE(ini.readString("copy", "copydir"), QStringLiteral("db/copy"));
        QCOMPARE(ini.readString("first", "rar"), QStringLiteral("rar"));
        // The update address is the loopback one, so the demo contacts no other computer. The port
        // is left open, as only the beginning is compared.
        QVERIFY(ini.readString("inet", "serverup").startsWith(QStringLiteral("http://127.0.0.1:")));
        QCOMPARE(ini.readString("inet", "fileup"), QStringLiteral("files/up.cfg"));
        // The online update starts from this computer and has done nothing.
        QCOMPARE(ini.readString("inet", "bootup"),
                 ini.readString("inet", "serverup") + QStringLiteral("ktch.ini"));
        // Both must be there from the start: the list file of the update and the folder that the
        // copydir setting names.
        QVERIFY(QFileInfo(inFolder(QStringLiteral("db/down/list.ini"))).isFile());
        QVERIFY(QFileInfo(inFolder(QStringLiteral("db/copy"))).isDir());
    }

    // --- pictures and help ------------------------------------------------------------

    void folderPictures_data()
    {
        // The ratings run from 0 to 5 because no stars is a grade with a picture of its own; the
        // hints run from 0 to 3.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        for (int n = 0; n < 4; ++n)
            QTest::addRow("hint%d", n) << QStringLiteral("pics/hint%1.bmp").arg(n) << QSize(16, 16);
        for (int n = 0; n <= 5; ++n)
            QTest::addRow("rating%d", n)
                << QStringLiteral("pics/rating%1.bmp").arg(n) << QSize(97, 20);
        QTest::newRow("loading") << QStringLiteral("pics/loading.png") << QSize(263, 130);
        QTest::newRow("about") << QStringLiteral("pics/about.png") << QSize(263, 110);
    }

    void folderPictures()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        // QImage reports a missing file and an unreadable one alike, as a null image, so the name
        // in the message is the clue.
        const QImage image(inFolder(file));
        QVERIFY2(!image.isNull(), qPrintable(file));
        QCOMPARE(image.size(), size);
    }

    // Picture n of the ratings shows n gold stars: more gold each grade.
    void ratingPicturesGrowWithTheGrade()
    {
        // Starts below zero so that the first picture, which must have no gold at all, still
        // passes the test for more gold than before.
        int previous = -1;
        for (int n = 0; n <= 5; ++n) {
            const QImage image(inFolder(QStringLiteral("pics/rating%1.bmp").arg(n)));
            int gold = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Gold needs high red, a fair amount of green and little blue. The blue limit
                    // shuts out white and greys, the green one shuts out pure red.
                    if (c.red() > 200 && c.green() > 120 && c.blue() < 90)
                        ++gold;
                }
            if (n == 0)
                QCOMPARE(gold, 0);
            QVERIFY2(gold > previous, qPrintable(QString::number(n)));
            previous = gold;
        }
    }

    void leftPanelPictures()
    {
        // The files are taken as they are found, not by name, so pictures can be added or
        // exchanged. Only a minimum number and the greatest width of 207 are fixed.
        const QStringList jpegs = QDir(inFolder(QStringLiteral("pics")))
                                      .entryList({QStringLiteral("*.jpg")}, QDir::Files);
        QVERIFY(jpegs.size() >= 6);
        for (const QString &j : jpegs) {
            const QImage image(inFolder(QStringLiteral("pics/") + j));
            QVERIFY2(!image.isNull(), qPrintable(j));
            QVERIFY(image.width() <= 207);
        }
    }

    void helpFile()
    {
        QFile f(inFolder(QStringLiteral("db/help/kovri.html")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        QVERIFY(html.contains(QStringLiteral("charset=utf-8")));
        QVERIFY(html.contains(QStringLiteral("<title>Словарь кулинарных терминов</title>")));

        // The first group is the anchor, the second the term itself. The pattern follows the
        // markup closely, so an entry written with other attributes or with tags inside the term
        // is not seen and lowers the count below.
        static const QRegularExpression termRe(
            QStringLiteral("<dt><a name=\"([^\"]+)\">([^<]+)</a></dt>"));
        QStringList terms;
        QSet<QString> anchors;
        for (auto it = termRe.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // An anchor must be unique, as a link to a repeated one can reach only one of the
            // places.
            QVERIFY2(!anchors.contains(m.captured(1)), qPrintable(m.captured(1)));
            anchors << m.captured(1);
            terms << m.captured(2);
        }
        // Besides setting a minimum this makes sure the list is not empty, which terms.first() and
        // terms.last() need further down.
        QVERIFY2(terms.size() >= 60, qPrintable(QString::number(terms.size())));
        // Comparing each term with the one before is enough to prove the whole order. Equal keys
        // are allowed, so words that differ only in ё and е may follow each other.
        for (int i = 1; i < terms.size(); ++i)
            QVERIFY2(sortKey(terms[i - 1]) <= sortKey(terms[i]), qPrintable(terms[i]));

        QTextDocument doc;
        doc.setHtml(html);
        // Both ends of the link are checked: the heading that carries the anchor and a reference
        // to it.
        QVERIFY(html.contains(QStringLiteral("<a name=\"update\">Обновление из интернета</a>")));
        QVERIFY(html.contains(QStringLiteral("<a href=\"#update\">")));
        // Finding the first and the last term in the rendered text shows that Qt's reader of HTML
        // got through the whole dictionary.
        QVERIFY(doc.toPlainText().contains(terms.first()));
        QVERIFY(doc.toPlainText().contains(terms.last()));
    }

    // The update section says where the list comes from in one plain
    // sentence: the start file named in the settings, and the server's
    // address read from it.
    void updateHelpSection()
    {
        const QString text = helpText(QStringLiteral("kovri.html"));
        const int key = text.indexOf(QStringLiteral("ключ bootup"));
        QVERIFY(key > 0);
        // a sentence ends at a full stop and a blank ("ktch.ini" has a dot of its own)
        const int from = text.lastIndexOf(QStringLiteral(". "), key) + 2;
        // Cuts out the one sentence that holds the key, from after the stop before it up to the
        // stop after it. The three checks below then apply to that sentence alone, and the same
        // words elsewhere on the page cannot satisfy them.
        const QString sentence = text.mid(from, text.indexOf(QStringLiteral(". "), key) - from);
        QVERIFY2(sentence.contains(QStringLiteral("ktch.ini")), qPrintable(sentence));
        QVERIFY2(sentence.contains(QStringLiteral("адрес сервера")), qPrintable(sentence));
        // Exactly one mention is wanted, and it is the one inside "адрес сервера" that the line
        // before has found, so the sentence may not speak of a second address.
        QVERIFY2(sentence.count(QStringLiteral("адрес")) == 1, qPrintable(sentence));
    }

    // The page on calories and the shopping list, linked from the dictionary
    // and back: how a row is counted, what is left out, the unit weights.
    void caloriesHelpPage()
    {
        QFile dictionary(inFolder(QStringLiteral("db/help/kovri.html")));
        QVERIFY(dictionary.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(dictionary.readAll())
                    .contains(QStringLiteral(
                        "<a href=\"calories.html\">Калорийность и список покупок</a>")));
        QFile f(inFolder(QStringLiteral("db/help/calories.html")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        // Links are looked for in the source, since they are lost in the plain text; the phrases
        // below are looked for in the rendered page.
        QVERIFY(html.contains(QStringLiteral("<a href=\"kovri.html\">")));
        QTextDocument doc;
        doc.setHtml(html);
        const QString text = doc.toPlainText();
        // The phrases tie the page to the behaviour it explains. One is a worked sum: three pieces
        // and 1 kg make 1.3 kg, so the three pieces stand for 0.3 kg.
        for (const char *words :
             {"В список покупок", "не учтено", "по воде", "Для всех ингредиентов",
              "1,3 кг (3 шт. + 1 кг)", "Для щепотки вес не задан", "без горки"})
            QVERIFY2(text.contains(QString::fromUtf8(words)), words);
    }

    // The weights the calories page quotes are those of the weights table.
    void caloriesHelpQuotesTheWeights_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("ingredient");
        // The group takes digits and a comma, as the page writes decimals the Russian way. The
        // words around it fix which figure is meant, so a reworded sentence needs a new pattern
        // here.
        QTest::newRow("millilitre of oil") << "миллилитр подсолнечного масла весит ([\\d,]+) г"
                                           << "мл"
                                           << "Масло подсолнечное";
        QTest::newRow("potato") << "картофелина — около ([\\d,]+) г"
                                << "шт."
                                << "Картофель";
        QTest::newRow("tablespoon of flour") << "столовая ложка муки — ([\\d,]+) г"
                                             << "ст. л."
                                             << "Мука пшеничная";
    }

    void caloriesHelpQuotesTheWeights()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, unit);
        QFETCH(QString, ingredient);
        const QRegularExpressionMatch m =
            QRegularExpression(pattern).match(helpText(QStringLiteral("calories.html")));
        QVERIFY2(m.hasMatch(), qPrintable(pattern));
        bool ok = false;
        // Read with the Russian locale, in which the comma is the decimal sign.
        const double quoted = QLocale(QLocale::Russian).toDouble(m.captured(1), &ok);
        QVERIFY(ok);
        // The figure in the help must be the one stored, not a rounded one; for doubles QCOMPARE
        // allows only a tiny rounding difference. A pair missing from the table gives 0 and does
        // not match.
        QCOMPARE(quoted, unitWeights().value({unit, ingredient}));
    }

    // The page's example of a row left out for want of a weight is one the
    // demo would leave out: neither the product nor every product has a
    // weight of that unit.
    void caloriesHelpExampleHasNoWeight()
    {
        // Matches an example written as a product followed by a number and a unit in brackets, all
        // within the quotation marks. The first group is the product and the second the unit; the
        // number is read past.
        static const QRegularExpression example(
            QStringLiteral("не задан вес \\(«([^«»()]+) \\([\\d,]+ ([^«»()]+)\\)»"));
        const QRegularExpressionMatch m = example.match(helpText(QStringLiteral("calories.html")));
        QVERIFY(m.hasMatch());
        const QString product = m.captured(1), unit = m.captured(2);
        Connection &db = *m_kitchen.kitchen;
        // Product and unit must both exist in the demo. A misspelt name would have no weight
        // either, and the check at the end would then pass for the wrong reason.
        QVERIFY2(
            !db.scalar(QStringLiteral("select ingr from ingr where naz = :n"), {{"n", product}})
                 .isNull(),
            qPrintable(product));
        QVERIFY2(!db.scalar(QStringLiteral("select izm from izm where naz = :n"), {{"n", unit}})
                      .isNull(),
                 qPrintable(unit));
        const auto weights = unitWeights();
        // A row disproves the example if it has the same unit and belongs either to all products,
        // with an empty name, or to this product. Other units of the product and the same unit for
        // other products do not matter.
        for (auto it = weights.begin(); it != weights.end(); ++it)
            QVERIFY2(it.key().first != unit ||
                         !(it.key().second.isEmpty() ||
                           it.key().second.compare(product, Qt::CaseInsensitive) == 0),
                     qPrintable(product + QStringLiteral(" (") + unit + QLatin1Char(')')));
    }

    // The planner's page, linked from the dictionary and back: how the list is
    // made, the rules of the conflicts and the rule of the tank size.
    void plannerHelpPage()
    {
        QFile dictionary(inFolder(QStringLiteral("db/help/kovri.html")));
        QVERIFY(dictionary.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(dictionary.readAll())
                    .contains(QStringLiteral("<a href=\"planner.html\">Мой аквариум — "
                                             "планировщик</a>")));
        QFile f(inFolder(QStringLiteral("db/help/planner.html")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        QVERIFY(html.contains(QStringLiteral("<title>Мой аквариум — планировщик</title>")));
        QVERIFY(html.contains(QStringLiteral("<a href=\"kovri.html\">")));
        QTextDocument doc;
        doc.setHtml(html);
        const QString text = doc.toPlainText();
        // Each phrase states a rule or a label of the planner, such as six fish to a school or one
        // litre of water to a centimetre of length. If a rule changes, page and phrase have to
        // change together.
        for (const char *words :
             {"Добавить в аквариум", "не меньше 6 особей", "короче трети её длины", "только у дна",
              "1 литр воды на 1 сантиметр длины", "наибольший из минимальных объёмов",
              "не сужает общий диапазон", "подходит к моему аквариуму", "kovri-aquarium"})
            QVERIFY2(text.contains(QString::fromUtf8(words)), words);
    }
};

// Supplies main() with a Qt application object, which the fonts and the text drawing of
// zodiacPictures need. The class is declared in a source file, so the moc output has to be
// included after it.
QTEST_MAIN(TestDemoFolder)
#include "tst_demofolder.moc"
