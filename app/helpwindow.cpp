#include "app/helpwindow.h"

#include "controls/messages.h"
#include "data/objectnames.h"
#include "data/russianstemmer.h"
#include "data/unicodetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace Kovri {

namespace {

// A word of a text, case folded, and where it stands.
struct Word
{
    qsizetype start;
    qsizetype end;
    QString folded;
};

QVector<Word> wordsOf(const QString &text)
{
    QVector<Word> out;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool inWord = i < text.size() && text.at(i).isLetterOrNumber();
        if (inWord && start < 0) {
            start = i;
        } else if (!inWord && start >= 0) {
            out.append({start, i, UnicodeText::foldCase(text.mid(start, i - start))});
            start = -1;
        }
    }
    return out;
}

// The words of a search, found in a text in their order and in any of their
// forms: a word of the text matches when it has the same stem as the word
// typed or begins with it, so that "копии" finds "копия" and "резерв" finds
// "резервная", the way the program's search finds records.
class WordFinder
{
public:
    explicit WordFinder(const QString &query) : m_words(RussianStemmer::words(query))
    {
        for (const QString &w : std::as_const(m_words))
            m_stems << m_stemmer.stem(w);
    }

    bool isEmpty() const { return m_words.isEmpty(); }

    // The first run of matching words that starts at `from` or after it:
    // its start and end, or {-1, -1}. A last word matched by its beginning
    // ends where the typing does, as a plain search would mark it.
    std::pair<qsizetype, qsizetype> find(const QString &text, qsizetype from)
    {
        const QVector<Word> words = wordsOf(text);
        const qsizetype n = m_words.size();
        for (qsizetype i = 0; i + n <= words.size(); ++i) {
            if (words[i].start < from)
                continue;
            qsizetype j = 0, length = 0;
            while (j < n && (length = matched(words[i + j], j)) > 0)
                ++j;
            if (j == n)
                return {words[i].start, words[i + n - 1].start + length};
        }
        return {-1, -1};
    }

private:
    // How much of the word the search's j-th word covers: the typed length
    // when the word begins with it, the whole word when they share the stem,
    // 0 when neither.
    qsizetype matched(const Word &word, qsizetype j)
    {
        if (word.folded.startsWith(m_words[j]))
            return std::min(m_words[j].size(), word.end - word.start);
        auto known = m_seen.constFind(word.folded);
        if (known == m_seen.constEnd())
            known = m_seen.insert(word.folded, m_stemmer.stem(word.folded));
        return *known == m_stems[j] ? word.end - word.start : 0;
    }

    RussianStemmer m_stemmer;
    QStringList m_words;
    QStringList m_stems;
    QHash<QString, QString> m_seen;
};

// The text of a help page, as the browser would show it.
QString pageText(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QTextDocument page;
    page.setHtml(QString::fromUtf8(file.readAll()));
    return page.toRawText();
}

} // namespace

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(ObjectNames::HelpWindow);
    setWindowTitle(QStringLiteral("Словарь кулинарных терминов"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("HelpSearch"));
    m_search->setPlaceholderText(QStringLiteral("Найти в справке (Enter - следующее)"));
    m_search->setClearButtonEnabled(true);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(m_search);
    layout->addWidget(m_browser, 1);
    connect(m_search, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
    connect(m_search, &QLineEdit::textEdited, this, [this] { m_search->setStyleSheet(QString()); });
    // Named after the page it shows: the dictionary, the planner's page.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        if (!m_browser->documentTitle().isEmpty())
            setWindowTitle(m_browser->documentTitle());
    });
    resize(640, 560);
}

void HelpWindow::open(const QString &fileName, const QString &anchor)
{
    // "page.html#part" names its anchor too, as F1 gives a part of a window.
    const QString file = fileName.section(QLatin1Char('#'), 0, 0);
    const QString part = anchor.isEmpty() ? fileName.section(QLatin1Char('#'), 1) : anchor;
    const QFileInfo info(file);
    if (!info.isFile()) {
        Kovri::showMessage(parentWidget(), QStringLiteral("Не найден файл справки %1").arg(file));
        return;
    }
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (!part.isEmpty())
        url.setFragment(part);
    m_browser->setSearchPaths({info.absolutePath()});
    m_browser->setSource(url);
    if (!isVisible() && parentWidget())
        move(parentWidget()->frameGeometry().center() - rect().center());
    showNormal();
    raise();
    activateWindow();
    m_search->setFocus();
}

bool HelpWindow::findNext()
{
    const QString text = m_search->text();
    if (text.trimmed().isEmpty())
        return false;
    // A search of no words at all (a sign, a dash) is found as it is typed.
    WordFinder words(text);
    auto holds = [&](const QString &page) {
        return words.isEmpty() ? page.contains(text, Qt::CaseInsensitive)
                               : words.find(page, 0).first >= 0;
    };
    // Finds on the page shown from `from` on and selects what it found.
    auto findHere = [&](qsizetype from) {
        QTextCursor at(m_browser->document());
        at.setPosition(int(from));
        if (words.isEmpty()) {
            m_browser->setTextCursor(at);
            return m_browser->find(text);
        }
        const auto [start, end] = words.find(m_browser->document()->toRawText(), from);
        if (start < 0)
            return false;
        at.setPosition(int(start));
        at.setPosition(int(end), QTextCursor::KeepAnchor);
        m_browser->setTextCursor(at);
        m_browser->ensureCursorVisible();
        return true;
    };
    bool found = findHere(m_browser->textCursor().selectionEnd());
    if (!found) {
        // The next page of the help folder that holds the text, in the
        // order of their names (from the first when the page shown is not
        // one of them), else the top of this page again.
        const QFileInfo current(m_browser->source().toLocalFile());
        const QStringList pages =
            current.dir().entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
        const qsizetype at = pages.indexOf(current.fileName());
        const qsizetype first = at < 0 ? 0 : at + 1;
        const qsizetype others = at < 0 ? pages.size() : pages.size() - 1;
        for (qsizetype i = 0; i < others; ++i) {
            const QString file = current.dir().filePath(pages.at((first + i) % pages.size()));
            if (holds(pageText(file))) {
                m_browser->setSource(QUrl::fromLocalFile(file));
                break;
            }
        }
        found = findHere(0);
    }
    m_search->setStyleSheet(found ? QString()
                                  : QStringLiteral("QLineEdit { background: #ffd8d8; }"));
    return found;
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace Kovri
