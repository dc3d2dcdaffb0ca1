/*
 * Moves catalogue records between databases by way of an exchange file. An export compacts the
 * live file into a working copy, deletes from that copy what the request leaves out, compacts it
 * again and packs it if it can. An import copies or unpacks the source, verifies the copy and
 * walks its rows, adding those whose name the live database lacks. Keys differ between files, so
 * references are carried by name. ImportRun ties one import together: counters, transaction and
 * current record. A RecordRefused costs one record; a DbError stops the work and ends up in the
 * result.
 */
#include "maintenance/exchange.h"

#include "data/connection.h"
#include "data/dberror.h"
#include "data/safefile.h"
#include "data/unicodetext.h"
#include "maintenance/archivecheck.h"
#include "maintenance/databasefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include <sqlite3.h>

namespace Kovri::Exchange {

namespace {

// Six characters, which renamed() sets aside when it shortens a name to its column's limit.
const QString renameSuffix = QStringLiteral("_Копия");

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A name as a message shows it: a name of any length in a line or two.
QString shownName(const QString &name)
{
    // A name of exactly 80 characters is shown whole; one of 81 becomes its first 80 and an
    // ellipsis.
    constexpr int shownLength = 80;
    return name.size() <= shownLength ? name : name.left(shownLength) + QStringLiteral("…");
}

// The start of a text column, for a message, without reading all of a long one.
QString textHead(const Statement &row, int column)
{
    // Reads the column through SQLite directly, so that a huge text is not turned into a QString
    // just to show its beginning. A null column gives an empty string.
    sqlite3_stmt *s = row.handle();
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(s, column));
    if (!text)
        return QString();
    // Asked after sqlite3_column_text, because the length then is that of the UTF-8 form just
    // fetched.
    const int bytes = sqlite3_column_bytes(s, column);
    // A UTF-8 character takes at most four bytes, so 1024 bytes hold at least 256 of them, well
    // over the 80 that are shown. A character split at the last byte lies beyond the cut.
    return shownName(QString::fromUtf8(text, qMin(bytes, 1024)));
}

// An observer may leave any of its callbacks unset; those calls are skipped here, so the callers
// need no test of their own.
template <typename F, typename... Args> void tell(const std::function<F> &sink, Args &&...args)
{
    if (sink)
        sink(std::forward<Args>(args)...);
}

// Returns a connection that is already open. If opening throws, the unique_ptr frees the object on
// the way out.
std::unique_ptr<Connection> openDatabase(const QString &name, const QString &file,
                                         const QString &password)
{
    auto c = std::make_unique<Connection>(name);
    c->setFileName(file);
    c->setPassword(password);
    c->open();
    return c;
}

// The name with the rename suffix, shortened where the column would refuse
// it: the suffix always fits, so a long name can still be renamed.
QString renamed(const QString &name, int limit)
{
    // With a limit of 40, a name of 38 characters is cut to 34 and the six of the suffix bring it
    // to 40 again. A limit of zero or less means no shortening, and a limit below six leaves the
    // suffix alone.
    QString base = name;
    if (limit > 0 && base.size() + renameSuffix.size() > limit)
        base.truncate(qMax(0, limit - int(renameSuffix.size())));
    return base + renameSuffix;
}

// Only a null value is replaced, by an invalid QVariant. A value that is present but of zero
// length passes unchanged.
QVariant nullIfEmpty(const QVariant &v)
{
    return v.isNull() ? QVariant() : v;
}

// Names of one table of the live database, as the database compares them:
// the first row of each name, by the folded name. The lookups of the
// import read this instead of scanning the table once per record.
class NameIndex
{
public:
    // `sql` gives the key and the name, in the table's order.
    void load(Connection &c, const QString &sql)
    {
        // The caller's `order by` decides which of several rows with the same name is found later,
        // since add() keeps the first. Rows without a name are left out and so can never match.
        Statement st(c.handle(), sql);
        while (st.step()) {
            const QVariant name = st.column(1);
            if (!name.isNull())
                add(name.toString(), st.column(0).toLongLong());
        }
    }
    std::optional<qint64> find(const QString &name) const
    {
        // Folded exactly as add() folds it; a lookup by the raw name would miss entries that
        // differ only in the way folding evens out.
        const auto it = m_keys.constFind(UnicodeText::foldCase(name));
        if (it == m_keys.cend())
            return std::nullopt;
        return *it;
    }
    void add(const QString &name, qint64 key)
    {
        // A name already present keeps its first key. The import also calls this for the rows it
        // creates, so a later record with the same name finds them without another query.
        const QString folded = UnicodeText::foldCase(name);
        if (!m_keys.contains(folded))
            m_keys.insert(folded, key);
    }

private:
    QHash<QString, qint64> m_keys;
};

// Compares the name exactly, case included, and counts real tables only, not views. The import
// uses it to tell files that have the newer tables from those that do not.
bool hasTable(Connection &c, const QString &table)
{
    return c.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table' and "
                                   "name = :t"),
                    {{QStringLiteral("t"), table}})
               .toInt() > 0;
}

// The weights of units travel with the composition rows that use them: a
// row's unit and ingredient, when the exchange file has a weight for them
// (the ingredient's own, or the unit's for all), get it in the live file
// unless it has one of its own there. Files of an earlier version have no
// weights: nothing to carry then.
class UnitWeights
{
public:
    UnitWeights(Connection &live, Connection &file)
    {
        // If either side lacks the table, m_add stays null, and carry() takes that as the sign to
        // do nothing.
        if (!hasTable(file, QStringLiteral("vesizm")) || !hasTable(live, QStringLiteral("vesizm")))
            return;
        {
            // A null `ingr` is read as 0, which makes (unit, 0) the key of the weight that holds
            // for all ingredients. If the file repeats a pair, the row with the highest `vesizm`
            // wins, because a later insert replaces the earlier one.
            Statement st(file.handle(),
                         QStringLiteral("select izm, ingr, gramm from vesizm where gramm > 0 "
                                        "order by vesizm"));
            while (st.step())
                m_file.insert({st.column(0).toLongLong(), st.column(1).toLongLong()}, st.column(2));
        }
        {
            // The weight itself is not looked at: a live row for the pair blocks the file's weight
            // whatever its `gramm` says.
            Statement st(live.handle(), QStringLiteral("select izm, ingr from vesizm"));
            while (st.step())
                m_live.insert({st.column(0).toLongLong(), st.column(1).toLongLong()});
        }
        m_add = std::make_unique<Statement>(
            live.handle(),
            QStringLiteral("insert into vesizm (izm, ingr, gramm) values (:izm, :ingr, :gramm)"));
    }

    // The row's unit and ingredient by their keys in the file and in the
    // live database.
    void carry(const QVariant &fileUnit, const QVariant &fileIngredient, const QVariant &liveUnit,
               const QVariant &liveIngredient)
    {
        // Without a unit on both sides there is nothing to key a weight by.
        if (!m_add || fileUnit.isNull() || liveUnit.isNull())
            return;
        const qint64 u = fileUnit.toLongLong();
        const qint64 lu = liveUnit.toLongLong();
        // The weight of this very ingredient needs the ingredient on both sides too. For file unit
        // 3 and ingredient 7 that became 5 and 12 in the live database, the entry (3, 7) is
        // written as (5, 12).
        if (!fileIngredient.isNull() && !liveIngredient.isNull()) {
            const auto own = m_file.constFind({u, fileIngredient.toLongLong()});
            if (own != m_file.constEnd())
                add(lu, liveIngredient.toLongLong(), *own);
        }
        // Looked up whether or not the ingredient had a weight of its own: the two are separate
        // rows and the live database may lack either.
        const auto all = m_file.constFind({u, 0});
        if (all != m_file.constEnd())
            add(lu, 0, *all);
    }

private:
    void add(qint64 unit, qint64 ingredient, const QVariant &grams)
    {
        // The live database's own weight takes precedence, as does one that an earlier row of this
        // import has added.
        if (m_live.contains({unit, ingredient}))
            return;
        m_add->reset();
        // The 0 that stands for all ingredients goes back to null here, the reverse of how the
        // constructor reads it.
        m_add->bind({{QStringLiteral("izm"), unit},
                     {QStringLiteral("ingr"), ingredient > 0 ? QVariant(ingredient) : QVariant()},
                     {QStringLiteral("gramm"), grams}});
        while (m_add->step()) {
        }
        // Remembered at once, because many composition rows share a unit and the same pair would
        // otherwise be inserted again.
        m_live.insert({unit, ingredient});
    }

    QHash<QPair<qint64, qint64>, QVariant> m_file; // (unit, ingredient or 0) -> grams
    // The pairs that have a row in the live database, with those added by this import; 0 again
    // stands for all ingredients.
    QSet<QPair<qint64, qint64>> m_live;
    std::unique_ptr<Statement> m_add;
};

