#include "data/schema.h"

#include "data/connection.h"

#include <map>

#include <sqlite3.h>

namespace Kovri {

namespace {

// Column declarations in the file's own terms.
QString autoNumber(const QString &c)
{
    return QStringLiteral("\"%1\" INTEGER PRIMARY KEY").arg(c);
}
QString longInt(const QString &c)
{
    return QStringLiteral("\"%1\" INTEGER").arg(c);
}
QString shortInt(const QString &c)
{
    return QStringLiteral("\"%1\" SMALLINT").arg(c);
}
QString dbl(const QString &c)
{
    return QStringLiteral("\"%1\" DOUBLE").arg(c);
}
QString yesNo(const QString &c)
{
    return QStringLiteral("\"%1\" BOOLEAN").arg(c);
}
QString date(const QString &c)
{
    return QStringLiteral("\"%1\" DATE").arg(c);
}
QString memo(const QString &c)
{
    return QStringLiteral("\"%1\" TEXT COLLATE NOCASE").arg(c);
}
QString blob(const QString &c)
{
    return QStringLiteral("\"%1\" BLOB").arg(c);
}
QString text(const QString &c, int n)
{
    return QStringLiteral("\"%1\" TEXT(%2) COLLATE NOCASE CHECK (length(\"%1\") <= %2)")
        .arg(c)
        .arg(n);
}

QString table(const QString &name, const QStringList &columns)
{
    return QStringLiteral("create table \"%1\" (%2)").arg(name, columns.join(QStringLiteral(", ")));
}

// The columns a list's filter tests, in an index of their own: the filter
// reads it instead of the rows with their long texts. Texts go in with the
// BINARY collation, so that the index's order does not depend on which
// NOCASE collation wrote it; no reading in NOCASE order can use it.
QString filterIndex(const QString &table, const QStringList &columns)
{
    QStringList cols;
    for (const QString &c : columns)
        cols << QStringLiteral("\"%1\" COLLATE BINARY").arg(c);
    return QStringLiteral("create index \"%1_filter\" on \"%1\" (%2)")
        .arg(table, cols.join(QStringLiteral(", ")));
}

QString savedQuery(const QString &name, const QString &sql)
{
    QString s = sql;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral("insert into savedqueries (name, sql) values ('%1', '%2')").arg(name, s);
}

const QString savedQueriesTable =
    QStringLiteral("create table savedqueries (name TEXT PRIMARY KEY COLLATE NOCASE, sql TEXT)");

// A change stamp inside the period: after the day before its first day and
// up to its last day. A record without a stamp lies in no period.
QString inPeriod(const QString &column, const QString &from, const QString &to)
{
    return QStringLiteral("coalesce(\"%1\" > :%2 and \"%1\" <= :%3, 0)").arg(column, from, to);
}

// Column order: the short columns first, then long texts, then pictures, so
// that reading the short ones of a row never walks a picture's overflow pages.
// Files written in the older order read the same: every reading goes by name.

// The units whose weight does not depend on the ingredient, by the names
// kitchens write them with, and their grams per unit: millilitres and litres
// by water. A file that gets the table of weights starts with these; the
// weights that depend on the ingredient are the user's to give.
QString fixedUnitWeights()
{
    return QStringLiteral(
        "insert into vesizm (izm, ingr, gramm) select izm, null, case "
        "when naz in ('г', 'г.', 'гр', 'гр.', 'грамм', 'граммов') then 1 "
        "when naz in ('кг', 'кг.', 'килограмм', 'килограммов') then 1000 "
        "when naz in ('мл', 'мл.', 'миллилитр', 'миллилитров') then 1 "
        "when naz in ('л', 'л.', 'литр', 'литров', 'литра') then 1000 end "
        "from izm where naz in ('г', 'г.', 'гр', 'гр.', 'грамм', 'граммов', 'кг', 'кг.', "
        "'килограмм', 'килограммов', 'мл', 'мл.', 'миллилитр', 'миллилитров', 'л', 'л.', "
        "'литр', 'литров', 'литра') order by izm");
}

// A table added to a layout later, with what makes it and what fills it
// when an older file gets it.
struct AddedTable
{
    QString name;
    QStringList create;
    QStringList fill;
};

// The aquarium's journal of water tests: when (local "YYYY-MM-DD HH:MM"),
// the readings (NULL for one not taken), the share of water changed in per
// cent and a note. It starts empty.
AddedTable aquariumJournal()
{
    return {QStringLiteral("zhurnal"),
            {table("zhurnal", {autoNumber("zhurnal"), text("vremya", 16), dbl("temp"), dbl("ph"),
                               dbl("gh"), dbl("kh"), dbl("nh4"), dbl("no2"), dbl("no3"), dbl("po4"),
                               dbl("fe"), dbl("podmena"), memo("prim")})},
            {}};
}

// The user's own houseplants (moi): the species and variety of the
// catalogue by key with a copy of their names, the user's name, room, photo
// and dates, and the days between waterings and feedings in spring–summer
// (l) and autumn–winter (z), NULL for none. Their care history (uhod): what
// was done (1 watering, 2 feeding) on which day. Both start empty.
QList<AddedTable> myPlants()
{
    return {{QStringLiteral("moi"),
             {table("moi", {autoNumber("moi"), longInt("flora"), text("vid", 50), longInt("pic"),
                            text("podvid", 50), text("naz", 50), text("komnata", 50),
                            date("kuplen"), date("dobavlen"), longInt("polivl"), longInt("polivz"),
                            longInt("podkl"), longInt("podkz"), memo("prim"), blob("foto")})},
             {}},
            {QStringLiteral("uhod"),
             {table("uhod", {autoNumber("uhod"), longInt("moi"), shortInt("rabota"), date("den")}),
              QStringLiteral("create index uhod_moi on uhod (moi, rabota, den)")},
             {}}};
}

// The tank's upkeep done (obsluga): what (1 water change, 2 filter
// cleaning) on which day, with a note. It starts empty.
AddedTable tankUpkeep()
{
    return {
        QStringLiteral("obsluga"),
        {table("obsluga", {autoNumber("obsluga"), shortInt("rabota"), date("den"), memo("prim")}),
         QStringLiteral("create index obsluga_rabota on obsluga (rabota, den)")},
        {}};
}

QList<AddedTable> added(Schema::Database db)
{
    if (db == Schema::Database::Aquarium)
        return {aquariumJournal(), tankUpkeep()};
    if (db == Schema::Database::Flora)
        return myPlants();
    if (db != Schema::Database::Kitchen)
        return {};
    // Grams in one unit of `izm`: for one ingredient, or (ingr NULL) for
    // every ingredient that has no weight of its own for that unit.
    // The servings a recipe makes (kolvo), one row a recipe; a recipe
    // without one has no number of servings.
    return {
        {QStringLiteral("vesizm"),
         {table("vesizm", {autoNumber("vesizm"), longInt("izm"), longInt("ingr"), dbl("gramm")}),
          QStringLiteral("create index vesizm_ingr on vesizm (ingr)")},
         {fixedUnitWeights()}},
        {QStringLiteral("porcii"),
         {table("porcii", {autoNumber("porcii"), longInt("recept"), longInt("kolvo")}),
          QStringLiteral("create unique index porcii_recept on porcii (recept)")},
         {}},
        // Grams of protein, fat and carbohydrates in 100 g of an ingredient,
        // beside its kilocalories in `ingr`; one row an ingredient, a value
        // NULL when not known.
        {QStringLiteral("bzhu"),
         {table("bzhu",
                {autoNumber("bzhu"), longInt("ingr"), dbl("belki"), dbl("zhiry"), dbl("ugl")}),
          QStringLiteral("create unique index bzhu_ingr on bzhu (ingr)")},
         {}}};
}

QStringList kitchen()
{
    // The cuisine and dish-type keys arrive increased by 1; a NULL key does
    // not narrow the period.
    const QString recipesLeft =
        QStringLiteral("delete from sostav where recept not in (select recept from recept)");
    const QString byStr = QStringLiteral("(:str is null or strana = :str - 1)");
    const QString byBlud = QStringLiteral("(:blud is null or tipbluda = :blud - 1)");
    return {
        table("recept",
              {autoNumber("recept"), text("naz", 40), longInt("strana"), longInt("tipbluda"),
               longInt("ocenka"), date("data"), memo("opis"), blob("pic")}),
        table("sostav", {autoNumber("sostav"), longInt("recept"), longInt("ingr"), dbl("kolvo"),
                         longInt("izm")}),
        QStringLiteral("create index sostav_recept on sostav (recept)"),
        filterIndex("recept", {"naz", "strana", "tipbluda"}),
        QStringLiteral("create index sostav_ingr on sostav (ingr)"),
        table("ingr",
              {autoNumber("ingr"), text("naz", 100), longInt("tip"), dbl("cena"), blob("pic")}),
        table("izm", {autoNumber("izm"), text("naz", 25)}),
        table("str", {autoNumber("str"), text("tipkuhni", 30)}),
        table("tipbluda", {autoNumber("tipbluda"), text("naz", 30)}),
        table("tipingr", {autoNumber("tip"), text("Naz", 35)}),
        savedQueriesTable,
        savedQuery("del", QStringLiteral("delete from recept where not %1; %2")
                              .arg(inPeriod("data", "datn", "datk"), recipesLeft)),
        savedQuery("deldatablud",
                   QStringLiteral("delete from recept where not (%1 and %2); %3")
                       .arg(inPeriod("data", "datan", "datak"), byBlud, recipesLeft)),
        savedQuery("deldatastr", QStringLiteral("delete from recept where not (%1 and %2); %3")
                                     .arg(inPeriod("data", "datan", "datak"), byStr, recipesLeft)),
        savedQuery("deldatabludstr",
                   QStringLiteral("delete from recept where not (%1 and %2 and %3); %4")
                       .arg(inPeriod("data", "datan", "datak"), byBlud, byStr, recipesLeft)),
    };
}

QStringList aquarium()
{
    return {
        table("a", {text("Naz", 37),     shortInt("GHSodm"), shortInt("GHSod"), dbl("PHSodm"),
                    dbl("PHSod"),        shortInt("Tsodm"),  shortInt("Tsod"),  text("Razmer", 7),
                    text("Let", 7),      text("Rus", 28),    autoNumber("aa"),  date("Data"),
                    yesNo("razmnog"),    yesNo("hish"),      yesNo("stay"),     text("sloy", 50),
                    text("www", 50),     longInt("KHSod"),   longInt("KHSodm"), longInt("V"),
                    text("WWWpic", 255), longInt("sem"),     longInt("pit"),    memo("memo"),
                    blob("pic")}),
        table("rast", {autoNumber("rast"), text("Naz", 35), shortInt("GHSodm"), shortInt("GHSod"),
                       dbl("PHSodm"), dbl("PHSod"), shortInt("Tsodm"), shortInt("Tsod"),
                       text("Rus", 35), date("data"), text("www", 50), text("wwwpic", 255),
                       longInt("sem"), memo("memo"), blob("pic")}),
        filterIndex("a",
                    {"Naz", "Rus", "sem", "Tsodm", "Tsod", "PHSodm", "PHSod", "GHSodm", "GHSod"}),
        filterIndex("rast",
                    {"Naz", "Rus", "sem", "Tsodm", "Tsod", "PHSodm", "PHSod", "GHSodm", "GHSod"}),
        table("sem", {text("sem", 15), autoNumber("semm"), shortInt("tip")}),
        table("pitanie", {text("pitanie", 15), autoNumber("pit")}),
        table("bol", {text("Naz", 255), date("data"), text("www", 50), memo("memo"), blob("blop")}),
        savedQueriesTable,
        savedQuery(
            "dela",
            QStringLiteral("delete from a where not %1").arg(inPeriod("Data", "datn", "datk"))),
        savedQuery(
            "delbol",
            QStringLiteral("delete from bol where not %1").arg(inPeriod("data", "datn", "datk"))),
        savedQuery(
            "delrast",
            QStringLiteral("delete from rast where not %1").arg(inPeriod("data", "datn", "datk"))),
    };
}

QStringList flora()
{
    return {
        table("flora", {autoNumber("flora"), text("rus", 50), text("lat", 50), date("data"),
                        longInt("sem"), memo("Temp"), memo("memo"), memo("memo2"), memo("Light"),
                        memo("Poliv"), memo("poch"), memo("H2O"), memo("peres"), memo("razmnog")}),
        table("sem", {text("naz", 50), autoNumber("sem"), memo("memo")}),
        table("pic",
              {longInt("flora"), text("naz", 50), autoNumber("kod"), memo("memo"), blob("pic")}),
        QStringLiteral("create index pic_flora on pic (flora)"),
        filterIndex("flora", {"lat", "rus", "sem"}),
        savedQueriesTable,
        savedQuery("delflora",
                   QStringLiteral("delete from flora where not %1; "
                                  "delete from pic where flora not in (select flora from flora)")
                       .arg(inPeriod("data", "datn", "datk"))),
    };
}

QStringList calendar()
{
    return {
        table("dates", {autoNumber(QStringLiteral("Код")), date("data"), text("opis", 255),
                        longInt("flag")}),
        table("sour",
              {autoNumber("Kod"), longInt("in"), longInt("flag"), text("prim", 255), blob("blop")}),
    };
}

} // namespace

QStringList Schema::statements(Database db)
{
    QStringList out;
    switch (db) {
    case Database::Kitchen:
        out = kitchen();
        break;
    case Database::Aquarium:
        out = aquarium();
        break;
    case Database::Flora:
        out = flora();
        break;
    case Database::Calendar:
        out = calendar();
        break;
    }
    for (const AddedTable &t : added(db))
        out << t.create;
    return out;
}

QStringList Schema::addedTables(Database db)
{
    QStringList out;
    for (const AddedTable &t : added(db))
        out << t.name;
    return out;
}

void Schema::completeLayout(Database db, Connection &connection)
{
    for (const AddedTable &t : added(db)) {
        const bool present =
            connection
                .scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table' "
                                       "and name = :name"),
                        {{QStringLiteral("name"), t.name}})
                .toInt() > 0;
        if (present)
            continue;
        if (connection.isReadOnly()) {
            // The connection's own temporary table: the file stays as it is.
            for (const QString &sql : t.create)
                if (sql.startsWith(QLatin1String("create table")))
                    connection.exec(QStringLiteral("create temp table") +
                                    sql.mid(int(qstrlen("create table"))));
            for (const QString &sql : t.fill)
                connection.exec(sql);
            continue;
        }
        Transaction transaction(connection);
        for (const QString &sql : t.create + t.fill)
            connection.exec(sql);
        transaction.commit();
    }
}

