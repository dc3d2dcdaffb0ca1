// The bounds of the online update against the update server of the tests:
// the caps of the list and of archives (a size announced, a body without
// one, endless lines, one endless line), the idle timeout of a server that
// drips a byte now and then, stopping a list fetch by "прервать" and by
// closing the window, and downloads sent with and without a size.

#include "tests/maintenance/updatetab.h"

using namespace UpdateTab;

class TestUpdateLimits : public QObject, public TabFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void listOverACapIsRefused_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<int>("listBytes"); // the list made that long; 0: one line
        QTest::addColumn<int>("cap");       // the list's size cap; 0: the program's
        QTest::addColumn<QString>("status");
        const QByteArray lines =
            R"({"endless": {"/files/up.cfg": "http://127.0.0.1/get.php?file=a.rar\r\n"}})";
        QTest::newRow("size given, over the cap")
            << QByteArray("{}") << 5000 << 4096 << "Список обновлений не принят: больше 4,0 Кб";
        QTest::newRow("chunked, over the cap") << QByteArray(R"({"chunked": true})") << 5000 << 4096
                                               << "Список обновлений не принят: больше 4,0 Кб";
        QTest::newRow("10 GB announced")
            << QByteArray(R"({"oversized": {"/files/up.cfg": 10737418240}})") << 0 << 0
            << "Список обновлений не принят: больше 1,0 Мб";
        QTest::newRow("endless lines")
            << lines << 0 << 0 << "Список обновлений не принят: больше 1000 строк";
        QTest::newRow("one endless line")
            << QByteArray(R"({"endless": {"/files/up.cfg": "x"}})") << 0 << 0
            << "Список обновлений не принят: строка длиннее 2048 байт";
        QTest::newRow("endless bootstrap file")
            << QByteArray(R"({"endless": {"/ktch.ini": "x"}})") << 0 << 0
            << "Файл адреса сервера не принят: строка длиннее 2048 байт";
    }
    void listOverACapIsRefused()
    {
        QFETCH(QByteArray, control);
        QFETCH(int, listBytes);
        QFETCH(int, cap);
        QFETCH(QString, status);
        m_server->putList({m_server->url(QStringLiteral("get.php?file=upd01.rar"))});
        start();
        setLimits(cap, 0, 0);
        // A sound list first: "Загрузить" is on.
        fetch();
        QVERIFY(enabled("Button13"));
        if (listBytes > 0) {
            QByteArray list = Kovri::Update::listHeader() + "\r\n";
            while (list.size() < listBytes)
                list += m_server->url(QStringLiteral("get.php?file=a.rar")).toLatin1() + "\r\n";
            m_server->put(QStringLiteral("files/up.cfg"), list);
        }
        m_server->control(control);
        fetch();
        QCOMPARE(labelText("Label45"), status);
        QCOMPARE(offerTexts(), QStringList());
        checkFetchOver();
        QVERIFY(!enabled("Button13"));
        QVERIFY(!QFileInfo::exists(down(QStringLiteral("update.cfg"))));
    }

    void slowListEndsAtTheIdleTimeout()
    {
        m_server->putList({m_server->url(QStringLiteral("get.php?file=upd01.rar"))});
        // About 80 bytes, one every 50 ms: far from a block in 300 ms.
        m_server->control(R"({"slow": {"/files/up.cfg": 0.05}})");
        start();
        setLimits(0, 0, 300);
        fetch();
        QCOMPARE(labelText("Label45"), QStringLiteral("не могу прочитать файл."));
        QCOMPARE(offerTexts(), QStringList());
        checkFetchOver();
        // The first try and three more, each from what the file held.
        QCOMPARE(m_server->ranges(QStringLiteral("/files/up.cfg")).size(), 4);
    }

    void listFetchIsStopped_data()
    {
        QTest::addColumn<bool>("byClosing");
        QTest::newRow("прервать") << false;
        QTest::newRow("window closed") << true;
    }
    void listFetchIsStopped()
    {
        QFETCH(bool, byClosing);
        const QString line = m_server->url(QStringLiteral("get.php?file=upd01.rar"));
        m_server->putList({line});
        m_server->control(R"({"slow": {"/files/up.cfg": 0.2}})");
        start();
        press("Button11");
        QTRY_VERIFY(m_server->paths().contains(QStringLiteral("/files/up.cfg")));
        QVERIFY(!enabled("Button11"));
        QVERIFY(enabled("Button15"));
        if (byClosing) {
            settings()->close();
            QVERIFY(!settings()->isVisible());
            settings()->show();
            QVERIFY(QTest::qWaitForWindowExposed(settings()));
        } else {
            press("Button15");
        }
        QCOMPARE(labelText("Label45"), QStringLiteral("Прервано... список не загружен"));
        checkFetchOver();
        QCOMPARE(offerTexts(), QStringList());
        QVERIFY(!QFileInfo::exists(down(QStringLiteral("update.cfg"))));
        // The buttons work again.
        m_server->control("{}");
        fetch();
        QCOMPARE(labelText("Label45"), QStringLiteral("Связь с сервером установлена"));
        QCOMPARE(offerTips(), (QStringList{QString(), line}));
    }

    void downloadEndsAtTheEndOfTheBody_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<int>("cut"); // the first answer breaks after that many bytes; 0 never
        QTest::newRow("Content-Length") << QByteArray("{}") << 0;
        QTest::newRow("chunked") << QByteArray(R"({"chunked": 65536})") << 0;
        QTest::newRow("chunked, broken once and resumed") << QByteArray(R"({"chunked": true,
                              "cut": {"/get.php?file=upd01.rar": {"after": 300000, "times": 1}}})")
                                                          << 300000;
    }
    void downloadEndsAtTheEndOfTheBody()
    {
        QFETCH(QByteArray, control);
        QFETCH(int, cut);
        const QByteArray a = randomBytes(8 * 1024 * 1024);
        m_server->put(QStringLiteral("files/upd01.rar"), a);
        m_server->putList({m_server->url(QStringLiteral("get.php?file=upd01.rar"))});
        m_server->control(control);
        start();
        // A stall ends its try in 2 s, not 30.
        setLimits(0, 0, 2000);
        fetch();
        download();
        QCOMPARE(labelText("Label52"), QStringLiteral(" Успешно..."));
        const QStringList ranges = m_server->ranges(QStringLiteral("/get.php?file=upd01.rar"));
        QCOMPARE(ranges.value(0), QStringLiteral("-"));
        QCOMPARE(ranges.size(), cut > 0 ? 2 : 1);
        if (cut > 0) {
            // From what had come when the connection broke: some of the
            // bytes before the break may not have reached the file.
            const QString second = ranges.value(1);
            QVERIFY2(second.startsWith(QLatin1String("bytes=")) && second.endsWith('-'),
                     qPrintable(second));
            const qint64 from = second.mid(6).chopped(1).toLongLong();
            QVERIFY2(from > 0 && from <= cut, qPrintable(second));
        }
        // Every byte once, in its place.
        QVERIFY(readAll(down(QStringLiteral("upd01.rar"))) == a);
        QProgressBar *bar = SettingsTabs::control<QProgressBar>("ProgressBar3");
        QCOMPARE(bar->maximum(), a.size());
        QCOMPARE(bar->value(), a.size());
        QCOMPARE(offerTexts().value(1), QStringLiteral("upd01.rar — 8,0 Мб"));
    }

    void archiveOverTheCapIsRefused_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::newRow("size given") << QByteArray("{}");
        QTest::newRow("chunked") << QByteArray(R"({"chunked": true})");
    }
    void archiveOverTheCapIsRefused()
    {
        QFETCH(QByteArray, control);
        m_server->put(QStringLiteral("files/upd01.rar"), randomBytes(5000));
        m_server->put(QStringLiteral("files/upd02.rar"), randomBytes(3000));
        m_server->putList({m_server->url(QStringLiteral("get.php?file=upd01.rar")),
                           m_server->url(QStringLiteral("get.php?file=upd02.rar"))});
        m_server->control(control);
        start();
        setLimits(0, 4096, 0);
        fetch();
        download();
        QCOMPARE(labelText("Label45"), QStringLiteral("Файл upd01.rar не принят: больше 4,0 Кб"));
        QCOMPARE(labelText("Label52"), QStringLiteral("не загружено: upd01.rar"));
        QVERIFY(QFileInfo(down(QStringLiteral("upd01.rar"))).size() <= 4096);
        // The next file still comes.
        QCOMPARE(QFileInfo(down(QStringLiteral("upd02.rar"))).size(), 3000);
        QVERIFY(enabled("Button11"));
        QVERIFY(enabled("Button13"));
    }
};

QTEST_MAIN(TestUpdateLimits)
#include "tst_updatelimits.moc"
