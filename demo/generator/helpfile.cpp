/*
 * Builds help pages as HTML 4.01 strings in memory and returns them as UTF-8 bytes; nothing here
 * writes a file. The three page builders, html(), article() and contents(), begin with pageHead(),
 * which leaves the body open, then append their parts and close the document themselves. Titles,
 * captions and prose are HTML-escaped on the way in, but file names, anchors and picture paths go
 * into attributes unchanged, so callers must pass values that already fit there. The dictionary
 * page sorts its terms and groups them by first letter through the same key, which keeps the order
 * and the headings in agreement.
 */
#include "helpfile.h"

#include <algorithm>

namespace Kovri {

namespace HelpFile {

namespace {

// Heads the dictionary page and also serves as the caption of an article's back link when the
// caller gives none.
const QString pageTitle = QStringLiteral("Словарь кулинарных терминов");

QString sortKey(const QString &text)
{
    // Lowercasing comes first so that one replacement covers both "Ё" and "ё": "Ёрш" becomes
    // "ерш". Unfolded, "ё" (U+0451) would sort after "я" (U+044F).
    QString key = text.toLower();
    key.replace(QChar(u'ё'), QChar(u'е'));
    return key;
}

QChar initial(const QString &term)
{
    // Taking the letter from the sort key puts "Ёрш" under "Е" together with "Ель". An empty term
    // yields a null QChar, and its empty key sorts ahead of the others.
    const QString key = sortKey(term);
    return key.isEmpty() ? QChar() : key.at(0).toUpper();
}

// How the update from the internet is used: a section after the terms.
QString updateSection()
{
    // This text is ready markup and is appended without escaping, so entities and tags must be
    // written out here. The anchor name "update" must match the link in the introduction that
    // html() writes.
    return QStringLiteral(
        "<h1><a name=\"update\">Обновление из интернета</a></h1>\n"
        "<p>Новые рецепты, рыбки и растения приходят с сервера обновлений. Откройте "
        "&laquo;Настройки и управление&raquo; и выберите в дереве &laquo;Работа с базой&raquo; "
        "&rarr; &laquo;Загрузка из интернета&raquo; (вкладка &laquo;Инет&raquo;).</p>\n"
        "<ol>\n"
        "<li><b>Загрузить список обновлений.</b> Программа читает начальный файл, указанный "
        "в ktch.ini (раздел [inet], ключ bootup), берёт из него адрес сервера и получает "
        "список файлов. В списке остаются только файлы, которые ещё не были обработаны.</li>\n"
        "<li><b>Загрузить.</b> Файлы по очереди скачиваются в папку db/down; под списком видно, "
        "сколько килобайт получено, справа &mdash; ход загрузки файла. Кнопка "
        "&laquo;прервать&raquo; останавливает загрузку: полученная часть файла сохраняется, и "
        "следующая загрузка продолжит с того же места. Оборванное соединение программа "
        "восстанавливает сама, до трёх раз подряд.</li>\n"
        "<li><b>Обновить.</b> Архивы распаковываются архиватором (его папка указывается на "
        "вкладке &laquo;Файлы&raquo;), и записи добавляются в базы так же, как при загрузке "
        "файла обмена: записи с уже известным названием пропускаются. Обработанные файлы "
        "записываются в db/down/list.ini и больше не предлагаются; архив, из которого ничего "
        "не распаковалось, будет предложен снова.</li>\n"
        "</ol>\n"
        "<p>Строку списка, которая ведёт не на адрес http или https или называет файл вместе "
        "с папкой, программа пропускает и говорит об этом под списком: файлы пишутся только в "
        "папку db/down.</p>\n"
        "<p>Каждый раз, когда главное окно становится активным, программа спрашивает сервер о "
        "новой версии. Если она вышла, в строке состояния появляется &laquo;Найдена новая "
        "версия&raquo; и адрес сервера.</p>\n"
        "<p>В демонстрационной папке адрес указывает на этот компьютер (127.0.0.1, порт "
        "8765): пока там не запущен сервер обновлений, список не загрузится, и программа "
        "скажет &laquo;Нет доступа к ресурсам обновлений&raquo;.</p>\n");
}

} // namespace

void sortTerms(QList<Term> &terms)
{
    // Plain code-point order is the alphabet for Russian letters once "ё"
    // is folded into "е"; it also does not depend on the machine's locale.
    std::stable_sort(terms.begin(), terms.end(), [](const Term &a, const Term &b) {
        // The comparison must stay a strict "less than", as std::stable_sort requires. Both keys
        // are rebuilt on each call.
        return sortKey(a.term) < sortKey(b.term);
    });
}

// The head of every page, in the dictionary's look.
QString pageHead(const QString &title)
{
    QString out;
    out +=
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                       "\"http://www.w3.org/TR/html4/strict.dtd\">\n"
                       "<html lang=\"ru\">\n<head>\n"
                       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n");
    out += QStringLiteral("<title>%1</title>\n").arg(title.toHtmlEscaped());
    out += QStringLiteral(
        "<style type=\"text/css\">\n"
        "body { font-family: \"DejaVu Sans\", Arial, sans-serif; color: #1e1e1e; "
        "background-color: #ffffff; margin: 12px; }\n"
        "h1 { color: #006060; font-size: 18pt; }\n"
        "h2 { color: #006060; font-size: 14pt; margin-top: 14px; margin-bottom: 4px; }\n"
        "p.letters { font-size: 11pt; }\n"
        "p.letters a { color: #004080; }\n"
        "dt { font-weight: bold; color: #402000; margin-top: 8px; }\n"
        "dd { margin-left: 18px; margin-bottom: 4px; }\n"
        "</style>\n</head>\n<body>\n");
    out += QStringLiteral("<h1>%1</h1>\n").arg(title.toHtmlEscaped());
    return out;
}

QByteArray article(const QString &title, const QString &intro, const QList<Section> &sections,
                   const QString &home, const QString &homeCaption, const QList<Link> &see)
{
    QString out = pageHead(title);
    out += QStringLiteral("<p>%1</p>\n").arg(intro.toHtmlEscaped());
    for (const Section &s : sections) {
        // The two-argument arg() fills both places in one pass, so a "%2" inside an anchor is not
        // taken for a placeholder.
        if (s.anchor.isEmpty())
            out += QStringLiteral("<h2>%1</h2>\n").arg(s.heading.toHtmlEscaped());
        else
            out += QStringLiteral("<h2><a name=\"%1\">%2</a></h2>\n")
                       .arg(s.anchor, s.heading.toHtmlEscaped());
        for (const QString &p : s.paragraphs)
            out += QStringLiteral("<p>%1</p>\n").arg(p.toHtmlEscaped());
        // The size is written as given: a picture set without its width and height gets the
        // default 0 for both, and pictureMaxWidth is not applied here.
        if (!s.picture.isEmpty())
            out += QStringLiteral("<p class=\"picture\"><img src=\"%1\" width=\"%2\" "
                                  "height=\"%3\" alt=\"%4\"></p>\n")
                       .arg(s.picture)
                       .arg(s.pictureWidth)
                       .arg(s.pictureHeight)
                       .arg(s.pictureAlt.toHtmlEscaped());
    }
    // Without this check an empty list would still print the "См. также" line with no links in it.
    // The joined links are already markup, with captions escaped one by one, so the result is not
    // escaped again.
    if (!see.isEmpty()) {
        QStringList links;
        for (const Link &l : see)
            links << QStringLiteral("<a href=\"%1\">%2</a>").arg(l.file, l.caption.toHtmlEscaped());
        out += QStringLiteral("<p>См. также: %1.</p>\n").arg(links.join(QStringLiteral(", ")));
    }
    // An empty homeCaption changes only the visible text; the target is still `home`, which the
    // caller must supply.
    out += QStringLiteral("<p><a href=\"%1\">%2</a></p>\n")
               .arg(home, (homeCaption.isEmpty() ? pageTitle : homeCaption).toHtmlEscaped());
    out += QStringLiteral("</body>\n</html>\n");
    // The encoding must agree with the charset that pageHead() declares.
    return out.toUtf8();
}

QByteArray contents(const QString &title, const QString &intro, const QList<Link> &pages)
{
    QString out = pageHead(title);
    out += QStringLiteral("<p>%1</p>\n<ul>\n").arg(intro.toHtmlEscaped());
    // Links appear in the caller's order; nothing is sorted or filtered.
    for (const Link &l : pages)
        out += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                   .arg(l.file, l.caption.toHtmlEscaped());
    out += QStringLiteral("</ul>\n</body>\n</html>\n");
    return out.toUtf8();
}

QByteArray html(QList<Term> terms, const QList<Link> &pages)
{
    // `terms` is a by-value copy, so sorting leaves the caller's list in its own order.
    sortTerms(terms);
    QList<QChar> letters;
    for (const Term &t : std::as_const(terms)) {
        const QChar c = initial(t.term);
        // Comparing with the last letter alone is enough because equal initials are adjacent after
        // sorting.
        if (letters.isEmpty() || letters.last() != c)
            letters << c;
    }

    QString out = pageHead(pageTitle);
    out += QStringLiteral("<p>Объяснения слов, которые встречаются в рецептах: способы "
                          "обработки продуктов, виды нарезки, соусы и кухонная утварь. "
                          "Всего терминов: %1. В конце страницы &mdash; "
                          "<a href=\"#update\">обновление из интернета</a>.</p>\n")
               .arg(terms.size());
    if (!pages.isEmpty()) {
        QStringList links;
        for (const Link &l : pages)
            links << QStringLiteral("<a href=\"%1\">%2</a>").arg(l.file, l.caption.toHtmlEscaped());
        out += QStringLiteral("<p>См. также: %1.</p>\n").arg(links.join(QStringLiteral(", ")));
    }

    out += QStringLiteral("<p class=\"letters\">");
    for (int i = 0; i < letters.size(); ++i) {
        if (i)
            out += QStringLiteral(" &middot; ");
        // Letter links are numbered from 1 and must match the letterNo anchors made below. For
        // "Бульон", "Ёрш", "Ель" the letters are Б and Е, so the links go to letter1 and letter2.
        out += QStringLiteral("<a href=\"#letter%1\">%2</a>").arg(i + 1).arg(letters[i]);
    }
    out += QStringLiteral("</p>\n");

    QChar current;
    int letterNo = 0;
    for (int i = 0; i < terms.size(); ++i) {
        const Term &t = terms[i];
        const QChar c = initial(t.term);
        // The i == 0 test matters when the first term is empty: its null initial equals the unset
        // `current`, and no heading or <dl> would be opened. The letters loop covers the same case
        // with isEmpty(), so both numberings stay in step.
        if (c != current || i == 0) {
            // Closes the previous letter's list; the first group has none before it.
            if (i)
                out += QStringLiteral("</dl>\n");
            current = c;
            ++letterNo;
            out +=
                QStringLiteral("<h2><a name=\"letter%1\">%2</a></h2>\n<dl>\n").arg(letterNo).arg(c);
        }
        // Anchors follow the sorted position, so adding a term can renumber those after it. The
        // number is filled first, then both texts in one pass, which keeps a "%3" inside a term
        // literal.
        out += QStringLiteral("<dt><a name=\"term%1\">%2</a></dt>\n<dd>%3</dd>\n")
                   .arg(i + 1)
                   .arg(t.term.toHtmlEscaped(), t.definition.toHtmlEscaped());
    }
    // The loop closes a list only when the next letter starts, so the last one is closed here.
    // With no terms, none was opened.
    if (!terms.isEmpty())
        out += QStringLiteral("</dl>\n");
    out += updateSection();
    out += QStringLiteral("</body>\n</html>\n");
    return out.toUtf8();
}

} // namespace HelpFile

} // namespace Kovri
