// Spelling of the texts that the demo folder shows to the user: every text
// of the readable sources under demo/ is checked word by word with hunspell
// and the Russian dictionary; words the dictionary lacks (Latin names, the
// names of genera, cooking and gardening terms) are in the project's word
// list demo/words.txt.
//
// What counts as a word to check:
// - a text with no Cyrillic letter is a name (a Latin name, a cultivar) or a
//   code, not prose: it is not checked, and its words are accepted wherever
//   the prose mentions them (a fish's Latin name in its own description);
// - a capitalised word inside a sentence is a proper name (a saint, a river,
//   a person) and is not checked; at the start of a sentence it is;
// - a word with "ё" that the dictionary lacks is accepted when its spelling
//   with "е" is known, since the dictionary writes many words without "ё";
// - Roman numerals and single letters are not words.

#include "tests/support/sourcetext.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

const QString demoDir = QStringLiteral(KOVRI_SOURCE_DIR "/demo");

bool hasCyrillic(const QString &text)
{
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Cyrillic)
            return true;
    }
    return false;
}

QStringList jsonSources()
{
    QStringList files;
    QDirIterator it(demoDir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // the generator is code, not texts of the program
        if (path.endsWith(QLatin1String(".json")) &&
            !QDir(demoDir).relativeFilePath(path).startsWith(QLatin1String("generator/")))
            files << path;
    }
    files.sort();
    return files;
}

void collectStrings(const QJsonValue &value, QStringList *out)
{
    if (value.isString()) {
        out->append(value.toString());
    } else if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            collectStrings(v, out);
    } else if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            collectStrings(it.value(), out);
    }
}

QStringList stringsOf(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (doc.isNull())
        qFatal("%s: %s", qPrintable(file), qPrintable(error.errorString()));
    QStringList strings;
    collectStrings(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), &strings);
    return strings;
}

const QRegularExpression &wordPattern()
{
    static const QRegularExpression re(QStringLiteral("[\\p{L}\\p{M}]+"));
    return re;
}

const QRegularExpression &romanNumeral()
{
    static const QRegularExpression re(QStringLiteral("^[IVXLCDM]+$"));
    return re;
}

// Whether the word at `pos` begins a sentence: nothing but blanks, quotes
// and brackets since the start of the text or the end of a sentence.
bool startsSentence(const QString &text, int pos)
{
    for (int i = pos - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c.isSpace() || c == QLatin1Char('(') || c == QLatin1Char('"') ||
            c == QLatin1Char('\'') || c == QChar(0x00AB) || c == QChar(0x201E) ||
            c == QChar(0x201C))
            continue;
        return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?') ||
               c == QLatin1Char('\n');
    }
    return true;
}

// The words of one text to check, each with a little of its context.
void wordsToCheck(const QString &text, QMap<QString, QString> *words)
{
    auto it = wordPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString word = m.captured();
        if (word.size() < 2 || romanNumeral().match(word).hasMatch())
            continue;
        if (word.at(0).isUpper() && !startsSentence(text, int(m.capturedStart())))
            continue;
        if (!words->contains(word)) {
            const int from = std::max(0, int(m.capturedStart()) - 30);
            words->insert(word, text.mid(from, int(m.capturedEnd()) - from + 30).simplified());
        }
    }
}

// The words of the program's captions and messages that the dictionary lacks.
const QString captionWordList = QStringLiteral(KOVRI_SOURCE_DIR "/tests/demo/captionwords.txt");

using SourceText::programSources;
using SourceText::stringLiterals;

QString withoutYo(QString word)
{
    return word.replace(QChar(0x0451), QChar(0x0435)).replace(QChar(0x0401), QChar(0x0415));
}