// The protein, fat and carbohydrates of an ingredient travel with it: an
// ingredient the import adds takes the file's, one the live file has takes
// them when it has none of its own. Files of an earlier version have none.
class Nutrients
{
public:
    Nutrients(Connection &live, Connection &file)
    {
        // Three outcomes are possible. Without a live table every statement stays null and carry()
        // does nothing; with a live table only, m_clear alone is set, so new ingredients still
        // lose stale rows; with both tables all four are set.
        if (!hasTable(live, QStringLiteral("bzhu")))
            return;
        m_clear = std::make_unique<Statement>(
            live.handle(), QStringLiteral("delete from bzhu where ingr = :ingr"));
        if (!hasTable(file, QStringLiteral("bzhu")))
            return;
        m_of = std::make_unique<Statement>(
            file.handle(), QStringLiteral("select belki, zhiry, ugl from bzhu where ingr = :ingr"));
        m_has = std::make_unique<Statement>(
            live.handle(), QStringLiteral("select 1 from bzhu where ingr = :ingr"));
        m_add = std::make_unique<Statement>(
            live.handle(), QStringLiteral("insert into bzhu (ingr, belki, zhiry, ugl) values "
                                          "(:ingr, :belki, :zhiry, :ugl)"));
    }

    // `added`: the live ingredient is new, and its key may be one a deleted
    // ingredient left nutrients under.
    void carry(const QVariant &fileIngredient, qint64 liveIngredient, bool added)
    {
        // Done before the file is consulted, so that a new ingredient does not inherit another's
        // values even when the file has none to offer.
        if (added && m_clear)
            run(*m_clear, {{QStringLiteral("ingr"), liveIngredient}});
        if (!m_of || fileIngredient.isNull())
            return;
        // An ingredient the live database already had keeps its row if there is one, whatever the
        // values in it. For a new one the question is settled by the delete above.
        if (!added) {
            m_has->reset();
            m_has->bind({{QStringLiteral("ingr"), liveIngredient}});
            if (m_has->step())
                return;
        }
        m_of->reset();
        m_of->bind({{QStringLiteral("ingr"), fileIngredient}});
        if (!m_of->step())
            return;
        // m_of still stands on its row while m_add runs, so its columns can be read straight into
        // the parameters. A null in the file stays null.
        run(*m_add, {{QStringLiteral("ingr"), liveIngredient},
                     {QStringLiteral("belki"), m_of->column(0)},
                     {QStringLiteral("zhiry"), m_of->column(1)},
                     {QStringLiteral("ugl"), m_of->column(2)}});
    }

private:
    static void run(Statement &st, const QVariantMap &params)
    {
        // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset
        // comes first.
        st.reset();
        st.bind(params);
        while (st.step()) {
        }
    }

    std::unique_ptr<Statement> m_clear, m_of, m_has, m_add;
};

// key -> name of a small table of the exchange file.
QHash<qint64, QString> namesOf(Connection &c, const QString &sql)
{
    // A row lacking its key or its name is left out, which makes a reference to it look the same
    // as a dangling one: it resolves to no name.
    QHash<qint64, QString> out;
    Statement st(c.handle(), sql);
    while (st.step()) {
        if (!st.column(0).isNull() && !st.column(1).isNull())
            out.insert(st.column(0).toLongLong(), st.column(1).toString());
    }
    return out;
}

// The entry of a row's key in a table read from the exchange file; null
// for a null key or one the file does not have.
template <typename T> const T *entryOf(const QHash<qint64, T> &entries, const QVariant &key)
{
    if (key.isNull())
        return nullptr;
    // The result points into the hash and holds only as long as the hash is not changed. The
    // import fills these hashes once, before the walk, and then only reads them.
    const auto it = entries.constFind(key.toLongLong());
    return it == entries.cend() ? nullptr : &*it;
}

// The optional keeps an empty name apart from no name at all: carry() looks up or creates the
// first and gives no reference for the second.
std::optional<QString> nameOf(const QHash<qint64, QString> &names, const QVariant &key)
{
    if (const QString *name = entryOf(names, key))
        return *name;
    return std::nullopt;
}

// Writes of the import: the whole import in one transaction of the live
// file, so that a kill leaves the catalogue as it was or with the whole file
// in it, never half; each record inside a savepoint of its own, so that it
// goes in whole or not at all.
class Batch
{
public:
    explicit Batch(Connection &c) : m_c(c)
    {
        // The import's own connection: a record's savepoint keeps the pages
        // it changes in memory, not in a temporary file, and the whole import
        // stays in the page cache until its commit.
        m_c.exec(QStringLiteral("pragma temp_store = memory"));
        // A negative cache_size is counted in KiB, so this allows 65536 KiB, that is 64 MiB, of
        // pages.
        m_c.exec(QStringLiteral("pragma cache_size = -65536"));
        m_c.exec(QStringLiteral("begin"));
        m_open = true;
        // Prepared once: a savepoint a record costs no parsing.
        m_savepoint = std::make_unique<Statement>(m_c.handle(), QStringLiteral("savepoint record"));
        m_release = std::make_unique<Statement>(m_c.handle(), QStringLiteral("release record"));
        m_rollbackTo =
            std::make_unique<Statement>(m_c.handle(), QStringLiteral("rollback to record"));
    }
    // Takes back an import that never reached commit(), for instance when an exception other than
    // DbError passes through ImportRun::run(). Errors are swallowed because a destructor must not
    // throw while another exception is under way.
    ~Batch()
    {
        if (m_open) {
            try {
                m_c.exec(QStringLiteral("rollback"));
            } catch (...) {
            }
        }
    }
    // A copy would end the same transaction a second time.
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

    template <typename F> void record(F &&f)
    {
        if (!m_savepoint) { // after the commit: nothing left to take back
            f();
            return;
        }
        // The savepoint nests inside the open transaction. Releasing it only merges the record
        // into that transaction; nothing is final until commit().
        run(*m_savepoint);
        try {
            f();
        } catch (...) {
            // `rollback to` undoes the changes but leaves the savepoint standing, so it has to be
            // released as well, or the savepoints would pile up record by record. A failure here
            // is swallowed so that the caller sees the first error.
            try {
                run(*m_rollbackTo);
                run(*m_release);
            } catch (...) {
            }
            throw;
        }
        run(*m_release);
    }
    // Makes every whole record so far durable.
    void commit()
    {
        if (!m_open)
            return;
        // Cleared before the commit is tried. ImportRun::run() calls commit() again when it
        // handles an error, and after a failed commit that second call must return at once rather
        // than hide the first error with another.
        m_open = false;
        // With the statements gone, record() knows that the transaction is over and runs its
        // function without a savepoint.
        m_savepoint.reset();
        m_release.reset();
        m_rollbackTo.reset();
        m_c.exec(QStringLiteral("commit"));
    }

private:
    static void run(Statement &st)
    {
        st.reset();
        while (st.step()) {
        }
        st.reset();
    }

    // Held by reference: the connection must outlive the batch, whose destructor may still use it.
    Connection &m_c;
    // True from `begin` until commit() is called; it decides whether the destructor rolls back.
    bool m_open = false;
    std::unique_ptr<Statement> m_savepoint, m_release, m_rollbackTo;
};

// A record the import leaves out for a field over its limit; the walk
// goes on with the next one.
struct RecordRefused
{
    // A clause without a closing full stop: ImportRun::walk() puts it after the record's name and
    // adds the stop itself.
    QString reason;
};

// The characters of a UTF-8 text, counted without decoding it.
qint64 utf8Length(const char *text, qint64 bytes)
{
    // Continuation bytes have the form 10xxxxxx and are left out, so only the first byte of each
    // character counts. The word "Щи" is the four bytes D0 A9 D0 B8, of which two are counted.
    qint64 n = 0;
    for (qint64 i = 0; i < bytes; ++i)
        n += (static_cast<unsigned char>(text[i]) & 0xc0) != 0x80;
    return n;
}

// The size limits of one live table's columns, from its declared types:
// Text(n) n characters, a long text memoLimit characters, a picture
// pictureLimit bytes.
class FieldLimits
{
public:
    FieldLimits(Connection &live, const QString &table)
    {
        // table_info gives the column's name in column 1 and its declared type in column 2. A
        // table that does not exist gives no rows and thus no limits.
        Statement st(live.handle(), QStringLiteral("pragma table_info(\"%1\")").arg(table));
        static const QRegularExpression sized(QStringLiteral("^TEXT\\((\\d+)\\)"),
                                              QRegularExpression::CaseInsensitiveOption);
        while (st.step()) {
            const QString column = st.column(1).toString().toLower();
            const QString type = st.column(2).toString();
            // The sized pattern is tried first because `TEXT(40)` also begins with TEXT: it gives
            // 40 characters, a bare `TEXT` gives memoLimit. Columns of other types get no entry
            // and are not checked.
            const QRegularExpressionMatch m = sized.match(type);
            if (m.hasMatch())
                m_limits.insert(column, {m.captured(1).toLongLong(), false});
            else if (type.startsWith(QLatin1String("TEXT"), Qt::CaseInsensitive))
                m_limits.insert(column, {memoLimit, false});
            else if (type.compare(QLatin1String("BLOB"), Qt::CaseInsensitive) == 0)
                m_limits.insert(column, {pictureLimit, true});
        }
    }

