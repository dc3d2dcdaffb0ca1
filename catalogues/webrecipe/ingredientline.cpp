#include "catalogues/webrecipe/ingredientline.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace Kovri::WebRecipe {

namespace {

enum Kind
{
    Gram = 1,
    Kilogram,
    Millilitre,
    Litre,
    Tablespoon,
    Teaspoon,
    Glass,
    Piece,
    Clove,
    Bunch,
    Sprig,
    Pinch,
    Slice,
    Head,
    ToTaste,
    // Units a folder may well lack: known, so that a line's "банка" is kept
    // in its name instead of being taken for a count.
    Jar,
    Pack,
    Leaf,
    Centilitre
};

struct Form
{
    QString text; // lower case, ё as е
    Kind kind;
};

// Lower case letter by letter, ё as е: every position of the folded text is
// the same position of the original ("İ" lowers to two letters as a whole
// string, and the line's parts are cut from the original by these positions).
QString fold(const QString &text)
{
    QString s = text;
    for (QChar &c : s) {
        c = c.toLower();
        if (c == QChar(0x0451))
            c = QChar(0x0435);
    }
    return s;
}

// The written forms of the units, longest first so that "ст. ложки" is not
// read as "ст. л" with "ожки" left over.
const QList<Form> &forms()
{
    static const QList<Form> list = [] {
        const QList<QPair<Kind, QStringList>> table = {
            {Gram,
             {"г", "г.", "гр", "гр.", "грамм", "грамма", "граммов", "g", "g.", "gr", "gr.", "gram",
              "grams", "gramm", "gramme", "grammes", "grammi", "gramos"}},
            {Kilogram, {"кг", "кг.", "килограмм", "килограмма", "килограммов", "kg", "kg."}},
            {Millilitre, {"мл", "мл.", "миллилитр", "миллилитра", "миллилитров", "ml", "ml."}},
            {Litre,
             {"л", "л.", "литр", "литра", "литров", "l", "l.", "liter", "liters", "litre", "litres",
              "litro", "litri"}},
            {Tablespoon,
             {"ст. л.", "ст. л", "ст. ложка", "ст. ложки", "ст. ложек", "ст. ложку",
              "столовая ложка", "столовые ложки", "столовых ложек", "столовой ложки",
              "столовую ложку", "tbsp", "tbsp.", "tbs", "tablespoon", "tablespoons", "el", "el.",
              "c. à s."}},
            {Teaspoon,
             {"ч. л.", "ч. л", "ч. ложка", "ч. ложки", "ч. ложек", "ч. ложку", "чайная ложка",
              "чайные ложки", "чайных ложек", "чайной ложки", "чайную ложку", "tsp", "tsp.",
              "teaspoon", "teaspoons", "tl", "tl.", "c. à c."}},
            {Glass, {"стакан", "стакана", "стаканов", "cup", "cups", "tasse", "tassen"}},
            {Piece,
             {"шт", "шт.", "штука", "штуки", "штук", "штуку", "pc", "pcs", "piece", "pieces",
              "stück", "stk.", "pièce", "pièces"}},
            {Clove, {"зубчик", "зубчика", "зубчиков", "зуб.", "clove", "cloves", "zehe", "zehen"}},
            {Bunch, {"пучок", "пучка", "пучков", "bunch", "bunches", "bund"}},
            {Sprig, {"веточка", "веточки", "веточек", "веточку", "sprig", "sprigs", "zweig"}},
            {Pinch,
             {"щепотка", "щепотки", "щепоток", "щепотку", "pinch", "pinches", "prise", "pincée",
              "pincées"}},
            {Slice, {"ломтик", "ломтика", "ломтиков", "slice", "slices", "scheibe", "scheiben"}},
            {Head, {"головка", "головки", "головок", "head", "heads"}},
            {ToTaste, {"по вкусу", "to taste", "nach geschmack", "au goût"}},
            {Jar,
             {"банка", "банки", "банок", "банку", "can", "cans", "jar", "jars", "dose", "dosen",
              "boîte", "boîtes"}},
            {Pack,
             {"пачка", "пачки", "пачек", "пачку", "упаковка", "упаковки", "упаковок", "pack",
              "packs", "packet", "packets", "packung", "paquet", "sachet"}},
            {Leaf, {"лист", "листа", "листов", "листик", "листика", "листиков", "leaf", "leaves"}},
            {Centilitre, {"cl", "cl."}},
        };
        QList<Form> out;
        for (const auto &[kind, texts] : table) {
            for (const QString &t : texts)
                out << Form{t, kind};
        }
        std::stable_sort(out.begin(), out.end(), [](const Form &a, const Form &b) {
            return a.text.size() > b.text.size();
        });
        return out;
    }();
    return list;
}

// Where `form` ends when it is written at `pos` of the folded text (a blank
// of the form takes any run of blanks, one after a dot may be missing), or -1.
// A form that ends in a letter must not run on into a word.
int formEnd(const QString &text, int pos, const QString &form)
{
    int i = pos;
    for (int f = 0; f < form.size(); ++f) {
        const QChar c = form[f];
        if (c == QLatin1Char(' ')) {
            while (i < text.size() && text[i].isSpace())
                ++i;
            continue;
        }
        if (i >= text.size() || text[i] != c)
            return -1;
        ++i;
        if (c == QLatin1Char('.') && f + 1 < form.size() && form[f + 1] == QLatin1Char(' ')) {
            while (i < text.size() && text[i].isSpace())
                ++i;
            ++f; // the blank is taken
        }
    }
    if (form.back().isLetter() && i < text.size() && text[i].isLetter())
        return -1;
    return i;
}

struct UnitAt
{
    Kind kind;
    int end;
};

std::optional<UnitAt> unitAt(const QString &folded, int pos)
{
    for (const Form &f : forms()) {
        const int end = formEnd(folded, pos, f.text);
        if (end >= 0)
            return UnitAt{f.kind, end};
    }
    return std::nullopt;
}

std::optional<Kind> kindOfName(const QString &name)
{
    const QString folded = fold(name.trimmed());
    const std::optional<UnitAt> u = unitAt(folded, 0);
    if (u && u->end == folded.size())
        return u->kind;
    return std::nullopt;
}

double vulgar(QChar c)
{
    switch (c.unicode()) {
    case 0x00BD:
        return 1.0 / 2;
    case 0x2153:
        return 1.0 / 3;
    case 0x2154:
        return 2.0 / 3;
    case 0x00BC:
        return 1.0 / 4;
    case 0x00BE:
        return 3.0 / 4;
    case 0x2155:
        return 1.0 / 5;
    case 0x2156:
        return 2.0 / 5;
    case 0x2157:
        return 3.0 / 5;
    case 0x2158:
        return 4.0 / 5;
    case 0x2159:
        return 1.0 / 6;
    case 0x215A:
        return 5.0 / 6;
    case 0x215B:
        return 1.0 / 8;
    case 0x215C:
        return 3.0 / 8;
    case 0x215D:
        return 5.0 / 8;
    case 0x215E:
        return 7.0 / 8;
    default:
        return 0;
    }
}

double decimal(const QString &t)
{
    return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

struct QuantityAt
{
    double value;
    int end;
};

// A quantity written at `pos`: "2 1/2", "2½", "1/2", "½", "2-3" (its
// middle), "1,5", "1.5", "2".
std::optional<QuantityAt> quantityAt(const QString &text, int pos)
{
    static const QString vulgars = QStringLiteral("½⅓⅔¼¾⅕⅖⅗⅘⅙⅚⅛⅜⅝⅞");
    static const QRegularExpression re(
        QStringLiteral(
            "(?:(\\d+)\\s+(\\d+)\\s*[/⁄]\\s*(\\d+)"                            // 1-3 mixed
            "|(\\d+)?\\s*([%1])"                                               // 4-5 vulgar
            "|(\\d+)\\s*[/⁄]\\s*(\\d+)"                                        // 6-7 fraction
            "|(\\d+(?:[.,]\\d+)?)\\s*[-–—]\\s*(\\d+(?:[.,]\\d+)?)(?![.,]?\\d)" // 8-9 range
            "|(\\d+(?:[.,]\\d+)?))")                                           // 10
            .arg(vulgars));
    const QRegularExpressionMatch m = re.match(text, pos, QRegularExpression::NormalMatch,
                                               QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch())
        return std::nullopt;
    double v = 0;
    if (m.hasCaptured(1)) {
        const double den = m.captured(3).toDouble();
        if (den == 0)
            return std::nullopt;
        v = m.captured(1).toDouble() + m.captured(2).toDouble() / den;
    } else if (m.hasCaptured(5)) {
        v = m.captured(4).toDouble() + vulgar(m.captured(5).at(0));
    } else if (m.hasCaptured(6)) {
        const double den = m.captured(7).toDouble();
        if (den == 0)
            return std::nullopt;
        v = m.captured(6).toDouble() / den;
    } else if (m.hasCaptured(8)) {
        v = (decimal(m.captured(8)) + decimal(m.captured(9))) / 2;
    } else {
        v = decimal(m.captured(10));
    }
    // A number running on into a word ("3,2%" of a name) is not a quantity.
    const int end = int(m.capturedEnd(0));
    if (end < text.size() && (text[end] == QLatin1Char('%')))
        return std::nullopt;
    return QuantityAt{v, end};
}

bool isSeparator(QChar c)
{
    return c.isSpace() || c == QLatin1Char('-') || c == QChar(0x2013) || c == QChar(0x2014) ||
           c == QLatin1Char(':') || c == QLatin1Char(',') || c == QLatin1Char('.') ||
           c == QLatin1Char(';');
}

QString trimSeparators(const QString &s)
{
    int b = 0, e = int(s.size());
    while (b < e && isSeparator(s[b]))
        ++b;
    // A dot after a letter closes an abbreviation of the name and stays.
    while (e > b && isSeparator(s[e - 1]) &&
           !(s[e - 1] == QLatin1Char('.') && e - 2 >= b && s[e - 2].isLetter()))
        --e;
    return s.mid(b, e - b);
}

// The part of a name that says what the ingredient is: before a comma or a
// parenthesis ("лук, мелко нарезанный", "мука (просеянная)").
QString head(const QString &name)
{
    int cut = int(name.size());
    for (const QChar c : {QLatin1Char(','), QLatin1Char('('), QLatin1Char(';')}) {
        const int i = int(name.indexOf(c));
        if (i > 0)
            cut = std::min(cut, i);
    }
    return name.left(cut);
}

} // namespace

QStringList WordForms::stems(const QString &text) const
{
    QStringList out;
    const QString folded = fold(text);
    int i = 0;
    while (i < folded.size()) {
        if (!folded[i].isLetter()) {
            ++i;
            continue;
        }
        int j = i;
        bool cyrillic = false;
        while (j < folded.size() && folded[j].isLetter()) {
            cyrillic = cyrillic || folded[j].script() == QChar::Script_Cyrillic;
            ++j;
        }
        out << (cyrillic ? m_russian : m_english).stem(folded.mid(i, j - i));
        i = j;
    }
    return out;
}

LineReader::LineReader(const QList<Named> &units, const QList<Named> &ingredients)
{
    for (const Named &u : units) {
        const std::optional<Kind> kind = kindOfName(u.name);
        if (kind && !m_unitOfKind.contains(*kind))
            m_unitOfKind.insert(*kind, u);
        const QString text = fold(u.name.simplified());
        if (!text.isEmpty())
            m_ownUnits << OwnUnit{text, u};
    }
    std::stable_sort(m_ownUnits.begin(), m_ownUnits.end(), [](const OwnUnit &a, const OwnUnit &b) {
        return a.text.size() > b.text.size();
    });
    for (const Named &i : ingredients) {
        const QStringList s = m_forms.stems(i.name);
        if (!s.isEmpty())
            m_entries << Entry{i, QSet<QString>(s.begin(), s.end())};
    }
    // Of two ingredients of one name the first stands.
    for (auto it = ingredients.crbegin(); it != ingredients.crend(); ++it)
        m_byName.insert(fold(it->name.simplified()), *it);
}

Named LineReader::match(const QString &name) const
{
    // The folder's own spelling of a name is that ingredient, even where a
    // shorter name shares all its words ("Масло сливочное 82,5%").
    const auto exact = m_byName.constFind(fold(name.simplified()));
    if (exact != m_byName.constEnd())
        return *exact;
    const QStringList s = m_forms.stems(head(name));
    const QSet<QString> words(s.begin(), s.end());
    if (words.isEmpty())
        return {};
    const Entry *best = nullptr;
    for (const Entry &e : m_entries) {
        const bool within = e.stems.contains(words);
        const bool covers = e.stems.size() >= 2 && words.contains(e.stems);
        if (!within && !covers)
            continue;
        if (!best || e.ingredient.name.size() < best->ingredient.name.size())
            best = &e;
    }
    return best ? best->ingredient : Named{};
}

ParsedLine LineReader::read(const QString &line) const
{
    ParsedLine r;
    r.text = line.simplified();
    QString rest = r.text;
    QString folded = fold(rest);
    std::optional<Kind> kind;
    std::optional<Named> ownUnit; // a unit written as the folder names it
    QString unitText;             // a unit the folder lacks, kept in the name

    // A unit at `pos`: the folder's own name of one, or a usual written
    // form, whichever is longer.
    const auto takeUnit = [&](int pos, int *end, bool wordsOnly = false) {
        int ownEnd = -1;
        const OwnUnit *own = nullptr;
        for (const OwnUnit &u : m_ownUnits) {
            const int e = formEnd(folded, pos, u.text);
            if (e > ownEnd) {
                ownEnd = e;
                own = &u;
            }
        }
        std::optional<UnitAt> u = unitAt(folded, pos);
        // A unit before a name without a quantity ("щепотка соли", "ст. л.
        // сахара"), not a letter or two that may begin a foreign word.
        const auto isWord = [&](int from, int to) {
            const QString t = folded.mid(from, to - from).trimmed();
            return t.size() >= 3 || t.contains(QLatin1Char('.'));
        };
        if (wordsOnly) {
            if (own && !isWord(pos, ownEnd))
                own = nullptr;
            if (u && !isWord(pos, u->end))
                u.reset();
        }
        if (own && (!u || ownEnd >= u->end)) {
            ownUnit = own->unit;
            kind.reset();
            unitText = rest.mid(pos, ownEnd - pos).trimmed();
            *end = ownEnd;
            return true;
        }
        if (!u)
            return false;
        kind = u->kind;
        ownUnit.reset();
        unitText = rest.mid(pos, u->end - pos).trimmed();
        *end = u->end;
        return true;
    };

    // "по вкусу" anywhere: the unit, with no quantity.
    for (const Form &f : forms()) {
        if (f.kind != ToTaste)
            continue;
        for (int at = int(folded.indexOf(f.text)); at >= 0;
             at = int(folded.indexOf(f.text, at + 1))) {
            const bool startsWord = at == 0 || !folded[at - 1].isLetter();
            const int end = at + int(f.text.size());
            if (startsWord && (end >= folded.size() || !folded[end].isLetter())) {
                kind = ToTaste;
                unitText = rest.mid(at, end - at);
                rest = rest.left(at) + rest.mid(end);
                break;
            }
        }
        if (kind)
            break;
    }
    folded = fold(rest);

    QString name;
    if (!kind) {
        int start = 0;
        while (start < rest.size() && rest[start].isSpace())
            ++start;
        if (const std::optional<QuantityAt> q = quantityAt(rest, start)) {
            r.quantity = q->value;
            int pos = q->end;
            while (pos < rest.size() && rest[pos].isSpace())
                ++pos;
            int end = pos;
            if (!takeUnit(pos, &end))
                end = pos;
            name = rest.mid(end);
            static const QRegularExpression of(QStringLiteral("^\\s*of\\s+"),
                                               QRegularExpression::CaseInsensitiveOption);
            name.remove(of);
        } else if (int end = start;
                   takeUnit(start, &end, true) && !trimSeparators(rest.mid(end)).isEmpty()) {
            name = rest.mid(end);
            static const QRegularExpression of(QStringLiteral("^\\s*of\\s+"),
                                               QRegularExpression::CaseInsensitiveOption);
            name.remove(of);
        } else {
            kind.reset();
            ownUnit.reset();
            unitText.clear();
            // A quantity after the name: "Морковь — 2 шт.", "Сахар – 100 гр."
            for (int p = 1; p < rest.size(); ++p) {
                if (!isSeparator(rest[p - 1]))
                    continue;
                const std::optional<QuantityAt> tq = quantityAt(rest, p);
                if (!tq)
                    continue;
                int pos = tq->end;
                while (pos < rest.size() && rest[pos].isSpace())
                    ++pos;
                int end = pos;
                const std::optional<Kind> saved = kind;
                const std::optional<Named> savedOwn = ownUnit;
                const QString savedText = unitText;
                if (!takeUnit(pos, &end))
                    end = pos;
                QString tail = rest.mid(end);
                if (!trimSeparators(tail).isEmpty() && tail.trimmed() != QLatin1String(")")) {
                    kind = saved;
                    ownUnit = savedOwn;
                    unitText = savedText;
                    continue;
                }
                r.quantity = tq->value;
                name = rest.left(p);
                break;
            }
            if (!r.quantity)
                name = rest;
        }
    } else {
        name = rest;
    }
    name = trimSeparators(name.simplified());

    if (r.quantity && !kind && !ownUnit)
        kind = Piece; // "2 яйца": a count
    if (ownUnit) {
        r.unitKey = ownUnit->key;
        r.unit = ownUnit->name;
    } else if (kind) {
        const auto it = m_unitOfKind.constFind(*kind);
        if (it != m_unitOfKind.constEnd()) {
            r.unitKey = it->key;
            r.unit = it->name;
        } else if (!unitText.isEmpty()) {
            // Not a unit of this folder: it stays in the name, not guessed.
            r.name = unitText + QLatin1Char(' ') + name;
        }
    }
    if (r.name.isEmpty())
        r.name = name;
    const Named found = match(name);
    r.ingredientKey = found.key;
    r.catalogue = found.name;
    return r;
}

} // namespace Kovri::WebRecipe
