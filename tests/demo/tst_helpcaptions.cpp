// The guide quotes the program's captions in «…»: every one of them must be
// a caption the program shows, so that a renamed button or window shows up
// here instead of leaving the guide wrong.

#include "tests/support/sourcetext.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString guideFile = QStringLiteral(KOVRI_SOURCE_DIR "/demo/help/guide.json");

// The texts of one page of the guide: title, introduction, headings and
// paragraphs.
QStringList texts(const QJsonObject &page)
{
    QStringList out{page.value(QStringLiteral("title")).toString(),
                    page.value(QStringLiteral("intro")).toString()};
    for (const QJsonValue &s : page.value(QStringLiteral("sections")).toArray()) {
        out << s.toObject().value(QStringLiteral("heading")).toString();
        for (const QJsonValue &p : s.toObject().value(QStringLiteral("paragraphs")).toArray())
            out << p.toString();
    }
    return out;
}

// The quoted captions of a text; a caption may hold a quoted name of its own
// («Страница «Рыбки»» is not written, but «Экспорт в календарь (.ics)...» is).
QStringList quoted(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("«([^«»]+)»"));
    QStringList out;
    auto it = re.globalMatch(text);
    while (it.hasNext())
        out << it.next().captured(1);
    return out;
}

// Whether `caption` is in one of `literals`; a caption written with a
// trailing blank or an accelerator mark counts as the same caption.
bool known(const QString &caption, const QStringList &literals)
{
    for (QString literal : literals) {
        literal.remove(QLatin1Char('&'));
        if (literal.contains(caption))
            return true;
    }
    return false;
}

} // namespace

class TestHelpCaptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QFile f(guideFile);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(guideFile));
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
        QVERIFY(doc.isObject());
        m_guide = doc.object();
        for (const QString &file : SourceText::programSources()) {
            QFile source(file);
            QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(file));
            m_literals += SourceText::stringLiterals(QString::fromUtf8(source.readAll()));
        }
        QVERIFY(m_literals.size() > 1000);
    }

    void quotedCaptionsExist_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("start page")
            << QStringList{m_guide.value(QStringLiteral("intro")).toString()};
        for (const QJsonValue &v : m_guide.value(QStringLiteral("pages")).toArray()) {
            const QJsonObject page = v.toObject();
            QTest::newRow(qPrintable(page.value(QStringLiteral("name")).toString())) << texts(page);
        }
    }

    void quotedCaptionsExist()
    {
        QFETCH(QStringList, texts);
        QStringList missing;
        for (const QString &text : std::as_const(texts)) {
            for (const QString &caption : quoted(text)) {
                if (!known(caption, m_literals))
                    missing << caption;
            }
        }
        QCOMPARE(missing, QStringList());
    }

    // The check tells a caption of the program from one it does not have.
    void tellsAMissingCaption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::newRow("menu command") << "Выберите «Настройки и управление» в меню." << true;
        QTest::newRow("renamed button") << "Нажмите «Создать копию сейчас»." << false;
        QTest::newRow("caption in a comment only") << "Окно «Ингридиент»." << false;
    }

    void tellsAMissingCaption()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        const QStringList captions = quoted(text);
        QCOMPARE(captions.size(), 1);
        QCOMPARE(known(captions.first(), m_literals), found);
    }

private:
    QJsonObject m_guide;
    QStringList m_literals;
};

QTEST_GUILESS_MAIN(TestHelpCaptions)
#include "tst_helpcaptions.moc"
