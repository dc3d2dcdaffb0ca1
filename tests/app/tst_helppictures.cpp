// The guide's screenshots in the demo folder: every page's picture lies in
// db/help/pics beside the pages, no wider than the help window shows whole,
// and the help window finds it by the page's relative path.
#include "app/helpwindow.h"
#include "demo/generator/helpfile.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

using namespace Kovri;

namespace {

const QString demoHelp = QStringLiteral(KOVRI_PROGRAM_DIR "/db/help/");

struct Picture
{
    QString src;
    QString alt;
    int width = -1;
    int height = -1;
};

QString attribute(const QString &tag, const QString &name)
{
    const QRegularExpression re(name + QStringLiteral("=\"([^\"]*)\""));
    return re.match(tag).captured(1);
}

// The <img> tags of a page as written.
QList<Picture> picturesOf(const QString &page)
{
    QFile f(demoHelp + page);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(f.readAll());
    static const QRegularExpression img(QStringLiteral("<img [^>]*>"));
    QList<Picture> out;
    for (auto it = img.globalMatch(html); it.hasNext();) {
        const QString tag = it.next().captured();
        Picture p;
        p.src = attribute(tag, QStringLiteral("src"));
        p.alt = attribute(tag, QStringLiteral("alt"));
        bool ok = false;
        p.width = attribute(tag, QStringLiteral("width")).toInt(&ok);
        if (!ok)
            p.width = -1;
        p.height = attribute(tag, QStringLiteral("height")).toInt(&ok);
        if (!ok)
            p.height = -1;
        out << p;
    }
    return out;
}

// The names of the images the browser's document lays out.
QStringList imagesLaidOut(const QTextDocument *doc)
{
    QStringList names;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                names << format.toImageFormat().name();
        }
    }
    return names;
}

} // namespace

class TestHelpPictures : public QObject
{
    Q_OBJECT

private slots:
    void picturesOfThePages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("picture");
        QTest::newRow("recipe with servings") << "guide-recipes.html"
                                              << "servings-8-1024.png";
        QTest::newRow("recipe card preview") << "guide-print.html"
                                             << "recipe-card-preview-1024.png";
        QTest::newRow("production calendar") << "guide-holidays.html"
                                             << "production-calendar-1024.png";
        QTest::newRow("backup copies") << "guide-backup.html"
                                       << "settings-folders-1024.png";
        QTest::newRow("exchange export") << "guide-exchange.html"
                                         << "exchange-export-1024.png";
        QTest::newRow("my plants") << "guide-myplants.html"
                                   << "myplants-1024.png";
        QTest::newRow("journal chart") << "guide-journal.html"
                                       << "journal-ph-chart-1024.png";
        QTest::newRow("search") << "guide-search.html"
                                << "search-results-1024.png";
    }

    // The page names its picture with a text to read in its place, the
    // picture is in the folder at the size the page gives, and the help
    // window loads it and shows it without a scroll bar across.
    void picturesOfThePages()
    {
        QFETCH(QString, page);
        QFETCH(QString, picture);
        const QString src = QStringLiteral("pics/") + picture;
        Picture named;
        for (const Picture &p : picturesOf(page)) {
            if (p.src == src)
                named = p;
        }
        QCOMPARE(named.src, src);
        QVERIFY(!named.alt.trimmed().isEmpty());

        const QImage image(demoHelp + src);
        QVERIFY2(!image.isNull(), qPrintable(demoHelp + src));
        QVERIFY2(image.width() <= HelpFile::pictureMaxWidth,
                 qPrintable(QString::number(image.width())));
        QCOMPARE(QSize(named.width, named.height), image.size());

        HelpWindow help;
        help.open(demoHelp + page);
        QTRY_VERIFY(help.isVisible());
        QTextBrowser *browser = help.browser();
        QVERIFY(imagesLaidOut(browser->document()).contains(src));
        const QVariant loaded = browser->loadResource(QTextDocument::ImageResource, QUrl(src));
        const QImage shown = loaded.typeId() == QMetaType::QImage
                                 ? loaded.value<QImage>()
                                 : QImage::fromData(loaded.toByteArray());
        QCOMPARE(shown.size(), image.size());
        // laid out whole before the scroll range is read
        browser->document()->documentLayout()->documentSize();
        QCoreApplication::processEvents();
        QCOMPARE(browser->horizontalScrollBar()->maximum(), 0);
    }

    // Every picture any page of the help names is there and small enough,
    // and the folder holds no picture that no page shows.
    void everyPictureNamedIsThere()
    {
        QStringList named;
        const QStringList pages = QDir(demoHelp).entryList({QStringLiteral("*.html")}, QDir::Files);
        QVERIFY(!pages.isEmpty());
        for (const QString &page : pages) {
            for (const Picture &p : picturesOf(page)) {
                const QString where = page + QStringLiteral(": ") + p.src;
                const QImage image(demoHelp + p.src);
                QVERIFY2(!image.isNull(), qPrintable(where));
                QVERIFY2(image.width() <= HelpFile::pictureMaxWidth, qPrintable(where));
                QVERIFY2(QSize(p.width, p.height) == image.size(), qPrintable(where));
                QVERIFY2(!p.alt.trimmed().isEmpty(), qPrintable(where));
                named << QFileInfo(p.src).fileName();
            }
        }
        for (const QString &file : QDir(demoHelp + QStringLiteral("pics")).entryList(QDir::Files))
            QVERIFY2(named.contains(file), qPrintable(file));
    }
};

QTEST_MAIN(TestHelpPictures)
#include "tst_helppictures.moc"
