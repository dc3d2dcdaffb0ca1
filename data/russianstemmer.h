#pragma once

#include <QString>
#include <QStringList>

struct sb_stemmer;

namespace Kovri {

// Russian word forms to their common stem (the Snowball algorithm), so that
// "борща" and "борщ" meet. Latin words come back as they went in, unless the
// English algorithm is asked for (the words of a recipe page in English).
// One instance is not to be shared between threads.
class RussianStemmer
{
public:
    enum class Language
    {
        Russian,
        English
    };
    explicit RussianStemmer(Language language = Language::Russian);
    ~RussianStemmer();
    RussianStemmer(const RussianStemmer &) = delete;
    RussianStemmer &operator=(const RussianStemmer &) = delete;

    // One word, already folded (see words()).
    QString stem(const QString &word);
    // The words of a text, case folded and with "ё" as "е": runs of letters
    // and digits; everything else separates them.
    static QStringList words(const QString &text);
    // The stems of the words of a text, separated by blanks.
    QString stemText(const QString &text);

private:
    sb_stemmer *m_stemmer = nullptr;
};

} // namespace Kovri