class Hunspell
{
public:
    // The personal dictionary: the project's word lists without their
    // comments.
    bool prepare(const QStringList &wordLists, QString *error)
    {
        QStringList words;
        for (const QString &wordList : wordLists) {
            QFile in(wordList);
            if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
                *error = QStringLiteral("cannot read ") + wordList;
                return false;
            }
            for (const QString &line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'))) {
                const QString w = line.section(QLatin1Char('#'), 0, 0).trimmed();
                if (!w.isEmpty())
                    words << w;
            }
        }
        m_personal = m_dir.filePath(QStringLiteral("words.dic"));
        QFile out(m_personal);
        if (!out.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("cannot write ") + m_personal;
            return false;
        }
        out.write(words.join(QLatin1Char('\n')).toUtf8() + '\n');
        return true;
    }

    // The words of `words` that neither the dictionary nor the word list
    // knows.
    QStringList unknown(const QStringList &words, QString *error) const
    {
        if (words.isEmpty())
            return {};
        QProcess p;
        p.start(QStringLiteral("hunspell"),
                {QStringLiteral("-d"), QStringLiteral("ru_RU"), QStringLiteral("-i"),
                 QStringLiteral("UTF-8"), QStringLiteral("-p"), m_personal, QStringLiteral("-l")});
        if (!p.waitForStarted(10000)) {
            *error = QStringLiteral("hunspell does not start (scripts/setup.sh installs it): ") +
                     p.errorString();
            return {};
        }
        p.write(words.join(QLatin1Char('\n')).toUtf8() + '\n');
        p.closeWriteChannel();
        p.waitForFinished(60000);
        const QString err = QString::fromUtf8(p.readAllStandardError()).trimmed();
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !err.isEmpty()) {
            *error = QStringLiteral("hunspell failed: ") + err;
            return {};
        }
        return QString::fromUtf8(p.readAllStandardOutput())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The words of `words` that are misspelt: unknown, and for a word with
    // "ё" unknown also when written with "е".
    QStringList misspelt(const QStringList &words, QString *error) const
    {
        const QStringList first = unknown(words, error);
        QStringList withYo;
        for (const QString &w : first) {
            if (withoutYo(w) != w)
                withYo << withoutYo(w);
        }
        const QStringList again = unknown(withYo, error);
        const QSet<QString> stillUnknown(again.cbegin(), again.cend());
        QStringList result;
        for (const QString &w : first) {
            if (withoutYo(w) == w || stillUnknown.contains(withoutYo(w)))
                result << w;
        }
        return result;
    }

private:
    QTemporaryDir m_dir;
    QString m_personal;
};

} // namespace

