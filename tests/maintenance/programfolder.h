/*
 * Builds a throwaway folder laid out for kovri-db, runs the tool as a separate process and shows
 * what it left on disk. The constructor writes the settings and both databases, so a test starts
 * from a filled folder. A test makes its arguments with withFolder(), hands them to run(), then
 * looks at copies() or compares two snapshot() results. Everything lives in one temporary
 * directory that is removed with the object.
 */
#pragma once

#include "data/connection.h"
#include "maintenance/databasefile.h"
#include "tests/data/fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

// A program folder for kovri-db: ktch.ini with the backup folder, the
// archiver folder and the passwords, and the live recipes and aquarium
// databases.
class ToolFolder
{
public:
    explicit ToolFolder(bool pack = false, const QString &archiverFolder = QString())
    {
        // Creates db on the way to db/copy; the live databases below are written there.
        QDir().mkpath(path() + QStringLiteral("db/copy"));
        QFile ini(path() + QStringLiteral("ktch.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[first]\r\nrar=" + QFile::encodeName(archiverFolder) + "\r\n[copy]\r\ncopydir=" +
                  QFile::encodeName(backupFolder()) + "\r\npack=" + (pack ? "1" : "0") +
                  "\r\n[base]\r\nkitchen=" + Fixture::kitchenPassword.toLatin1() +
                  "\r\nall=" + Fixture::aquaPassword.toLatin1() + "\r\n");
        ini.close();
        Fixture::kitchen(live(QStringLiteral("kitchen.ktch")));
        Fixture::make(Kovri::Schema::Database::Aquarium, live(QStringLiteral("all.mdb")),
                      Fixture::aquaPassword);
    }
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString backupFolder() const { return path() + QStringLiteral("db/copy"); }
    QString live(const QString &name) const { return path() + QStringLiteral("db/") + name; }
    QString copy(const QString &name) const { return backupFolder() + QLatin1Char('/') + name; }
    QStringList copies() const
    {
        return QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Every file under the folder with a hash of its content: what a run wrote.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(m_dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile f(file);
            QByteArray hash;
            if (QFileInfo(file).isFile() && f.open(QIODevice::ReadOnly))
                hash = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
            // Folders and files that cannot be opened get an empty hash, so a new empty folder
            // still shows up as an extra key.
            files.insert(file, hash);
        }
        return files;
    }

    // Runs kovri-db on this folder; returns its exit code (-1 when it crashed).
    int run(const QStringList &arguments, QString *out = nullptr, QString *err = nullptr) const
    {
        QProcess p;
        // The arguments go to the tool as given: this folder reaches it only when the caller has
        // put it there, as withFolder() does.
        p.start(QStringLiteral(KOVRI_DB), arguments);
        p.waitForFinished(60000);
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput());
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // The folder option goes in front: {"x"} becomes --folder, the folder's path, x.
    QStringList withFolder(const QStringList &arguments) const
    {
        return QStringList{QStringLiteral("--folder"), m_dir.path()} + arguments;
    }

private:
    QTemporaryDir m_dir;
};
