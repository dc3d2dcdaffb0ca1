/*
 * Gives SQLite and the program one case-blind reading of text. UTF-8 or UTF-16 is decoded to code
 * points and each is folded on its own, with ё becoming е. The comparisons, the folding of whole
 * strings and the LIKE matcher share that one fold, so they agree on which letters are equal. The
 * collation and the LIKE functions belong to a connection, so they have to be installed on each
 * one that needs them.
 */
#include "data/unicodetext.h"

#include <QChar>
#include <QList>
#include <QString>
#include <sqlite3.h>

#include <vector>

namespace Kovri {

namespace {

// Decodes one UTF-8 code point; malformed bytes are taken one by one.
char32_t next(const unsigned char *&p, const unsigned char *end)
{
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        // A stray continuation byte or an invalid lead byte passes as its own value: 0xFF gives
        // U+00FF.
        return c;
    }
    for (int i = 0; i < extra; ++i) {
        // A sequence cut short gives U+FFFD. The byte that broke it is not consumed, so the next
        // call starts from it.
        if (p >= end || (*p & 0xC0) != 0x80)
            return 0xFFFD;
        // Six bits from each further byte: for D0 81, 0x10 shifted by 6 is 0x400, and with 0x01 it
        // makes 0x401, Ё.
        cp = (cp << 6) | (*p++ & 0x3F);
    }
    return cp;
}

// One code point in, one out, so "_" in a folded pattern still stands for one character of the
// text.
inline char32_t fold(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // The Russian alphabet without a table look-up: every name of a
    // catalogue passes here on each keystroke of a filter.
    if (c >= 0x0410 && c <= 0x042F)
        return c + 0x20;
    if (c >= 0x0430 && c <= 0x044F)
        return c;
    if (c == 0x0401 || c == 0x0451) // Ё, ё
        return 0x0435;              // е
    char32_t f = QChar::toCaseFolded(c);
    if (f == 0x0451) // ё
        f = 0x0435;  // е
    return f;
}

// Into `out`, whose storage is kept from call to call.
void decodeFolded(const char *s, int len, std::vector<char32_t> &out)
{
    out.clear();
    auto p = reinterpret_cast<const unsigned char *>(s);
    const auto end = p + len;
    while (p < end)
        out.push_back(fold(next(p, end)));
}

// Iterative LIKE matcher with backtracking to the last '%'.
bool match(const std::vector<char32_t> &pat, const std::vector<char32_t> &txt, char32_t esc)
{
    size_t p = 0, t = 0;
    // The last "%" met and the text position where its run ends for now; SIZE_MAX means no "%"
    // yet.
    size_t starP = SIZE_MAX, starT = 0;
    while (t < txt.size()) {
        if (p < pat.size()) {
            const char32_t c = pat[p];
            // An escape makes the next pattern character literal, and a mismatch there falls
            // through to the backtracking. As the last character of the pattern it counts as an
            // ordinary one.
            if (esc && c == esc && p + 1 < pat.size()) {
                if (pat[p + 1] == txt[t]) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (c == '%') {
                starP = p++;
                starT = t;
                continue;
            } else if (c == '_' || c == txt[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        if (starP == SIZE_MAX)
            return false;
        // Let the last "%" take one character more and try again. With "%ab" on "aab", "b" fails
        // at the second "a", so the "%" takes the first "a" and "ab" matches the rest.
        p = starP + 1;
        t = ++starT;
    }
    // The text is used up, so what remains of the pattern may only be "%", which matches nothing
    // too.
    while (p < pat.size() && pat[p] == '%')
        ++p;
    return p == pat.size();
}

int collate(void *, int aLen, const void *a, int bLen, const void *b)
{
    return UnicodeText::compareNoCase(static_cast<const char *>(a), aLen,
                                      static_cast<const char *>(b), bLen);
}

// SQLite turns "text LIKE pattern" into like(pattern, text), so the pattern is the first argument.
void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const unsigned char *pat = sqlite3_value_text(argv[0]);
    const unsigned char *txt = sqlite3_value_text(argv[1]);
    if (!pat || !txt)
        return; // NULL in, NULL out
    char32_t esc = 0;
    if (argc == 3) {
        const unsigned char *e = sqlite3_value_text(argv[2]);
        const int eLen = sqlite3_value_bytes(argv[2]);
        if (!e || eLen == 0) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        const unsigned char *p = e;
        // Folded like the pattern, or an escape given as a capital letter would never be found in
        // it.
        esc = fold(next(p, e + eLen));
    }
    // The pattern is folded once per statement, not once per row.
    auto *folded = static_cast<std::vector<char32_t> *>(sqlite3_get_auxdata(ctx, 0));
    if (!folded) {
        folded = new std::vector<char32_t>;
        decodeFolded(reinterpret_cast<const char *>(pat), sqlite3_value_bytes(argv[0]), *folded);
        // From here SQLite owns the vector, so the local pointer must be fetched again before use.
        sqlite3_set_auxdata(ctx, 0, folded,
                            [](void *p) { delete static_cast<std::vector<char32_t> *>(p); });
        // SQLite may have dropped it at once; then it is folded again next row.
        folded = static_cast<std::vector<char32_t> *>(sqlite3_get_auxdata(ctx, 0));
    }
    thread_local std::vector<char32_t> text, ownPattern;
    if (!folded) {
        decodeFolded(reinterpret_cast<const char *>(pat), sqlite3_value_bytes(argv[0]), ownPattern);
        folded = &ownPattern;
    }
    decodeFolded(reinterpret_cast<const char *>(txt), sqlite3_value_bytes(argv[1]), text);
    sqlite3_result_int(ctx, match(*folded, text, esc) ? 1 : 0);
}

} // namespace

namespace UnicodeText {

// Orders by folded code point, not by a locale's alphabet. When one text is the start of the
// other, the shorter comes first; "ёж" and "еж" are equal. Lengths are in bytes.
int compareNoCase(const char *a, int aLen, const char *b, int bLen)
{
    auto pa = reinterpret_cast<const unsigned char *>(a);
    auto pb = reinterpret_cast<const unsigned char *>(b);
    const auto ea = pa + aLen;
    const auto eb = pb + bLen;
    while (pa < ea && pb < eb) {
        const char32_t ca = fold(next(pa, ea));
        const char32_t cb = fold(next(pb, eb));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (pa < ea)
        return 1;
    if (pb < eb)
        return -1;
    return 0;
}

int compareNoCase(const QString &a, const QString &b)
{
    // Letter by letter straight from UTF-16: sorting a grid's column calls
    // this for every pair it compares.
    auto nextOf = [](const QString &s, qsizetype &i) -> char32_t {
        const QChar c = s[i++];
        // Joining the pair keeps the order by code point; a lone surrogate is compared as its own
        // value.
        if (c.isHighSurrogate() && i < s.size() && s[i].isLowSurrogate())
            return QChar::surrogateToUcs4(c, s[i++]);
        return c.unicode();
    };
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = fold(nextOf(a, i)), cb = fold(nextOf(b, j));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

QString foldCase(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const char32_t f = fold(c);
        if (QChar::requiresSurrogates(f)) {
            out += QChar(QChar::highSurrogate(f));
            out += QChar(QChar::lowSurrogate(f));
        } else {
            out += QChar(char16_t(f));
        }
    }
    return out;
}

// `escape` is compared with the folded pattern as it is passed, so it must be a character that
// folding leaves unchanged; 0 means none.
bool like(const char *pattern, int pLen, const char *text, int tLen, char32_t escape)
{
    thread_local std::vector<char32_t> pat, txt;
    decodeFolded(pattern, pLen, pat);
    decodeFolded(text, tLen, txt);
    return match(pat, txt, escape);
}

// Replaces the built-in NOCASE and LIKE, which fold only ASCII letters, on this connection alone.
void install(sqlite3 *db)
{
    sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, collate);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Two arguments serve plain LIKE, three LIKE with ESCAPE.
    sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
}

} // namespace UnicodeText

} // namespace Kovri
