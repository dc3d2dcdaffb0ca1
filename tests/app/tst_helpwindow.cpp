// The help window's search box as the user types into it: the words are
// found in their forms on the page shown, then on the other pages of the
// help folder, from its first page when the page shown is not one of them.
#include "app/helpwindow.h"

#include "tests/support/keys.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace Kovri;

class TestHelpWindow : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    void page(const QString &name, const QString &body)
    {
        QFile f(m_dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<html><body><p>%1</p></body></html>").arg(body).toUtf8());
    }

private slots:
    void initTestCase()
    {
        page(QStringLiteral("a.html"), QStringLiteral("Рыбки и растения"));
        page(QStringLiteral("b.html"), QStringLiteral("Резервная копия базы"));
        page(QStringLiteral("c.html"), QStringLiteral("Праздники и луна; рыбки"));
    }

    void searchAcrossPages_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("found");
        QTest::newRow("on the page shown") << "a.html"
                                           << "растения"
                                           << "a.html" << true;
        QTest::newRow("on another page") << "a.html"
                                         << "копия"
                                         << "b.html" << true;
        QTest::newRow("letter case ignored") << "a.html"
                                             << "ЛУНА"
                                             << "c.html" << true;
        QTest::newRow("past the last page") << "c.html"
                                            << "растения"
                                            << "a.html" << true;
        QTest::newRow("another form of the word") << "a.html"
                                                  << "копии"
                                                  << "b.html" << true;
        QTest::newRow("two words in other forms") << "c.html"
                                                  << "резервные копии"
                                                  << "b.html" << true;
        QTest::newRow("a word begun") << "a.html"
                                      << "резерв"
                                      << "b.html" << true;
        QTest::newRow("words out of their order") << "a.html"
                                                  << "копия резервная"
                                                  << "a.html" << false;
        QTest::newRow("on no page") << "a.html"
                                    << "аквариум"
                                    << "a.html" << false;
    }

    void searchAcrossPages()
    {
        QFETCH(QString, start);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(bool, found);
        HelpWindow help;
        help.open(m_dir.filePath(start));
        TestKeys::typeInto(help.searchBox(), text);
        QTest::keyClick(help.searchBox(), Qt::Key_Return);
        QCOMPARE(help.browser()->source().fileName(), shown);
        QCOMPARE(help.browser()->textCursor().hasSelection(), found);
        QCOMPARE(help.searchBox()->styleSheet().isEmpty(), found);
    }

    // A page shown that is not one of the folder's pages (a help file of
    // another ending, as the settings may name): every page of the folder
    // is searched, the last one too.
    void fromAPageNotOfTheFolder()
    {
        page(QStringLiteral("d.htm"), QStringLiteral("Словарь"));
        HelpWindow help;
        help.open(m_dir.filePath(QStringLiteral("d.htm")));
        TestKeys::typeInto(help.searchBox(), QStringLiteral("луна"));
        QTest::keyClick(help.searchBox(), Qt::Key_Return);
        QCOMPARE(help.browser()->source().fileName(), QStringLiteral("c.html"));
        QVERIFY(help.browser()->textCursor().hasSelection());
    }
};

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
