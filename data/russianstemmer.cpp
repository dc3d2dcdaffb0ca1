/*
 * Splits text into folded words and reduces each to its stem through one Snowball stemmer, which
 * the object owns from constructor to destructor.
 */
#include "data/russianstemmer.h"

#include "data/unicodetext.h"

#include <libstemmer.h>

#include <stdexcept>

namespace Kovri {

RussianStemmer::RussianStemmer(Language language)
    : m_stemmer(sb_stemmer_new(language == Language::English ? "english" : "russian", "UTF_8"))
{
    if (!m_stemmer)
        throw std::runtime_error("the Snowball stemmer is not available");
}

RussianStemmer::~RussianStemmer()
{
    sb_stemmer_delete(m_stemmer);
}

QString RussianStemmer::stem(const QString &word)
{
    const QByteArray utf8 = word.toUtf8();
    // The result lies in the stemmer's own buffer, which the next call overwrites, so it is copied
    // into a QString at once. Its length is in bytes, not letters.
    const sb_symbol *out = sb_stemmer_stem(
        m_stemmer, reinterpret_cast<const sb_symbol *>(utf8.constData()), int(utf8.size()));
    if (!out) // out of memory: the word as it is still finds itself
        return word;
    return QString::fromUtf8(reinterpret_cast<const char *>(out), sb_stemmer_length(m_stemmer));
}

QStringList RussianStemmer::words(const QString &text)
{
    QStringList out;
    const QString folded = UnicodeText::foldCase(text);
    qsizetype start = -1;
    // The loop runs one step past the end, so that a word reaching the end is closed too: in "2 л"
    // the last word starts at 2 and is taken at i = 3.
    for (qsizetype i = 0; i <= folded.size(); ++i) {
        const bool inWord = i < folded.size() && folded.at(i).isLetterOrNumber();
        if (inWord && start < 0)
            start = i;
        else if (!inWord && start >= 0) {
            out << folded.mid(start, i - start);
            start = -1;
        }
    }
    return out;
}

QString RussianStemmer::stemText(const QString &text)
{
    QStringList stems;
    for (const QString &w : words(text))
        stems << stem(w);
    return stems.join(QLatin1Char(' '));
}

} // namespace Kovri
