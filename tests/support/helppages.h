#pragma once

// A small help folder: a dictionary of two terms with anchors, as the help
// pages write it, and one page of the guide with entities in its text.

#include <QDir>
#include <QFile>
#include <QString>

namespace TestHelp {

inline const char dictionaryPage[] =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
    "<title>Словарь кулинарных терминов</title><style>dt { font-weight: bold; }</style>"
    "</head><body><h1>Словарь кулинарных терминов</h1>"
    "<p>Объяснения слов из рецептов.</p>\n<dl>\n"
    "<dt><a name=\"term1\">Бланширование</a></dt>\n"
    "<dd>Кратковременное погружение продукта в кипящую воду.</dd>\n"
    "<dt><a name=\"term2\">Льезон</a></dt>\n"
    "<dd>Смесь яичных желтков со сливками для загустения соуса.</dd>\n"
    "</dl></body></html>";

inline const char guidePage[] =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
    "<title>Страница &laquo;Рыбки&raquo;</title></head><body>"
    "<h1>Страница &laquo;Рыбки&raquo;</h1>"
    "<p>Нажмите &laquo;Фильтр&raquo; &mdash; и задайте жёсткость воды &amp; кислотность.</p>"
    "</body></html>";

inline bool writePage(const QString &helpFolder, const QString &name, const QByteArray &html)
{
    QDir().mkpath(helpFolder);
    QFile f(QDir(helpFolder).filePath(name));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(html) == html.size();
}

// The two pages in `helpFolder` (made when missing).
inline bool writeHelpPages(const QString &helpFolder)
{
    return writePage(helpFolder, QStringLiteral("kovri.html"), dictionaryPage) &&
           writePage(helpFolder, QStringLiteral("guide-fish.html"), guidePage);
}

} // namespace TestHelp