    // Throws RecordRefused when a column of the file's row (by its name) is
    // over the limit of the live column of that name.
    void check(const Statement &row) const
    {
        sqlite3_stmt *s = row.handle();
        for (int i = 0; i < row.columnCount(); ++i) {
            // Matches by the result column's name, so the import's selects have to use the live
            // column names without aliases. Lower case on both sides lets `Naz` and `naz` meet.
            const auto it =
                m_limits.constFind(QString::fromUtf8(sqlite3_column_name(s, i)).toLower());
            if (it == m_limits.cend() || sqlite3_column_type(s, i) == SQLITE_NULL)
                continue;
            // A character takes at least one byte, so a value whose bytes fit its limit fits in
            // characters too, and the counting is skipped. With a limit of 40, thirty Cyrillic
            // letters take 60 bytes, are counted as 30 further down and pass.
            const qint64 bytes = sqlite3_column_bytes(s, i);
            if (bytes <= it->size)
                continue;
            const QLocale russian(QLocale::Russian);
            const QString column = QString::fromUtf8(sqlite3_column_name(s, i));
            // A blob is judged by its bytes even in a text column, since it has no characters to
            // count.
            if (it->bytes || sqlite3_column_type(s, i) == SQLITE_BLOB) {
                throw RecordRefused{
                    QStringLiteral("поле %1 больше %2 байт (в нём %3)")
                        .arg(column, russian.toString(it->size), russian.toString(bytes))};
            }
            // Counts on SQLite's own buffer, so a text that is over the limit is never decoded
            // just to be refused.
            const qint64 chars =
                utf8Length(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), bytes);
            if (chars > it->size)
                throw RecordRefused{
                    QStringLiteral("текст поля %1 длиннее %2 знаков (в нём %3)")
                        .arg(column, russian.toString(it->size), russian.toString(chars))};
        }
    }

    // A text carried with the record (the name of a cuisine, a family's
    // description ...) that the live column of that name must take.
    void checkText(const QString &column, const QVariant &text) const
    {
        // For values that are not in the walked row itself but come with it from another table. A
        // null, which is what a missing reference turns into, always passes.
        const auto it = m_limits.constFind(column.toLower());
        if (it == m_limits.cend() || text.isNull())
            return;
        // Binary values are measured in bytes, all others by QString::size(), which counts UTF-16
        // units: a character outside the basic plane counts as two.
        const qint64 size = text.typeId() == QMetaType::QByteArray ? text.toByteArray().size()
                                                                   : text.toString().size();
        if (size > it->size)
            throw RecordRefused{QStringLiteral("значение «%1» поля %2 длиннее %3 знаков")
                                    .arg(shownName(text.toString()), column)
                                    .arg(QLocale(QLocale::Russian).toString(it->size))};
    }

private:
    struct Limit
    {
        // Counted in bytes when `bytes` is true, otherwise in characters.
        qint64 size;
        bool bytes;
    };
    // Keyed by the column's name in lower case.
    QHash<QString, Limit> m_limits;
};

// The counters of one import, shown as they grow.
class Counters
{
public:
    Counters(ImportResult &result, const Observer &observer) : m_r(result), m_o(observer) {}
    void grow(int index)
    {
        // The index is a position in the captions of counterCaptions(), so the numbers used by the
        // import functions and the order of those captions have to change together.
        ++m_r.counts[size_t(index)];
        tell(m_o.counter, index, m_r.counterText(index));
    }
    std::array<int, 6> snapshot() const { return m_r.counts; }
    // Back to what was saved, after a record that did not go in.
    void restore(const std::array<int, 6> &saved)
    {
        // Reports only the counters that differ, so the display goes back to the saved numbers
        // without redrawing the rest.
        for (int i = 0; i < 6; ++i) {
            if (m_r.counts[size_t(i)] != saved[size_t(i)]) {
                m_r.counts[size_t(i)] = saved[size_t(i)];
                tell(m_o.counter, i, m_r.counterText(i));
            }
        }
    }

private:
    ImportResult &m_r;
    const Observer &m_o;
};

// A reference carried by name: the live key of the file's name, created
// with `create` when the live database has no such name. No name (a
// reference the file leaves empty or dangling) gives no reference.
template <typename Create>
QVariant carry(NameIndex &index, const std::optional<QString> &name, Create &&create)
{
    if (!name)
        return QVariant();
    // An existing live row is used as it is; `create` does not run, so nothing in that row is
    // changed.
    if (const std::optional<qint64> key = index.find(*name))
        return *key;
    // Created first and indexed after: if `create` throws, the index does not learn of a row that
    // is not there. Once indexed, the next record with the same name reuses the key.
    const qint64 key = create(*name);
    index.add(*name, key);
    return key;
}

// Runs any write statement to its end; the recipe import also uses it for an update and a delete.
// The returned key means something only after an insert, because SQLite does not change the last
// row id for the other two.
qint64 insert(Connection &c, Statement &st, const QVariantMap &values)
{
    st.reset();
    st.bind(values);
    while (st.step()) {
    }
    return c.lastInsertRowId();
}

// One import's walk through the exchange file: the counters, the batch of
// writes and the name of the record at hand, which a stopped import names.
class ImportRun
{
public:
    // Constructing the run opens the transaction through Batch, so whatever is written to the live
    // connection from here on belongs to it.
    ImportRun(Connection &live, const ImportRequest &rq, const Observer &o, ImportResult &r)
        : counters(r, o), batch(live), m_rq(rq), m_o(o), m_r(r)
    {
    }

    // One kind of record: each row of `walk` is looked up by the name in
    // column `nameColumn` and, unless the live database has it and renaming
    // is off, added by `add` whole or not at all, its counters put back when
    // it fails. A row with a field over the limits of `limits`, or whose
    // `add` refuses it, is left out and noted; the walk goes on.
    template <typename Add>
    void walk(Statement &walk, int nameColumn, const FieldLimits &limits, NameIndex &index,
              const QString &stage, Add &&add)
    {
        // The statement stays on its row while `add` runs, which is how the callbacks can read
        // further columns of the same record.
        while (walk.step()) {
            // Only the start of the name at first: the limits are not checked yet and the name
            // itself may be the oversized field. After the check `current` gets the full name.
            current = textHead(walk, nameColumn);
            tell(m_o.stage, stage);
            tell(m_o.recordName, current);
            tell(m_o.idle);
            // The callbacks count as they go, before the record is sure to be kept, so the numbers
            // are saved here and put back on failure.
            const std::array<int, 6> before = counters.snapshot();
            try {
                limits.check(walk);
                const QVariant name = walk.column(nameColumn);
                current = name.toString();
                // A row without a name matches nothing and is therefore always added.
                const bool exists = !name.isNull() && index.find(current);
                if (!exists || m_rq.rename) {
                    try {
                        batch.record([&] { add(name); });
                    } catch (...) {
                        // Catches every exception to put the counters back, then passes it on: a
                        // refusal is noted just below and the walk continues, while a DbError
                        // leaves the walk and reaches run().
                        counters.restore(before);
                        throw;
                    }
                }
            } catch (const RecordRefused &refused) {
                m_r.refused << QStringLiteral("Запись «%1» не загружена: %2.")
                                   .arg(shownName(current), refused.reason);
            }
            // Skipped and refused rows count as processed too, so the progress reaches the total.
            ++m_r.processed;
            tell(m_o.progress, m_r.processed, m_r.total);
        }
    }

    // Runs `walks` and commits; a database error keeps the records that went
    // in whole and stops the import with `stoppedAt` (the record's name as
    // %1, the error as %2).
    template <typename Walks> void run(const QString &stoppedAt, Walks &&walks)
    {
        try {
            walks();
            // Inside the try block, so an error of the commit itself is also reported with the
            // name of the last record.
            batch.commit();
        } catch (const DbError &e) {
            // The failing record has already been rolled back to its savepoint by Batch::record(),
            // so this commits only whole records. Exceptions of other types bypass this handler
            // and leave the rollback to the batch's destructor.
            batch.commit();
            throw DbError(stoppedAt.arg(shownName(current), e.message()));
        }
    }

    Counters counters;
    Batch batch;
    // Public because the callbacks read it: after the limit check it holds the full name of the
    // record at hand, without any rename suffix.
    QString current;

private:
    const ImportRequest &m_rq;
    const Observer &m_o;
    ImportResult &m_r;
};

// --- recipes ---------------------------------------------------------------

