// Fetching a recipe page within its limits, against a local server.

#include "catalogues/webrecipe/pagefetch.h"
#include "pageserver.h"

#include <QTest>

using namespace Kovri::WebRecipe;

// Runs PageFetcher against a PageServer and checks what a finished fetch hands back: ok, error,
// bytes and the url it ended at. Qt Test calls initTestCase once before the other slots, so the
// documents put into m_server are there for every fetch. A slot with a _data partner runs once per
// row and reads the row's columns by name. isWebAddress is checked on plain strings and fetches
// nothing.
class TestPageFetch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void page_data();
    void page();
    void picture();
    void addresses_data();
    void addresses();

private:
    PageServer m_server;
};

void TestPageFetch::initTestCase()
{
    // The program's numbers are Russian: the timeout says "0,3 с".
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QVERIFY(m_server.running());
    m_server.put(QStringLiteral("recipe.html"), "<html><body>Щи</body></html>");
    // P is no hex digit, so the escape ends after 89 and the document is four bytes long.
    m_server.put(QStringLiteral("dot.png"), "\x89PNG");
}

void TestPageFetch::page_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error"); // empty: fetched
    QTest::newRow("page") << "page/recipe.html"
                          << "";
    QTest::newRow("five redirects") << "hops/4"
                                    << "";
    QTest::newRow("redirect loop") << "loop"
                                   << "Слишком много перенаправлений (больше 5)";
    QTest::newRow("six redirects") << "hops/6"
                                   << "Слишком много перенаправлений (больше 5)";
    QTest::newRow("not HTML") << "text"
                              << "По адресу не страница HTML, а «text/plain»";
    QTest::newRow("a picture is not a page") << "picture/dot.png"
                                             << "По адресу не страница HTML, а «image/png»";
    QTest::newRow("too large") << "big"
                               << "Страница больше 1 МБ: загрузка остановлена";
    QTest::newRow("too slow") << "slow"
                              << "Сервер не ответил за 0,3 с";
    QTest::newRow("missing") << "page/none.html"
                             << "Сервер ответил ошибкой 404";
}

void TestPageFetch::page()
{
    QFETCH(QString, path);
    QFETCH(QString, error);
    PageFetcher fetcher;
    // These limits are what the rows' messages spell out: 1048576 bytes as "1 МБ", 300 ms as "0,3
    // с". Change one and its message changes too.
    fetcher.setMaxBytes(1024 * 1024);
    fetcher.setTimeoutMs(300);
    const Fetched got = fetcher.fetchAndWait(QUrl(m_server.url(path)), PageFetcher::Kind::Page);
    QCOMPARE(got.error, error);
    QCOMPARE(got.ok, error.isEmpty());
    if (got.ok) {
        QCOMPARE(got.bytes, QByteArray("<html><body>Щи</body></html>"));
        // The redirected row must report the address it ended at, not the hops address it asked
        // for.
        QCOMPARE(got.url.path(), QStringLiteral("/page/recipe.html"));
    } else {
        // A failed fetch hands over no partial data, even when loading stopped midway.
        QVERIFY(got.bytes.isEmpty());
    }
}

void TestPageFetch::picture()
{
    PageFetcher fetcher;
    // The same picture that Kind::Page refuses in page_data is accepted here.
    const Fetched got =
        fetcher.fetchAndWait(QUrl(m_server.url("picture/dot.png")), PageFetcher::Kind::Picture);
    QVERIFY(got.ok);
    QCOMPARE(got.bytes, QByteArray("\x89PNG"));
}

void TestPageFetch::addresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("web");
    QTest::newRow("https") << "https://example.test/borsch" << true;
    QTest::newRow("http with blanks") << "  http://127.0.0.1:8080/a.html \n" << true;
    QTest::newRow("file") << "file:///home/a.html" << false;
    QTest::newRow("path") << "/home/a.html" << false;
    QTest::newRow("words") << "рецепт борща" << false;
    // A web scheme alone is not enough; there must be a host.
    QTest::newRow("no host") << "http://" << false;
}

void TestPageFetch::addresses()
{
    QFETCH(QString, text);
    QFETCH(bool, web);
    QCOMPARE(isWebAddress(text), web);
}

QTEST_GUILESS_MAIN(TestPageFetch)
#include "tst_pagefetch.moc"
