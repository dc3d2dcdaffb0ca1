#pragma once

#include <QString>

struct sqlite3;

namespace Kovri {

// Case-insensitive text comparison for Cyrillic as well as Latin letters.
// Installed on every connection in place of SQLite's ASCII-only NOCASE
// collation and like() function, so that "ЩИ" = "щи" and LIKE '%МИР%'
// matches "Привет мир". The schema keeps the stock name NOCASE so that the
// files still open in the plain sqlite3 shell.
namespace UnicodeText {

void install(sqlite3 *db);

// Compares two UTF-8 strings letter by letter after case folding; "ё" counts
// as "е". Returns <0, 0 or >0.
int compareNoCase(const char *a, int aLen, const char *b, int bLen);

int compareNoCase(const QString &a, const QString &b);

// The text with every letter folded as the comparison folds it: two texts
// compare equal exactly when their folded forms are the same, so the folded
// form can key a hash of names.
QString foldCase(const QString &text);

// SQL LIKE with % and _, case-insensitive as above; `escape` 0 for none.
bool like(const char *pattern, int pLen, const char *text, int tLen, char32_t escape);

} // namespace UnicodeText

} // namespace Kovri