class TestSpelling : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_files = jsonSources();
        QVERIFY(m_files.size() >= 16);
        QString error;
        QVERIFY2(m_hunspell.prepare({demoDir + QStringLiteral("/words.txt")}, &error),
                 qPrintable(error));
        QVERIFY2(m_captionSpelling.prepare(
                     {demoDir + QStringLiteral("/words.txt"), captionWordList}, &error),
                 qPrintable(error));
        // The names that stand alone in the sources, accepted in the prose.
        for (const QString &file : std::as_const(m_files)) {
            for (const QString &text : stringsOf(file)) {
                if (hasCyrillic(text))
                    continue;
                auto it = wordPattern().globalMatch(text);
                while (it.hasNext())
                    m_names.insert(it.next().captured());
            }
        }
    }

    void textsAreSpeltRight_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString &file : std::as_const(m_files))
            QTest::newRow(qPrintable(QDir(demoDir).relativeFilePath(file))) << file;
    }

    void textsAreSpeltRight()
    {
        QFETCH(QString, file);
        QMap<QString, QString> words;
        for (const QString &text : stringsOf(file)) {
            if (hasCyrillic(text))
                wordsToCheck(text, &words);
        }
        QStringList candidates;
        for (auto it = words.cbegin(); it != words.cend(); ++it) {
            if (!m_names.contains(it.key()))
                candidates << it.key();
        }
        QString error;
        const QStringList misspelt = m_hunspell.misspelt(candidates, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QStringList report;
        for (const QString &w : misspelt)
            report << w + QStringLiteral("  ... ") + words.value(w) + QStringLiteral(" ...");
        // one line each: a failure message of its own would be cut short
        for (const QString &line : std::as_const(report))
            qWarning().noquote() << line;
        QVERIFY2(report.isEmpty(),
                 qPrintable(QString::number(report.size()) +
                            QStringLiteral(" words above are known neither to the dictionary nor "
                                           "to demo/words.txt")));
    }

    // The captions and messages written in the program's sources: every
    // string literal with Cyrillic letters, checked as the prose is; the
    // program's own abbreviations and terms are in tests/demo/captionwords.txt.
    void captionsAreSpeltRight()
    {
        QMap<QString, QString> words;
        for (const QString &file : programSources()) {
            QFile f(file);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
            for (const QString &text : stringLiterals(QString::fromUtf8(f.readAll()))) {
                if (hasCyrillic(text))
                    wordsToCheck(text, &words);
            }
        }
        // Latin words of captions are names of commands, files and formats.
        QStringList russian;
        for (auto it = words.cbegin(); it != words.cend(); ++it) {
            if (std::all_of(it.key().cbegin(), it.key().cend(),
                            [](QChar c) { return c.script() == QChar::Script_Cyrillic; }))
                russian << it.key();
        }
        QVERIFY(russian.size() > 500);
        QString error;
        const QStringList misspelt = m_captionSpelling.misspelt(russian, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const QString &w : misspelt)
            qWarning().noquote() << w + QStringLiteral("  ... ") + words.value(w) +
                                        QStringLiteral(" ...");
        QVERIFY2(misspelt.isEmpty(),
                 qPrintable(QString::number(misspelt.size()) +
                            QStringLiteral(" words above are known neither to the dictionary nor "
                                           "to tests/demo/captionwords.txt")));
    }

    // Literals are read out of source text as the compiler sees them.
    void literalsOfSourceText_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("literals");
        QTest::newRow("plain") << "f(\"Рыбки\", \"Растения\");" << QStringList{"Рыбки", "Растения"};
        QTest::newRow("comment left out")
            << "x = \"Кухня\"; // \"Ингридиент\"\n/* \"болезни\" */ y = \"Блюдо\";"
            << QStringList{"Кухня", "Блюдо"};
        QTest::newRow("escaped quote")
            << "s(\"Рецепт \\\"Щи\\\"\");" << QStringList{"Рецепт \"Щи\""};
        QTest::newRow("line break parts words")
            << "s(\"Строка\\nдругая\");" << QStringList{"Строка другая"};
        QTest::newRow("address is no comment") << "u(\"http://a/б\");" << QStringList{"http://a/б"};
        QTest::newRow("character literal") << "c('\"'); d(\"Да\");" << QStringList{"Да"};
        QTest::newRow("raw string")
            << "u = R\"(Использование: \"ПАПКА\")\";" << QStringList{"Использование: \"ПАПКА\""};
    }

    void literalsOfSourceText()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, literals);
        QCOMPARE(stringLiterals(source), literals);
    }

    // The check finds what it is for: a misspelt word of the prose, also at
    // the start of a sentence and with "ё".
    void findsMisspeltWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("misspelt");
        QTest::newRow("inside a sentence")
            << "Листья стелятся под поверхностью." << QStringList{"стелятся"};
        QTest::newRow("at the start of a sentence")
            << "Рыбки живут стаей. Памёт охраняют оба родителя." << QStringList{"Памёт"};
        QTest::newRow("a proper name inside a sentence")
            << "Река Укаяли течёт по Перу." << QStringList();
        QTest::newRow("ё where the dictionary writes е") << "Звёздчатые листья." << QStringList();
    }

    void findsMisspeltWords()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, misspelt);
        QMap<QString, QString> words;
        wordsToCheck(text, &words);
        QString error;
        const QStringList found = m_hunspell.misspelt(words.keys(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(found, misspelt);
    }

private:
    QStringList m_files;
    QSet<QString> m_names;
    Hunspell m_hunspell;
    Hunspell m_captionSpelling; // the demo's words and the program's own
};

QTEST_GUILESS_MAIN(TestSpelling)
#include "tst_spelling.moc"