void importRecipes(Connection &live, Connection &file, const ImportRequest &rq, const Observer &o,
                   ImportResult &r)
{
    // The exchange file's references, by key.
    const QHash<qint64, QString> fileCuisines =
        namesOf(file, QStringLiteral("select str, tipkuhni from str"));
    const QHash<qint64, QString> fileDishes =
        namesOf(file, QStringLiteral("select tipbluda, naz from tipbluda"));
    const QHash<qint64, QString> fileUnits =
        namesOf(file, QStringLiteral("select izm, naz from izm"));
    const QHash<qint64, QString> fileKinds =
        namesOf(file, QStringLiteral("select tip, Naz from tipingr"));
    // The ingredients are read once without their pictures; those are fetched one at a time by
    // key, so that they are not all held in memory.
    struct FileIngredient
    {
        QString name;
        QVariant kind, price;
    };
    QHash<qint64, FileIngredient> fileIngredients;
    {
        Statement st(file.handle(), QStringLiteral("select ingr, naz, tip, cena from ingr"));
        while (st.step())
            if (!st.column(1).isNull())
                fileIngredients.insert(st.column(0).toLongLong(),
                                       {st.column(1).toString(), st.column(2), st.column(3)});
    }
    Statement filePicture(file.handle(), QStringLiteral("select pic from ingr where ingr = :k"));
    auto pictureOf = [&filePicture](qint64 key) {
        // An unknown key gives an invalid QVariant, which the callers treat like an ingredient
        // without a picture.
        filePicture.reset();
        filePicture.bind({{QStringLiteral("k"), key}});
        return filePicture.step() ? filePicture.column(0) : QVariant();
    };

    // The live names, read once.
    NameIndex recipes, cuisines, dishes, units, ingredients, kinds;
    // Ordering by rowid makes the oldest position win when the live table holds a name twice, as
    // NameIndex keeps the first.
    recipes.load(live, QStringLiteral("select recept, naz from recept order by rowid"));
    cuisines.load(live, QStringLiteral("select str, tipkuhni from str order by rowid"));
    dishes.load(live, QStringLiteral("select tipbluda, naz from tipbluda order by rowid"));
    units.load(live, QStringLiteral("select izm, naz from izm order by rowid"));
    ingredients.load(live, QStringLiteral("select ingr, naz from ingr order by rowid"));
    kinds.load(live, QStringLiteral("select tip, Naz from tipingr order by rowid"));
    QHash<qint64, bool> livePicture; // ingredient key -> has a picture
    {
        // A picture of zero length counts as none, the same test that is applied to the file's
        // picture before it is given to a live ingredient.
        Statement st(live.handle(),
                     QStringLiteral("select ingr, pic is not null and length(pic) > 0 from ingr"));
        while (st.step())
            livePicture.insert(st.column(0).toLongLong(), st.column(1).toBool());
    }

    Statement addRecipe(live.handle(),
                        QStringLiteral("insert into recept (naz, strana, tipbluda, ocenka, data, "
                                       "opis, pic) values (:naz, :strana, :tipbluda, :ocenka, "
                                       ":data, :opis, :pic)"));
    Statement addCuisine(live.handle(), QStringLiteral("insert into str (tipkuhni) values (:n)"));
    Statement addDish(live.handle(), QStringLiteral("insert into tipbluda (naz) values (:n)"));
    Statement addUnit(live.handle(), QStringLiteral("insert into izm (naz) values (:n)"));
    Statement addKind(live.handle(), QStringLiteral("insert into tipingr (Naz) values (:n)"));
    Statement addIngredient(
        live.handle(),
        QStringLiteral("insert into ingr (naz, tip, cena, pic) values (:n, :tip, :cena, :pic)"));
    Statement givePicture(live.handle(),
                          QStringLiteral("update ingr set pic = :pic where ingr = :k"));
    Statement addRow(live.handle(), QStringLiteral("insert into sostav (recept, ingr, kolvo, izm) "
                                                   "values (:recept, :ingr, :kolvo, :izm)"));
    // Used twice for each recipe, by the check and then by the writing, so each use resets and
    // binds it anew. The order by `sostav` keeps the composition rows in the sequence they had in
    // the file.
    Statement rowsOf(file.handle(), QStringLiteral("select ingr, kolvo, izm from sostav where "
                                                   "recept = :r order by sostav"));

    UnitWeights weights(live, file);
    Nutrients nutrients(live, file);
    // The servings travel with their recipe; a file of an earlier version
    // has none. A new recipe's key may be one a deleted recipe left servings
    // under: they go first.
    std::unique_ptr<Statement> servingsOf, clearServings, giveServings;
    // Clearing needs only the live table, so it is set up even when the file has no servings;
    // reading and giving them needs the table on both sides.
    if (hasTable(live, QStringLiteral("porcii"))) {
        clearServings = std::make_unique<Statement>(
            live.handle(), QStringLiteral("delete from porcii where recept = :r"));
        if (hasTable(file, QStringLiteral("porcii"))) {
            servingsOf = std::make_unique<Statement>(
                file.handle(),
                QStringLiteral("select kolvo from porcii where recept = :r and kolvo > 0"));
            giveServings = std::make_unique<Statement>(
                live.handle(),
                QStringLiteral("insert into porcii (recept, kolvo) values (:r, :n)"));
        }
    }
    // The callbacks read this row by position: 0 key, 1 name, 2 cuisine, 3 dish, 4 `ocenka`, 5
    // `opis`, 6 picture. A column added in the middle shifts all of them. `data` is not read,
    // because an imported recipe gets the date of the import.
    Statement walk(file.handle(),
                   QStringLiteral("select recept, naz, strana, tipbluda, ocenka, opis, pic from "
                                  "recept order by rowid"));

    // All limits come from the live tables, since those have to accept the values; what the file's
    // own columns allow does not matter.
    const FieldLimits recipeLimits(live, QStringLiteral("recept"));
    const FieldLimits cuisineLimits(live, QStringLiteral("str"));
    const FieldLimits dishLimits(live, QStringLiteral("tipbluda"));
    const FieldLimits unitLimits(live, QStringLiteral("izm"));
    const FieldLimits kindLimits(live, QStringLiteral("tipingr"));
    const FieldLimits ingredientLimits(live, QStringLiteral("ingr"));
    // Asks for the length alone, so an oversized picture is refused without being loaded.
    Statement pictureSize(file.handle(),
                          QStringLiteral("select length(pic) from ingr where ingr = :k"));
    // A missing name becomes an invalid QVariant, which checkText() lets pass.
    auto optionalText = [](const std::optional<QString> &t) {
        return t ? QVariant(*t) : QVariant();
    };
    // Everything the recipe carries, checked before anything of it is
    // written, so that a refused recipe leaves no cuisine or ingredient behind.
    auto checkRecipe = [&] {
        cuisineLimits.checkText(QStringLiteral("tipkuhni"),
                                optionalText(nameOf(fileCuisines, walk.column(2))));
        dishLimits.checkText(QStringLiteral("naz"),
                             optionalText(nameOf(fileDishes, walk.column(3))));
        rowsOf.reset();
        rowsOf.bind({{QStringLiteral("r"), walk.column(0)}});
        while (rowsOf.step()) {
            unitLimits.checkText(QStringLiteral("naz"),
                                 optionalText(nameOf(fileUnits, rowsOf.column(2))));
            const QVariant fileKey = rowsOf.column(0);
            const FileIngredient *fi = entryOf(fileIngredients, fileKey);
            // A composition row whose ingredient the file does not have is no reason to refuse the
            // recipe; it is written later with an empty ingredient.
            if (!fi)
                continue;
            ingredientLimits.checkText(QStringLiteral("naz"), fi->name);
            kindLimits.checkText(QStringLiteral("Naz"), optionalText(nameOf(fileKinds, fi->kind)));
            // Checked whether or not the live database already has the ingredient. A null picture
            // has a null length, which reads as 0 and passes.
            pictureSize.reset();
            pictureSize.bind({{QStringLiteral("k"), fileKey}});
            if (pictureSize.step() && pictureSize.column(0).toLongLong() > pictureLimit)
                throw RecordRefused{QStringLiteral("картинка ингредиента «%1» больше %2 байт")
                                        .arg(shownName(fi->name),
                                             QLocale(QLocale::Russian).toString(pictureLimit))};
        }
    };

    r.total = file.scalar(QStringLiteral("select count(*) from recept")).toInt();
    tell(o.progress, 0, r.total);
    // Declared after the reads and the prepared statements, so the transaction opens only when the
    // walk is about to start.
    ImportRun run(live, rq, o, r);
    Counters &counters = run.counters;
    const QString &current = run.current;
    run.run(QStringLiteral("Загрузка остановлена на рецепте «%1»: %2"), [&] {
        run.walk(
            walk, 1, recipeLimits, recipes, QStringLiteral("Загрузка рецептов..."),
            [&](const QVariant &name) {
                // Has to stay ahead of the first carry(). A savepoint takes back rows, but not the
                // entries in the NameIndex objects, the weights or livePicture; a refusal after a
                // write would leave them pointing at keys that no longer exist, and the walk goes
                // on after a refusal.
                checkRecipe();
                counters.grow(0);
                // The 40 is the length the new name is fitted to, suffix included. Without
                // renaming the name goes in as it is.
                const QString naz = rq.rename ? renamed(current, 40) : current;
                // The file's key is turned into a name and the name into a live key. A cuisine
                // that has to be created is counted in the same step, so reused ones do not appear
                // in the numbers.
                const QVariant strana =
                    carry(cuisines, nameOf(fileCuisines, walk.column(2)), [&](const QString &n) {
                        const qint64 k = insert(live, addCuisine, {{"n", n}});
                        counters.grow(1);
                        return k;
                    });
                const QVariant tipbluda =
                    carry(dishes, nameOf(fileDishes, walk.column(3)), [&](const QString &n) {
                        const qint64 k = insert(live, addDish, {{"n", n}});
                        counters.grow(2);
                        return k;
                    });
                // Inserted after its references, whose keys it needs, and before its composition
                // rows, which need its key. A recipe without a name stays nameless; when renaming
                // is on it gets the bare suffix as its name.
                const qint64 recipe =
                    insert(live, addRecipe,
                           {{"naz", name.isNull() && !rq.rename ? QVariant() : QVariant(naz)},
                            {"strana", strana},
                            {"tipbluda", tipbluda},
                            {"ocenka", walk.column(4)},
                            {"data", rq.today},
                            {"opis", walk.column(5)},
                            {"pic", nullIfEmpty(walk.column(6))}});
                // The name as written is indexed, so with renaming off a second recipe of that
                // name in the same file is skipped.
                if (!name.isNull())
                    recipes.add(naz, recipe);
                // Runs for each new recipe, even if the file has no servings to give.
                if (clearServings)
                    insert(live, *clearServings, {{"r", recipe}});
                if (servingsOf) {
                    servingsOf->reset();
                    servingsOf->bind({{QStringLiteral("r"), walk.column(0)}});
                    if (servingsOf->step())
                        insert(live, *giveServings, {{"r", recipe}, {"n", servingsOf->column(0)}});
                }

                rowsOf.reset();
                rowsOf.bind({{QStringLiteral("r"), walk.column(0)}});
                while (rowsOf.step()) {
                    tell(o.idle);
                    const QVariant unit =
                        carry(units, nameOf(fileUnits, rowsOf.column(2)), [&](const QString &n) {
                            const qint64 k = insert(live, addUnit, {{"n", n}});
                            counters.grow(3);
                            return k;
                        });
                    // Stays null when the file's reference is empty or dangling.
                    QVariant ingredient;
                    const QVariant fileKey = rowsOf.column(0);
                    if (const FileIngredient *fi = entryOf(fileIngredients, fileKey)) {
                        tell(o.partName, fi->name);
                        tell(o.idle);
                        // A known ingredient keeps its own kind and price; the import only fills
                        // gaps, namely nutrients and a picture that the live database lacks.
                        if (const std::optional<qint64> k = ingredients.find(fi->name)) {
                            ingredient = *k;
                            nutrients.carry(fileKey, *k, false);
                            if (!livePicture.value(*k)) {
                                const QVariant pic = pictureOf(fileKey.toLongLong());
                                if (!pic.isNull() && !pic.toByteArray().isEmpty()) {
                                    insert(live, givePicture, {{"pic", pic}, {"k", *k}});
                                    // Noted so that the next row with this ingredient neither
                                    // loads nor writes the picture again.
                                    livePicture.insert(*k, true);
                                }
                            }
                        } else {
                            // Index 4 is the ingredients' counter, 5 that of their kinds. The kind
                            // is resolved only here, so kinds used solely by known ingredients are
                            // not added.
                            counters.grow(4);
                            const QVariant kind =
                                carry(kinds, nameOf(fileKinds, fi->kind), [&](const QString &n) {
                                    const qint64 k = insert(live, addKind, {{"n", n}});
                                    counters.grow(5);
                                    return k;
                                });
                            const QVariant pic = pictureOf(fileKey.toLongLong());
                            const qint64 added = insert(live, addIngredient,
                                                        {{"n", fi->name},
                                                         {"tip", kind},
                                                         {"cena", fi->price},
                                                         {"pic", nullIfEmpty(pic)}});
                            // Indexed after the insert, so that further rows and recipes take the
                            // branch for known ingredients. The `true` on the next call makes it
                            // delete nutrients left under a reused key.
                            ingredients.add(fi->name, added);
                            nutrients.carry(fileKey, added, true);
                            livePicture.insert(added,
                                               !pic.isNull() && !pic.toByteArray().isEmpty());
                            ingredient = added;
                        }
                    }
                    // Written even if the unit or the ingredient came out null, so the recipe
                    // keeps as many rows, with their amounts, as it has in the file.
                    insert(live, addRow,
                           {{"recept", recipe},
                            {"ingr", ingredient},
                            {"kolvo", rowsOf.column(1)},
                            {"izm", unit}});
                    // Comes last because it needs both pairs of keys, the file's and the live ones
                    // found above.
                    weights.carry(rowsOf.column(2), fileKey, unit, ingredient);
                }
            });
    });
}

