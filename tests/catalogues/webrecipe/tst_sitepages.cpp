// Recipe pages in the shapes recipe sites publish them (written for these
// tests: a page builder's @graph, old microdata, a portal's top-level list,
// a Windows-1251 page, an English blog's recipe card, a collection, German
// and French pages, a broken script before the good one, tags inside the
// texts). Each must give its title, ingredient lines and steps as its author
// wrote them. Their ingredient lines are then read against the demo folder's
// units and ingredients: no line may take a wrong ingredient, and the share
// of lines read as a cook would is printed.

#include "catalogues/webrecipe/ingredientline.h"
#include "catalogues/webrecipe/recipepage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Kovri::WebRecipe;

namespace {

const QString pages = QStringLiteral(KOVRI_SOURCE_DIR "/tests/catalogues/webrecipe/sites/");

QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonObject expected()
{
    return QJsonDocument::fromJson(bytesOf(pages + QStringLiteral("expected.json")))
        .object()
        .value(QLatin1String("pages"))
        .toObject();
}

QStringList texts(const QJsonValue &v)
{
    QStringList out;
    for (const QJsonValue &item : v.toArray())
        out << item.toString();
    return out;
}

// The demo folder's own lists, as its recipes database is made from them.
QList<Named> demoList(const char *file, const char *field)
{
    const QJsonArray items =
        QJsonDocument::fromJson(
            bytesOf(QStringLiteral(KOVRI_SOURCE_DIR "/demo/kitchen/") + QLatin1String(file)))
            .array();
    QList<Named> out;
    qint64 key = 0;
    for (const QJsonValue &v : items)
        out << Named{++key,
                     field ? v.toObject().value(QLatin1String(field)).toString() : v.toString()};
    return out;
}

} // namespace

class TestSitePages : public QObject
{
    Q_OBJECT
private slots:
    void asWritten_data();
    void asWritten();
    void linesAgainstTheDemoFolder();
};

void TestSitePages::asWritten_data()
{
    QTest::addColumn<QString>("file");
    const QJsonObject all = expected();
    QVERIFY(all.size() >= 10);
    for (auto it = all.begin(); it != all.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key();
}

void TestSitePages::asWritten()
{
    QFETCH(QString, file);
    const QJsonObject want = expected().value(file).toObject();
    const PageReading r = readPage(bytesOf(pages + file));
    QVERIFY(r.recipe);
    QCOMPARE(r.recipe->name, want.value("name").toString());
    QCOMPARE(r.recipe->ingredients, texts(want.value("ingredients")));
    QCOMPARE(r.recipe->instructions, texts(want.value("instructions")));
}

void TestSitePages::linesAgainstTheDemoFolder()
{
    const LineReader reader(demoList("units.json", nullptr), demoList("ingredients.json", "naz"));
    const QJsonObject all = expected();
    int lines = 0, right = 0;
    QStringList misread;
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QJsonObject want = it.value().toObject();
        const QStringList written = texts(want.value("ingredients"));
        const QJsonArray reading = want.value("lines").toArray();
        QCOMPARE(reading.size(), written.size());
        for (int i = 0; i < written.size(); ++i) {
            const QJsonArray w = reading[i].toArray(); // quantity, unit, ingredient
            const ParsedLine got = reader.read(written[i]);
            const QString quantity =
                got.quantity ? QString::number(*got.quantity, 'g', 6) : QString();
            // A wrong ingredient is worse than none: the user would not see it.
            if (!got.catalogue.isEmpty())
                QCOMPARE(got.catalogue, w[2].toString());
            ++lines;
            if (quantity == w[0].toString() && got.unit == w[1].toString() &&
                got.catalogue == w[2].toString())
                ++right;
            else
                misread << QStringLiteral("%1: \"%2\" read as %3|%4|%5")
                               .arg(it.key(), written[i], quantity, got.unit, got.catalogue);
        }
    }
    qInfo("ingredient lines read as a cook would: %d of %d", right, lines);
    for (const QString &m : misread)
        qInfo("  %s", qPrintable(m));
}

QTEST_GUILESS_MAIN(TestSitePages)
#include "tst_sitepages.moc"
