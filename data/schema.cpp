#include "data/schema.h"

#include "data/connection.h"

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
    switch (db) {
    case Database::Kitchen:
        return kitchen();
    case Database::Aquarium:
        return aquarium();
    case Database::Flora:
        return flora();
    case Database::Calendar:
        return calendar();
    }
    return {};
}

void Schema::create(Database db, const QString &fileName, const QString &password,
                    const QByteArray &salt)
{
    Connection::createDatabase(fileName, password, statements(db), salt);
}

} // namespace Kovri