// --- aquarium --------------------------------------------------------------

void importAquarium(Connection &live, Connection &file, const ImportRequest &rq, const Observer &o,
                    ImportResult &r)
{
    const QHash<qint64, QString> fileFamilies =
        namesOf(file, QStringLiteral("select semm, sem from sem"));
    const QHash<qint64, QString> fileFoods =
        namesOf(file, QStringLiteral("select pit, pitanie from pitanie"));

    NameIndex diseases, plants, fish, families, foods;
    // The keys of diseases, plants and fish are not used again; for these three the index only
    // answers whether a name is taken.
    diseases.load(live, QStringLiteral("select rowid, Naz from bol order by rowid"));
    // Plants without a `data` value are left out here, in the count and in the walk alike. The
    // three conditions have to agree: a different one in the count would keep the progress from
    // ending at the total.
    plants.load(live,
                QStringLiteral("select rast, Naz from rast where data is not null order by rowid"));
    fish.load(live, QStringLiteral("select aa, Naz from a order by rowid"));
    // Families of both kinds match: a fish may join a family of plants.
    families.load(live, QStringLiteral("select semm, sem from sem order by rowid"));
    foods.load(live, QStringLiteral("select pit, pitanie from pitanie order by rowid"));

    Statement addDisease(live.handle(),
                         QStringLiteral("insert into bol (Naz, data, www, memo, blop) values "
                                        "(:Naz, :data, :www, :memo, :blop)"));
    Statement addPlant(live.handle(),
                       QStringLiteral("insert into rast (Naz, GHSodm, GHSod, PHSodm, PHSod, Tsodm, "
                                      "Tsod, Rus, data, www, wwwpic, sem, memo, pic) values (:Naz, "
                                      ":GHSodm, :GHSod, :PHSodm, :PHSod, :Tsodm, :Tsod, :Rus, "
                                      ":data, :www, :wwwpic, :sem, :memo, :pic)"));
    Statement addFish(
        live.handle(),
        QStringLiteral("insert into a (Naz, GHSodm, GHSod, PHSodm, PHSod, Tsodm, Tsod, Razmer, "
                       "Let, Rus, Data, razmnog, hish, stay, sloy, www, KHSod, KHSodm, V, "
                       "WWWpic, sem, pit, memo, pic) values (:Naz, :GHSodm, :GHSod, :PHSodm, "
                       ":PHSod, :Tsodm, :Tsod, :Razmer, :Let, :Rus, :Data, :razmnog, :hish, "
                       ":stay, :sloy, :www, :KHSod, :KHSodm, :V, :WWWpic, :sem, :pit, :memo, "
                       ":pic)"));
    Statement addFamily(live.handle(),
                        QStringLiteral("insert into sem (sem, tip) values (:n, :tip)"));
    Statement addFood(live.handle(), QStringLiteral("insert into pitanie (pitanie) values (:n)"));

    const int diseaseCount = file.scalar(QStringLiteral("select count(*) from bol")).toInt();
    const int plantCount =
        file.scalar(QStringLiteral("select count(*) from rast where data is not null")).toInt();
    const int fishCount = file.scalar(QStringLiteral("select count(*) from a")).toInt();
    r.total = diseaseCount + plantCount + fishCount;
    tell(o.progress, 0, r.total);
    // One run serves all three walks, so diseases, plants and fish share a transaction, a set of
    // counters and one progress that goes up to the sum of the three counts.
    ImportRun run(live, rq, o, r);
    Counters &counters = run.counters;
    const QString &current = run.current;

    // Copies the named columns of the file's row into `values`.
    auto take = [](const Statement &st, const QStringList &columns, QVariantMap &values) {
        // Goes by position: the list must name the leading columns of the select in the same
        // order. Columns after those, such as `sem` and `pit`, are not copied and are left to the
        // `fill` callback.
        for (int i = 0; i < columns.size(); ++i)
            values.insert(columns[i], st.column(i));
    };
    // `tip` is written only when the family is new: 2 when a plant brings it, 1 when a fish does.
    // A family found by name keeps the value it has.
    auto family = [&](const QVariant &fileKey, int tip) {
        return carry(families, nameOf(fileFamilies, fileKey), [&](const QString &n) {
            const qint64 k = insert(live, addFamily, {{"n", n}, {"tip", tip}});
            counters.grow(2);
            return k;
        });
    };
    // One kind of record: walk, look up by name, skip or add.
    const FieldLimits familyLimits(live, QStringLiteral("sem"));
    const FieldLimits foodLimits(live, QStringLiteral("pitanie"));
    // A family's and a food's names are checked before anything of the
    // record is written.
    auto checkFamily = [&](const QVariant &fileKey) {
        if (const std::optional<QString> n = nameOf(fileFamilies, fileKey))
            familyLimits.checkText(QStringLiteral("sem"), *n);
    };
    auto checkFood = [&](const QVariant &fileKey) {
        if (const std::optional<QString> n = nameOf(fileFoods, fileKey))
            foodLimits.checkText(QStringLiteral("pitanie"), *n);
    };
    // `sql` must select the name first, since column 0 is both the lookup name and the field that
    // gets the suffix. `limit` is the length for a renamed name and `counter` the counter of this
    // kind of record.
    auto walkTable = [&](const QString &stage, const QString &table, const QString &sql,
                         const QStringList &columns, NameIndex &index, int limit, int counter,
                         const std::function<void(const Statement &, QVariantMap &)> &fill,
                         Statement &add) {
        Statement st(file.handle(), sql);
        const FieldLimits limits(live, table);
        run.walk(st, 0, limits, index, stage, [&](const QVariant &name) {
            counters.grow(counter);
            QVariantMap values;
            take(st, columns, values);
            const QString naz = rq.rename ? renamed(current, limit) : current;
            // Overrides what take() copied for the name. A nameless record stays nameless, unless
            // renaming gives it the suffix alone.
            values.insert(columns[0], name.isNull() && !rq.rename ? QVariant() : QVariant(naz));
            // Called after take(), so its values replace copied ones, and before the insert, so a
            // record it refuses is never written.
            fill(st, values);
            const qint64 key = insert(live, add, values);
            if (!name.isNull())
                index.add(naz, key);
        });
    };

    run.run(QStringLiteral("Загрузка остановлена на записи «%1»: %2"), [&] {
        // Four columns and no references, so the callback has only the date to add.
        const QStringList diseaseColumns = {"Naz", "www", "memo", "blop"};
        walkTable(
            QStringLiteral("Загрузка болезней..."), QStringLiteral("bol"),
            QStringLiteral("select Naz, www, memo, blop from bol order by rowid"), diseaseColumns,
            diseases, 255, 0,
            [&](const Statement &, QVariantMap &v) { v.insert("data", rq.today); }, addDisease);
        // Twelve names for the select's columns 0 to 11; the family's key follows as column 12.
        // The names also serve as the parameter names of addPlant, so their spelling has to match
        // it, as with `wwwpic` here and `WWWpic` for the fish.
        const QStringList plantColumns = {"Naz",   "Rus",  "GHSodm", "GHSod", "PHSod",  "PHSodm",
                                          "Tsodm", "Tsod", "memo",   "pic",   "wwwpic", "www"};
        walkTable(
            QStringLiteral("Загрузка растений..."), QStringLiteral("rast"),
            QStringLiteral("select Naz, Rus, GHSodm, GHSod, PHSod, PHSodm, Tsodm, Tsod, "
                           "memo, pic, wwwpic, www, sem from rast where data is not null "
                           "order by rowid"),
            plantColumns, plants, 35, 1,
            [&](const Statement &st, QVariantMap &v) {
                // Checked before family() may create a row: the family index is not rolled back
                // with the record's savepoint.
                checkFamily(st.column(12));
                v.insert("data", rq.today);
                v.insert("sem", family(st.column(12), 2));
            },
            addPlant);
        // Twenty-one names for columns 0 to 20; the keys of the family and the food follow as 21
        // and 22.
        const QStringList fishColumns = {"Naz",    "Rus",    "GHSodm",  "GHSod", "PHSod",  "PHSodm",
                                         "Tsodm",  "Tsod",   "memo",    "pic",   "WWWpic", "www",
                                         "Razmer", "Let",    "razmnog", "hish",  "stay",   "sloy",
                                         "KHSod",  "KHSodm", "V"};
        walkTable(
            QStringLiteral("Загрузка рыб..."), QStringLiteral("a"),
            QStringLiteral("select Naz, Rus, GHSodm, GHSod, PHSod, PHSodm, Tsodm, Tsod, "
                           "memo, pic, WWWpic, www, Razmer, Let, razmnog, hish, stay, sloy, "
                           "KHSod, KHSodm, V, sem, pit from a order by rowid"),
            fishColumns, fish, 37, 3,
            [&](const Statement &st, QVariantMap &v) {
                // Both checks run before either reference is written, so a food name that is too
                // long does not leave a new family behind.
                checkFamily(st.column(21));
                checkFood(st.column(22));
                // Capitalised like the parameter in addFish; the statements for diseases and
                // plants use `data`.
                v.insert("Data", rq.today);
                v.insert("sem", family(st.column(21), 1));
                v.insert("pit",
                         carry(foods, nameOf(fileFoods, st.column(22)), [&](const QString &n) {
                             const qint64 k = insert(live, addFood, {{"n", n}});
                             counters.grow(4);
                             return k;
                         }));
            },
            addFish);
    });
}