QStringList Schema::missingIndexes(Database db, Connection &connection)
{
    QStringList present;
    {
        Statement s(connection.handle(),
                    QStringLiteral("select name from sqlite_master where type = 'index'"));
        while (s.step())
            present << s.column(0).toString();
    }
    const QString head = QStringLiteral("create index ");
    QStringList out;
    for (const QString &sql : statements(db)) {
        if (!sql.startsWith(head))
            continue;
        QString name = sql.mid(head.size()).section(QLatin1Char(' '), 0, 0);
        name.remove(QLatin1Char('"'));
        if (!present.contains(name, Qt::CaseInsensitive))
            out << sql;
    }
    return out;
}

void Schema::completeIndexes(Database db, Connection &connection,
                             const std::function<void()> &before)
{
    if (connection.isReadOnly())
        return;
    const QStringList missing = missingIndexes(db, connection);
    if (missing.isEmpty())
        return;
    if (before)
        before();
    Transaction transaction(connection);
    for (const QString &sql : missing)
        connection.exec(sql);
    transaction.commit();
}

const Schema::Objects &Schema::objects(Database db)
{
    // A node-based map: what it returned stays valid when it grows.
    static std::map<int, Objects> known;
    const auto it = known.find(int(db));
    if (it != known.end())
        return it->second;
    Objects o;
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    SqliteHandle handle(raw);
    for (const QString &sql : statements(db))
        sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    QStringList tables;
    {
        Statement s(raw, QStringLiteral("select type, name from sqlite_master where name not "
                                        "like 'sqlite_%' order by rowid"));
        while (s.step()) {
            const QString type = s.column(0).toString();
            if (type == QLatin1String("table"))
                tables << s.column(1).toString();
            else if (type == QLatin1String("index"))
                o.indexes << s.column(1).toString();
        }
    }
    for (const QString &table : std::as_const(tables))
        o.tables.append({table, tableColumns(raw, table)});
    return known.emplace(int(db), std::move(o)).first->second;
}

void Schema::create(Database db, const QString &fileName, const QString &password,
                    const QByteArray &salt)
{
    Connection::createDatabase(fileName, password, statements(db), salt);
}

} // namespace Kovri
