// The demo folder's generator, run as the build runs it: a rebuild over an
// earlier one gives the build's files byte for byte, and a record without
// the description of its looks stops it.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString folder = QStringLiteral(KOVRI_PROGRAM_DIR);

QMap<QString, QByteArray> folderContents(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.insert(QDir(root).relativeFilePath(path), f.readAll());
    }
    return files;
}

} // namespace

// The generator's runs take seconds each: a program of their own runs beside
// the checks of the demo folder.
class TestDemoGenerator : public QObject
{
    Q_OBJECT

private slots:
    // A record whose looks are not described stops the generator with its
    // name, rather than leaving a catalogue with a hole in it.
    void recordWithoutLooksStopsTheGenerator_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("key");
        QTest::newRow("fish") << QStringLiteral("aquarium/fish_looks.json")
                              << QStringLiteral("fish") << QStringLiteral("Naz");
        QTest::newRow("aquarium plant") << QStringLiteral("aquarium/plant_looks.json")
                                        << QStringLiteral("plants") << QStringLiteral("Naz");
        QTest::newRow("disease") << QStringLiteral("aquarium/disease_looks.json")
                                 << QStringLiteral("diseases") << QStringLiteral("Naz");
        QTest::newRow("houseplant") << QStringLiteral("flora/variety_looks.json")
                                    << QStringLiteral("plants") << QStringLiteral("lat");
    }

    void recordWithoutLooksStopsTheGenerator()
    {
        QFETCH(QString, file);
        QFETCH(QString, list);
        QFETCH(QString, key);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString sources = dir.path() + QStringLiteral("/demo");
        QDirIterator it(QStringLiteral(KOVRI_SOURCE_DIR) + QStringLiteral("/demo"), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative =
                QDir(QStringLiteral(KOVRI_SOURCE_DIR) + QStringLiteral("/demo"))
                    .relativeFilePath(path);
            QVERIFY(QDir().mkpath(QFileInfo(sources + QLatin1Char('/') + relative).path()));
            QVERIFY(QFile::copy(path, sources + QLatin1Char('/') + relative));
        }
        // drop the first description of the list
        QFile looks(sources + QLatin1Char('/') + file);
        QVERIFY(looks.open(QIODevice::ReadOnly));
        QJsonObject doc = QJsonDocument::fromJson(looks.readAll()).object();
        looks.close();
        QJsonArray entries = doc.value(list).toArray();
        QVERIFY(!entries.isEmpty());
        const QString name = entries.first().toObject().value(key).toString();
        entries.removeFirst();
        doc.insert(list, entries);
        QVERIFY(looks.open(QIODevice::WriteOnly | QIODevice::Truncate));
        looks.write(QJsonDocument(doc).toJson());
        looks.close();

        QProcess gen;
        gen.start(QStringLiteral(KOVRI_DEMO_GENERATOR),
                  {sources, dir.path() + QStringLiteral("/kovri")});
        QVERIFY(gen.waitForFinished(120000));
        QCOMPARE(gen.exitCode(), 1);
        const QString error = QString::fromUtf8(gen.readAllStandardError());
        QVERIFY2(error.contains(name), qPrintable(error));
    }

    // The generator run again on the same sources gives the same bytes, into
    // a fresh folder and over an existing one.
    void rebuildGivesTheSameFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.path() + QStringLiteral("/kovri");
        for (int run = 0; run < 2; ++run) {
            QProcess gen;
            gen.start(QStringLiteral(KOVRI_DEMO_GENERATOR),
                      {QStringLiteral(KOVRI_SOURCE_DIR) + QStringLiteral("/demo"), target});
            QVERIFY(gen.waitForFinished(120000));
            QCOMPARE(gen.exitCode(), 0);
        }
        const QMap<QString, QByteArray> made = folderContents(target);
        const QMap<QString, QByteArray> built = folderContents(folder);
        QVERIFY(made.size() > 20);
        for (auto it = made.cbegin(); it != made.cend(); ++it) {
            QVERIFY2(built.contains(it.key()), qPrintable(it.key()));
            QByteArray expected = built.value(it.key());
            if (it.key() == QLatin1String("ktch.ini")) // holds the folder's own path
                expected.replace(QDir(folder).absolutePath().toUtf8(), target.toUtf8());
            QVERIFY2(it.value() == expected, qPrintable(it.key()));
        }
    }
};

QTEST_GUILESS_MAIN(TestDemoGenerator)
#include "tst_demogenerator.moc"