// --- houseplants -----------------------------------------------------------

void importFlora(Connection &live, Connection &file, const ImportRequest &rq, const Observer &o,
                 ImportResult &r)
{
    // Families carry a description besides their name, so the plain key-to-name table of the other
    // imports is not enough.
    struct FileFamily
    {
        QString name;
        QVariant memo;
    };
    QHash<qint64, FileFamily> fileFamilies;
    {
        Statement st(file.handle(), QStringLiteral("select sem, naz, memo from sem"));
        while (st.step())
            if (!st.column(1).isNull())
                fileFamilies.insert(st.column(0).toLongLong(),
                                    {st.column(1).toString(), st.column(2)});
    }
    NameIndex species, families;
    // Species are matched by `rus` alone; the Latin name plays no part in the lookup.
    species.load(live, QStringLiteral("select flora, rus from flora order by rowid"));
    families.load(live, QStringLiteral("select sem, naz from sem order by rowid"));

    Statement addSpecies(
        live.handle(),
        QStringLiteral("insert into flora (rus, lat, data, sem, Temp, memo, memo2, Light, Poliv, "
                       "poch, H2O, peres, razmnog) values (:rus, :lat, :data, :sem, :Temp, "
                       ":memo, :memo2, :Light, :Poliv, :poch, :H2O, :peres, :razmnog)"));
    Statement addFamily(live.handle(),
                        QStringLiteral("insert into sem (naz, memo) values (:n, :memo)"));
    Statement addPhoto(live.handle(), QStringLiteral("insert into pic (flora, naz, memo, pic) "
                                                     "values (:flora, :naz, :memo, :pic)"));
    // Serves the check and the writing in turn, each time reset and bound to the species at hand.
    // The order by `kod` keeps the photos in the file's sequence.
    Statement photosOf(
        file.handle(),
        QStringLiteral("select naz, memo, pic from pic where flora = :f order by kod"));

    r.total = file.scalar(QStringLiteral("select count(*) from flora")).toInt();
    tell(o.progress, 0, r.total);
    ImportRun run(live, rq, o, r);
    Counters &counters = run.counters;
    const QString &current = run.current;
    // These eleven names stand for the walk's columns 0 to 10 and double as parameter names of
    // addSpecies. The keys of the family and of the species itself follow as columns 11 and 12.
    const QStringList columns = {"rus",   "lat",  "Temp", "memo",  "memo2",  "Light",
                                 "Poliv", "poch", "H2O",  "peres", "razmnog"};
    // New species receive their keys in this order, by temperature and then by Russian name, not
    // in the order of the file's rows.
    Statement walk(file.handle(),
                   QStringLiteral("select rus, lat, Temp, memo, memo2, Light, Poliv, poch, H2O, "
                                  "peres, razmnog, sem, flora from flora order by temp, rus"));
    const FieldLimits speciesLimits(live, QStringLiteral("flora"));
    const FieldLimits familyLimits(live, QStringLiteral("sem"));
    const FieldLimits photoLimits(live, QStringLiteral("pic"));
    // The family and the photos, checked before anything of the species is written.
    auto checkSpecies = [&] {
        // The description is checked too, although it is used only if the family has to be
        // created.
        if (const FileFamily *ff = entryOf(fileFamilies, walk.column(11))) {
            familyLimits.checkText(QStringLiteral("naz"), ff->name);
            familyLimits.checkText(QStringLiteral("memo"), ff->memo);
        }
        photosOf.reset();
        photosOf.bind({{QStringLiteral("f"), walk.column(12)}});
        while (photosOf.step())
            photoLimits.check(photosOf);
    };
    run.run(QStringLiteral("Загрузка остановлена на растении «%1»: %2"), [&] {
        run.walk(
            walk, 0, speciesLimits, species, QStringLiteral("Загрузка растений..."),
            [&](const QVariant &name) {
                // Ahead of the family's carry() for the same reason as in the other imports: the
                // indexes do not go back with the savepoint.
                checkSpecies();
                QVariantMap v;
                for (int i = 0; i < columns.size(); ++i)
                    v.insert(columns[i], walk.column(i));
                // The suffix goes on the Latin name; the Russian one
                // is the one matched.
                if (rq.rename)
                    v.insert("lat", renamed(walk.column(1).toString(), 50));
                v.insert("data", rq.today);
                QVariant sem;
                if (const FileFamily *ff = entryOf(fileFamilies, walk.column(11))) {
                    // A family the live database already has keeps its own description; the file's
                    // goes in only with a new family.
                    sem = carry(families, ff->name, [&](const QString &n) {
                        const qint64 k = insert(live, addFamily, {{"n", n}, {"memo", ff->memo}});
                        counters.grow(1);
                        return k;
                    });
                }
                v.insert("sem", sem);
                // The species goes in before its photos, because each photo row stores its key.
                const qint64 key = insert(live, addSpecies, v);
                if (!name.isNull())
                    species.add(current, key);
                photosOf.reset();
                photosOf.bind({{QStringLiteral("f"), walk.column(12)}});
                while (photosOf.step()) {
                    tell(o.idle);
                    insert(live, addPhoto,
                           {{"flora", key},
                            {"naz", photosOf.column(0)},
                            {"memo", photosOf.column(1)},
                            {"pic", photosOf.column(2)}});
                }
                // Counted at the end here, at the start in the other imports. It makes no
                // difference to the numbers, as walk() restores them when the record fails.
                counters.grow(0);
            });
    });
}

