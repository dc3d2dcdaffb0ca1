#include "demofolder.h"

#include "data/connection.h"
#include "data/inifile.h"
#include "data/schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringEncoder>

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Не удалось прочитать %1").arg(path));
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        throw DbError(QStringLiteral("Не удалось записать %1").arg(path));
}

QByteArray saltFor(const QString &name)
{
    return QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).left(16);
}

} // namespace

DemoFolder::DemoFolder(const QString &sourceDir, const QString &programDir)
    : m_source(sourceDir), m_program(programDir)
{
}

void DemoFolder::make()
{
    QDir().mkpath(m_program + QStringLiteral("/db"));
    QDir().mkpath(m_program + QStringLiteral("/pics"));
    writeSettings();
    makeDatabases();
}

void DemoFolder::writeSettings()
{
    QString text = QString::fromUtf8(readFile(m_source + QStringLiteral("/ktch.ini.in")));
    text.replace(QStringLiteral("@PROGRAM_DIR@"), QDir(m_program).absolutePath());
    text.replace(QStringLiteral("@MOSCOW_ZONE_INDEX@"), QStringLiteral("0"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QStringEncoder enc("windows-1251");
    writeFile(m_program + QStringLiteral("/ktch.ini"), enc.encode(text));
}

QString DemoFolder::passwordOf(const QString &key) const
{
    return IniFile(m_program + QStringLiteral("/ktch.ini")).readString(QStringLiteral("base"), key);
}

void DemoFolder::makeDatabases()
{
    struct Target
    {
        Schema::Database db;
        QString file;
        QString passwordKey;
    };
    const QList<Target> targets = {
        {Schema::Database::Kitchen, "db/kitchen.ktch", "kitchen"},
        {Schema::Database::Kitchen, "db/~temp.ktch", "kitchen"},
        {Schema::Database::Aquarium, "db/all.mdb", "all"},
        {Schema::Database::Aquarium, "db/~temp_all.mdb", "all"},
        {Schema::Database::Flora, "db/flora.mdb", "flora"},
        {Schema::Database::Flora, "db/~temp_flora.mdb", "flora"},
        {Schema::Database::Calendar, "db/date.mdb", QString()},
    };
    for (const Target &t : targets) {
        const QString path = m_program + QLatin1Char('/') + t.file;
        QFile::remove(path);
        const QString password = t.passwordKey.isEmpty() ? QString() : passwordOf(t.passwordKey);
        Schema::create(t.db, path, password, saltFor(t.file));
    }
}
