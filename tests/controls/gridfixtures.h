/*
 * Builds small aquarium and kitchen databases and opens the datasets that grids show on them.
 * FreshFiles writes a new file for each call and returns its path, which goes to Aquarium or
 * Kitchen to be opened. Those two set the SQL and the lookups first, then open the lookup datasets
 * ahead of the lists that refer to them. They also accept another file with its own password. The
 * remaining helpers read a value back over a separate connection and make pictures for tests.
 */
#pragma once

#include "data/connection.h"
#include "data/dataset.h"
#include "tests/data/fixtures.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

using namespace Kovri;

// The datasets of the grids' tests, opened on small database files as the
// data modules open them: lookups first, then the lists that use them.
namespace GridFixture {

// Fish with families and feeds; one fish has no family.
inline QString aquarium(const QString &path)
{
    // The null family of fish 4 tests a lookup that finds nothing. Family 4 has tip 2, so the sem
    // dataset of Aquarium, which asks for tip=1, shows three of the four.
    return Fixture::make(
        Schema::Database::Aquarium, path, Fixture::aquaPassword,
        {"insert into sem (sem, semm, tip) values ('Карповые', 1, 1), ('Цихлиды', 2, 1), "
         "('Харациновые', 3, 1), ('Рдестовые', 4, 2)",
         "insert into pitanie (pitanie, pit) values ('Живой', 1), ('Сухой', 2)",
         "insert into a (aa, Naz, Rus, sem, pit, GHSodm, GHSod, PHSodm, PHSod, Tsodm, Tsod, "
         "Razmer, razmnog) values "
         "(1, 'Danio rerio', 'Данио рерио', 1, 2, 5, 20, 6.5, 7.5, 18, 24, '5', 1), "
         "(2, 'Pterophyllum scalare', 'Скалярия', 2, 1, 5, 15, 6, 7.5, 24, 28, '15', 1), "
         "(3, 'Paracheirodon innesi', 'Неон голубой', 3, 2, 2, 10, 5, 7, 20, 26, '4', 1), "
         "(4, 'Ancistrus dolichopterus', 'Анциструс', null, 2, 6, 20, 6, 7.5, 22, 27, '12', 0)"});
}

// Fresh copies of the fixture files, each under a name of its own in a
// folder of the test's.
class FreshFiles
{
public:
    QString kitchen()
    {
        // The counter is shared with aquarium(), so a kitchen file followed by an aquarium file
        // gives k1.ktch and a2.mdb, and no name comes up twice.
        return Fixture::kitchen(m_dir.filePath(QStringLiteral("k%1.ktch").arg(++m_count)));
    }
    QString aquarium()
    {
        return GridFixture::aquarium(m_dir.filePath(QStringLiteral("a%1.mdb").arg(++m_count)));
    }

private:
    // Deletes the folder and its files when it is destroyed, so a FreshFiles object must outlive
    // the connections opened on its paths.
    QTemporaryDir m_dir;
    int m_count = 0;
};

struct Aquarium
{
    explicit Aquarium(const QString &path, const QString &password = Fixture::aquaPassword)
    {
        // The file name and password must be set before open, which uses them.
        connection.setFileName(path);
        connection.setPassword(password);
        connection.open();
        sem.setSql(QStringLiteral("select * from sem where tip=1 order by sem"));
        pitanie.setSql(QStringLiteral("select * from pitanie"));
        a.setSql(QStringLiteral("select * from a order by naz"));
        // The number in a's sem field is looked for in semm of the sem dataset, and the name in
        // that row's sem field becomes the value of semmm. Danio rerio has 1 and so shows
        // "Карповые".
        a.addLookup(QStringLiteral("semmm"), &sem, QStringLiteral("sem"), QStringLiteral("semm"),
                    QStringLiteral("sem"));
        a.addLookup(QStringLiteral("pitanie"), &pitanie, QStringLiteral("pit"),
                    QStringLiteral("pit"), QStringLiteral("pitanie"));
        sem.open();
        pitanie.open();
        a.open();
    }
    // Declared first and so destroyed last: the datasets below keep a pointer to it.
    Connection connection{QStringLiteral("all")};
    Dataset sem{QStringLiteral("sem"), &connection};
    Dataset pitanie{QStringLiteral("pitanie"), &connection};
    Dataset a{QStringLiteral("a"), &connection};
};

struct Kitchen
{
    explicit Kitchen(const QString &path, const QString &password = Fixture::kitchenPassword)
    {
        connection.setFileName(path);
        connection.setPassword(password);
        connection.open();
        str.setSql(QStringLiteral("select * from str"));
        tipbluda.setSql(QStringLiteral("select * from tipbluda"));
        tipingr.setSql(QStringLiteral("select * from tipingr"));
        ingr.setSql(QStringLiteral("select * from ingr order by naz"));
        ingr.addLookup(QStringLiteral("tiping"), &tipingr, QStringLiteral("tip"),
                       QStringLiteral("tip"), QStringLiteral("Naz"));
        recept.setSql(QStringLiteral("select * from recept"));
        // The cuisine key in strana is looked up in str and shown as its tipkuhni name, under the
        // new field name "str".
        recept.addLookup(QStringLiteral("str"), &str, QStringLiteral("strana"),
                         QStringLiteral("str"), QStringLiteral("tipkuhni"));
        recept.addLookup(QStringLiteral("tipbl"), &tipbluda, QStringLiteral("tipbluda"),
                         QStringLiteral("tipbluda"), QStringLiteral("naz"));
        // The order counts: ingr needs tipingr, and recept needs str and tipbluda, to be open
        // already.
        for (Dataset *d : {&str, &tipbluda, &tipingr, &ingr, &recept})
            d->open();
    }
    Connection connection{QStringLiteral("kitchen")};
    Dataset str{QStringLiteral("tipkuh"), &connection};
    Dataset tipbluda{QStringLiteral("tipblud"), &connection};
    Dataset tipingr{QStringLiteral("tipingr"), &connection};
    Dataset ingr{QStringLiteral("ingr"), &connection};
    Dataset recept{QStringLiteral("recept"), &connection};
};

// A second look at the file, past the datasets' kept rows.
inline QVariant scalar(const QString &path, const QString &password, const QString &sql)
{
    // The connection has a name of its own, "check", apart from the "all" and "kitchen" that the
    // fixtures hold open.
    return Fixture::open(path, password, QStringLiteral("check"))->scalar(sql);
}

inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named outright because a buffer has no file suffix to take it from. An image
    // that cannot be written leaves the result empty.
    image.save(&buffer, format);
    return bytes;
}

inline QImage filled(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled. RGB32 has no transparency, so the
    // alpha of the colour is lost.
    image.fill(colour);
    return image;
}

} // namespace GridFixture