// Copies a file to `target` through a temporary name beside it: the target
// is either the whole new copy or what it was.
void copyReplacing(const QString &from, const QString &target)
{
    const QString part = DatabaseFile::partName(target);
    // QFile::copy does not overwrite, so a leftover under this name would make the copy fail.
    QFile::remove(part);
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!QFile::copy(from, part)) {
        QFile::remove(part);
        throw DbError(
            QStringLiteral("Не удалось скопировать %1 в %2.").arg(shown(from), shown(target)));
    }
    // QFile::copy takes over the source's permissions. A read-only source would otherwise give a
    // copy that cannot be opened for writing.
    QFile::setPermissions(part, QFile::permissions(part) | QFileDevice::WriteOwner);
    try {
        // The data is flushed before the rename, so the target's name never stands for a file that
        // is only partly on the disk.
        DatabaseFile::sync(part);
        DatabaseFile::replace(part, target);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
}

} // namespace

namespace {

// The file names of one database's exchange: the exchange file's extension,
// the working copy's extension and the copy an import reads from.
struct ExchangeNames
{
    // Both extensions are given without the dot, which the callers put in front; the import copy
    // is a relative path.
    const char *exchange;
    const char *working;
    const char *importCopy;
};

const ExchangeNames &exchangeNames(const Backup::Database &db)
{
    static const ExchangeNames kitchen{"ktb", "ktchb", "db/~temp.ktch"};
    static const ExchangeNames aquarium{"aqb", "aquab", "db/~temp_all.mdb"};
    static const ExchangeNames flora{"flb", "florab", "db/~temp_flora.mdb"};
    // Any layout other than the two named takes the flora names, just as the other switches in
    // this namespace treat it.
    switch (db.layout) {
    case Schema::Database::Kitchen:
        return kitchen;
    case Schema::Database::Aquarium:
        return aquarium;
    default:
        return flora;
    }
}

} // namespace

QString exchangeExtension(const Backup::Database &db)
{
    return QLatin1String(exchangeNames(db).exchange);
}

QString workingExtension(const Backup::Database &db)
{
    return QLatin1String(exchangeNames(db).working);
}

QString importCopy(const Backup::Database &db)
{
    return QLatin1String(exchangeNames(db).importCopy);
}

QString fileFilter(const Backup::Database &db)
{
    // For the kitchen this gives "База данных |*.ktb"; openFilter() appends " *.zip" so that
    // packed files are offered as well.
    return QStringLiteral("База данных |*.") + exchangeExtension(db);
}

QString openFilter(const Backup::Database &db)
{
    return fileFilter(db) + QStringLiteral(" *.zip");
}

QString saveFilter(const Backup::Database &db, bool packed)
{
    return packed ? QStringLiteral("База данных в архиве .zip |*.zip") : fileFilter(db);
}

std::array<QString, 6> counterCaptions(const Backup::Database &db)
{
    // The position in the array is the index passed to Counters::grow(), for example 4 for
    // ingredients in the kitchen and for foods in the aquarium. An empty caption marks a slot that
    // the layout does not use.
    switch (db.layout) {
    case Schema::Database::Kitchen:
        return {QStringLiteral("Рецептов - "),     QStringLiteral("Типов кухни - "),
                QStringLiteral("Типов блюд - "),   QStringLiteral("Измерений - "),
                QStringLiteral("Ингредиентов - "), QStringLiteral("Типов ингр. - ")};
    case Schema::Database::Aquarium:
        // Foods have a label of their own, so that the fish count stays.
        return {QStringLiteral("Болезней - "), QStringLiteral("Растений - "),
                QStringLiteral("Семейств - "), QStringLiteral("Рыбок - "),
                QStringLiteral("Питаний - "),  QString()};
    default:
        return {QStringLiteral("Растений - "),
                QStringLiteral("Семейств -"),
                QString(),
                QString(),
                QString(),
                QString()};
    }
}

bool ImportResult::anyAdded() const
{
    for (int c : counts)
        if (c > 0)
            return true;
    return false;
}

QString ImportResult::counterText(int index) const
{
    // With a count of 3 the first kitchen caption becomes "Рецептов - 3"; an unused slot gives an
    // empty text.
    const QString &caption = captions[size_t(index)];
    if (caption.isEmpty())
        return QString();
    return caption + QString::number(counts[size_t(index)]);
}

QString ImportResult::refusedText() const
{
    if (refused.isEmpty())
        return QString();
    // With seven refusals the text has seven lines: the total, the first five reasons and a last
    // line saying that two more follow.
    constexpr int shownLines = 5;
    QStringList lines{QStringLiteral("Не загружено записей: %1.").arg(refused.size())};
    lines += refused.mid(0, shownLines);
    if (refused.size() > shownLines)
        lines << QStringLiteral("… и ещё %1.").arg(refused.size() - shownLines);
    return lines.join(QLatin1Char('\n'));
}

// Works on copies throughout: the live file is read once, into the working copy, and all deletions
// happen there. Errors do not leave as DbError but are returned in `error`, with `ok` set only at
// the very end.
ExportResult exportPeriod(const ExportRequest &rq, const Observer &o)
{
    ExportResult result;
    if (!rq.database) {
        result.error = QStringLiteral("Не выбрана база данных.");
        return result;
    }
    const Backup::Database &db = *rq.database;
    const QString working = rq.target + QLatin1Char('.') + workingExtension(db);
    const QString exchange = rq.target + QLatin1Char('.') + exchangeExtension(db);
    const QString packed = rq.target + QStringLiteral(".zip");
    // The saved queries get the day before the period, not its first day: a period that starts on
    // the 10th is passed on as the 9th. The last day goes through unchanged.
    const QDate before = rq.from.addDays(-1);

    // The working copy and the saved query: an error leaves the copy for a look.
    try {
        DatabaseFile::writeCompact(rq.liveFile, working, rq.password);
        const char *companion = db.layout == Schema::Database::Kitchen    ? "save"
                                : db.layout == Schema::Database::Aquarium ? "Zagr"
                                                                          : "zagr";
        std::unique_ptr<Connection> copy =
            openDatabase(QString::fromLatin1(companion), working, rq.password);
        switch (db.layout) {
        case Schema::Database::Kitchen: {
            tell(o.stage, QStringLiteral("Выгрузка рецептов..."));
            // A chosen key is passed on increased by one, so 4 goes as 5, while no key stays null.
            auto key = [](const QVariant &k) {
                return k.isNull() || !k.isValid() ? QVariant() : QVariant(k.toLongLong() + 1);
            };
            const QVariantMap period = {{"datan", before}, {"datak", rq.to}};
            // Each combination of filters has a saved query of its own. The filtered ones name
            // their dates `datan` and `datak`, the plain `del` calls them `datn` and `datk`, so
            // the maps cannot be swapped.
            if (rq.byCuisine && rq.byDish) {
                QVariantMap p = period;
                p.insert("blud", key(rq.dishKey));
                p.insert("str", key(rq.cuisineKey));
                copy->runSavedQuery(QStringLiteral("deldatabludstr"), p);
            } else if (rq.byCuisine) {
                QVariantMap p = period;
                p.insert("str", key(rq.cuisineKey));
                copy->runSavedQuery(QStringLiteral("deldatastr"), p);
            } else if (rq.byDish) {
                QVariantMap p = period;
                p.insert("blud", key(rq.dishKey));
                copy->runSavedQuery(QStringLiteral("deldatablud"), p);
            } else {
                copy->runSavedQuery(QStringLiteral("del"), {{"datn", before}, {"datk", rq.to}});
            }

            // Only the ingredients that a remaining composition row uses.
            std::vector<qint64> keys;
            {
                // The keys are read in full before the loop, because the loop deletes from the
                // table they come from. It also gives the total for the progress.
                Statement st(copy->handle(),
                             QStringLiteral("select ingr from ingr order by rowid"));
                while (st.step())
                    keys.push_back(st.column(0).toLongLong());
            }
            const int total = int(keys.size());
            tell(o.progress, 0, total);
            tell(o.stage, QStringLiteral("Выгрузка ингредиентов..."));
            // One transaction around all the deletes; without it SQLite would commit, and wait for
            // the disk, once for each ingredient.
            Transaction tr(*copy);
            // One row is enough to prove that the ingredient is in use, hence the `limit 1`. By
            // now the recipes outside the request are gone, so this looks only at what remains.
            Statement used(copy->handle(),
                           QStringLiteral("select sostav from sostav where ingr = :k limit 1"));
            Statement drop(copy->handle(), QStringLiteral("delete from ingr where ingr = :k"));
            int done = 0;
            for (const qint64 k : keys) {
                used.reset();
                used.bind({{QStringLiteral("k"), k}});
                if (!used.step()) {
                    drop.reset();
                    drop.bind({{QStringLiteral("k"), k}});
                    while (drop.step()) {
                    }
                }
                ++done;
                tell(o.progress, done, total);
                tell(o.idle);
            }
            // The weights of the ingredients that went stay with the rest.
            if (hasTable(*copy, QStringLiteral("vesizm")))
                copy->exec(QStringLiteral("delete from vesizm where ingr is not null and ingr "
                                          "not in (select ingr from ingr)"));
            if (hasTable(*copy, QStringLiteral("bzhu")))
                copy->exec(
                    QStringLiteral("delete from bzhu where ingr not in (select ingr from ingr)"));
            // Servings are keyed by recipe rather than ingredient, so they are matched against the
            // recipes the saved query left.
            if (hasTable(*copy, QStringLiteral("porcii")))
                copy->exec(QStringLiteral(
                    "delete from porcii where recept not in (select recept from recept)"));
            tr.commit();
            break;
        }
        case Schema::Database::Aquarium: {
            tell(o.stage, QStringLiteral("Выгрузка Аква..."));
            const QVariantMap p = {{"datn", before}, {"datk", rq.to}};
            // The same dates go to a query for each of the three catalogue tables, as an aquarium
            // exchange carries fish, diseases and plants together.
            copy->runSavedQuery(QStringLiteral("dela"), p);
            copy->runSavedQuery(QStringLiteral("delbol"), p);
            copy->runSavedQuery(QStringLiteral("delrast"), p);
            // The upkeep and the water tests of the user's own tank are no
            // catalogue records: they go neither to another user nor,
            // through the update, to anybody.
            for (const char *own : {"obsluga", "zhurnal"})
                if (hasTable(*copy, QLatin1String(own)))
                    copy->exec(QStringLiteral("delete from %1").arg(QLatin1String(own)));
            break;
        }
        default:
            tell(o.stage, QStringLiteral("Выгрузка Флора..."));
            copy->runSavedQuery(QStringLiteral("delflora"), {{"datn", before}, {"datk", rq.to}});
            // The user's own plants and their care stay at home.
            for (const char *own : {"uhod", "moi"})
                if (hasTable(*copy, QLatin1String(own)))
                    copy->exec(QStringLiteral("delete from %1").arg(QLatin1String(own)));
            break;
        }
        tell(o.stage, QStringLiteral("Выгрузка завершена"));
        tell(o.progress, 0, 0);
        // Closed here because the compaction below opens the same file again.
        copy->close();
    } catch (const DbError &e) {
        result.error = e.message();
        return result;
    }

    // The compaction into the exchange file; the working copy goes either way.
    try {
        // Deleted rows only free their pages, which could still hold the old content; the
        // compaction writes just the remaining data, so the exchange file is smaller and carries
        // nothing that was cut out.
        DatabaseFile::copyCompact(working, exchange, rq.password);
    } catch (const DbError &e) {
        QFile::remove(working);
        result.error = e.message();
        return result;
    }
    QFile::remove(working);

    // Without the archiver the exchange file stays as it is; with it, the
    // archive is checked before it replaces an older one.
    QString packingFailure;
    // An empty text means that packing succeeded or was not attempted; only a non-empty one is a
    // failure.
    if (rq.runner && QFileInfo::exists(Backup::archiverFile(rq.archiverFolder)))
        packingFailure = Backup::packChecked(rq.archiverFolder, rq.runner, exchange, packed);
    // Looked up on the disk rather than assumed, since the exchange file may or may not be there
    // after packing.
    if (QFileInfo::exists(exchange))
        result.exchangeFile = exchange;
    if (!packingFailure.isEmpty()) {
        result.error = QStringLiteral("Файл обмена %1 не упакован в %2: %3. Он оставлен "
                                      "неупакованным, прежний архив не изменён.")
                           .arg(shown(exchange), shown(packed), packingFailure);
        return result;
    }
    result.ok = true;
    // An archive together with an exchange file means that this run did not pack: the archive may
    // be an older one of the same name, so it is not reported as the result.
    if (rq.runner && QFileInfo::exists(packed) && !QFileInfo::exists(exchange))
        result.packedFile = packed;
    return result;
}

