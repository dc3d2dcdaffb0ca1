#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace Kovri {

// The help file of the program folder: a dictionary of cooking terms as one
// HTML 4 page in UTF-8 that the program's help window shows, and pages of
// their own for parts of the program, linked from it.
namespace HelpFile {

struct Term
{
    QString term;
    QString definition;
};

// Russian alphabetical order, letter case ignored and "ё" taken as "е"
// (the order of a printed dictionary); equal keys keep their order.
void sortTerms(QList<Term> &terms);

// A page of the help beside the dictionary: its file name (relative to the
// dictionary's folder) and its caption in the dictionary's links.
struct Link
{
    QString file;
    QString caption;
};

// The page: a title, the links to the other pages, a row of links to the
// letters, then the terms in alphabetical order under their first letters,
// each with its own anchor.
QByteArray html(QList<Term> terms, const QList<Link> &pages = {});

// The widest screenshot a guide page shows: the help window opens 640
// pixels wide, and its margins and scroll bar take the rest, so the picture
// shows whole without a scroll bar across.
inline constexpr int pictureMaxWidth = 560;

struct Section
{
    QString heading;
    QStringList paragraphs;
    // The heading's anchor, which F1 in a part of a window opens; none when
    // empty.
    QString anchor;
    // A screenshot under the paragraphs: its path relative to the page, its
    // size in pixels and the text read out in its place; none when empty.
    QString picture;
    int pictureWidth = 0;
    int pictureHeight = 0;
    QString pictureAlt;
};

// A page of its own: the title, an introduction, then each section under its
// heading, the links of `see` and a link back to `home` (by default the
// dictionary) under the caption `homeCaption`.
QByteArray article(const QString &title, const QString &intro, const QList<Section> &sections,
                   const QString &home, const QString &homeCaption = QString(),
                   const QList<Link> &see = {});

// The guide's start page: its title, an introduction and the list of pages.
QByteArray contents(const QString &title, const QString &intro, const QList<Link> &pages);

} // namespace HelpFile

} // namespace Kovri