namespace {

// The exchange file of the packed source, unpacked into `folder` (made
// here). Throws DbError naming the source and the reason.
QString unpackedExchange(const ImportRequest &rq, std::unique_ptr<TemporaryFolder> &folder)
{
    const QString extension = exchangeExtension(*rq.database);
    // The archive is inspected before the archiver is started, against a limit on the unpacked
    // size, so an unsuitable one is turned down with nothing written.
    const Backup::ArchiveContent content =
        Backup::inspectArchive(rq.source, Backup::unpackLimit(rq.liveFile, rq.unpackLimitMb));
    if (!content.error.isEmpty())
        throw DbError(QStringLiteral("Файл %1 не загружен: он не является файлом обмена, а как "
                                     "архив не подходит: %2")
                          .arg(shown(rq.source), content.error));
    // Builds the error without throwing it. Two places use it: the name listed in the archive and
    // the name of the file that really came out.
    auto notOurs = [&](const QString &inside) {
        return DbError(QStringLiteral("В архиве %1 нет файла обмена этой базы (*.%2): в нём %3.")
                           .arg(shown(rq.source), extension, inside));
    };
    if (!content.entry.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
        throw notOurs(content.entry);
    const QString archiver = Backup::archiverFile(rq.archiverFolder);
    if (!rq.runner || !QFileInfo::exists(archiver))
        throw DbError(
            QStringLiteral("Не найден rar.exe: архив %1 не распакован.").arg(shown(rq.source)));
    QDir().mkpath(QFileInfo(rq.copy).absolutePath());
    // `folder` belongs to the caller, because the returned path points into it and the file has to
    // exist until it has been copied. It is created from the import copy's path, hence beside it.
    folder = std::make_unique<TemporaryFolder>(rq.copy);
    if (!folder->isValid())
        throw DbError(QStringLiteral("Не удалось создать временную папку в %1.")
                          .arg(shown(QFileInfo(rq.copy).absolutePath())));
    rq.runner(archiver, Backup::unpackArguments(rq.source, folder->path()));
    // The one file the archiver wrote, under whatever name it gave it.
    const QDir unpacked(folder->path());
    // What the archiver returns is not consulted; the folder's content decides. Hidden and system
    // files are listed too, so an extra one cannot go unnoticed, and anything but exactly one file
    // is an error.
    const QStringList files =
        unpacked.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (files.size() != 1)
        throw DbError(QStringLiteral("Архив %1 не распаковался.").arg(shown(rq.source)));
    if (!files.first().endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
        throw notOurs(files.first());
    return unpacked.filePath(files.first());
}

} // namespace

// The steps build on each other: the source is copied, the copy is verified, and only then is the
// live database opened. A bad source therefore fails before the live file is touched.
ImportResult importFile(const ImportRequest &rq, const Observer &o)
{
    ImportResult result;
    if (!rq.database) {
        result.error = QStringLiteral("Не выбрана база данных.");
        return result;
    }
    const Backup::Database &db = *rq.database;
    // Set before the import starts, because counterText() builds the text of each counter from
    // these captions.
    result.captions = counterCaptions(db);
    try {
        // A missing file is said so, rather than an earlier import copy
        // being read again in its place.
        if (!QFileInfo(rq.source).isFile())
            throw DbError(QStringLiteral("Не найден файл обмена %1.").arg(shown(rq.source)));
        std::unique_ptr<TemporaryFolder> unpackFolder;
        const QString source =
            Backup::isDatabaseFile(rq.source) ? rq.source : unpackedExchange(rq, unpackFolder);
        // The import reads a copy of its own, so the user's file is neither opened as a database
        // nor kept in use.
        copyReplacing(source, rq.copy);
        // The unpacked file has been copied by now, so its folder need not last through the
        // import.
        unpackFolder.reset();
        try {
            DatabaseFile::verify(rq.copy, rq.password, db.layout);
        } catch (const DbError &e) {
            // verify() names the file it was given, which is the internal copy; the source the
            // user chose is put in front.
            throw DbError(
                QStringLiteral("Файл %1 не загружен: %2").arg(shown(rq.source), e.message()));
        }
        const char *companion = db.layout == Schema::Database::Kitchen    ? "save"
                                : db.layout == Schema::Database::Aquarium ? "Zagr"
                                                                          : "zagr";
        std::unique_ptr<Connection> file =
            openDatabase(QString::fromLatin1(companion), rq.copy, rq.password);
        // A second connection beside the one to the exchange file: rows are read from one and
        // written to the other, so the transaction concerns the live database only.
        std::unique_ptr<Connection> live =
            openDatabase(QStringLiteral("import"), rq.liveFile, rq.password);
        switch (db.layout) {
        case Schema::Database::Kitchen:
            importRecipes(*live, *file, rq, o, result);
            break;
        case Schema::Database::Aquarium:
            importAquarium(*live, *file, rq, o, result);
            break;
        default:
            importFlora(*live, *file, rq, o, result);
            break;
        }
    } catch (const DbError &e) {
        // An error during the walk does not mean that nothing went in. ImportRun::run() has
        // committed the whole records before it, and their counts are in the result, so `ok` can
        // be false while anyAdded() is true.
        result.error = e.message();
        return result;
    }
    tell(o.stage, QStringLiteral("Загрузка завершена"));
    result.ok = true;
    return result;
}

} // namespace Kovri::Exchange
