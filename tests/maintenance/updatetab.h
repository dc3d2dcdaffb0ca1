#pragma once

// The tab "Инет" in the running program against the update server of the
// tests (updateserver.py beside this file, on 127.0.0.1): the server, a
// program folder that points at it, and the steps a user takes on the tab.

#include "tests/maintenance/settingstabs.h"
#include "tests/support/localserver.h"

#include "maintenance/updatepages.h"

#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStringEncoder>

namespace UpdateTab {

using namespace AppFixture;
using namespace SettingsTabs;

inline bool enabled(const char *name)
{
    return control<QPushButton>(name)->isEnabled();
}

inline QStringList offerTexts()
{
    QStringList out;
    QListWidget *list = control<QListWidget>("ListBox2");
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

inline QStringList offerTips()
{
    QStringList out;
    QListWidget *list = control<QListWidget>("ListBox2");
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->toolTip();
    return out;
}

// The buttons of the tab once a list fetch is over, however it ended.
inline void checkFetchOver()
{
    QVERIFY(enabled("Button11"));
    QVERIFY(enabled("Button14"));
    QVERIFY(!enabled("Button15"));
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

inline QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator rnd(size); // a fixed random state per size
    for (char &c : bytes)
        c = char(rnd.bounded(256));
    return bytes;
}

inline const QString header = QStringLiteral("Список файлов для загрузки");

// The update server of the tests, serving a folder of its own.
class UpdateServer : public LocalServer
{
public:
    UpdateServer()
    {
        QDir(root()).mkpath(QStringLiteral("www/files"));
        start(QStringLiteral(KOVRI_PYTHON3), QStringLiteral(KOVRI_UPDATE_SERVER));
    }
    // A file the server serves, under www.
    void put(const QString &relative, const QByteArray &bytes)
    {
        LocalServer::put(QStringLiteral("www/") + relative, bytes);
    }
    // The bootstrap file naming this server, and the update list: the header
    // and `lines`, in Windows-1251 with CR LF.
    void putList(const QStringList &lines)
    {
        put(QStringLiteral("ktch.ini"), url().toLatin1() + "\r\n");
        QStringEncoder encode("windows-1251");
        QString text = header + QStringLiteral("\r\n");
        for (const QString &l : lines)
            text += l + QStringLiteral("\r\n");
        put(QStringLiteral("files/up.cfg"), encode(text));
    }
    void control(const QByteArray &json) const
    {
        LocalServer::put(QStringLiteral("control.json"), json);
    }
    // Every request so far: path, Range, User-Agent, Accept.
    QList<QStringList> requests() const
    {
        QList<QStringList> out;
        QFile f(root() + QStringLiteral("requests.log"));
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray &line : f.readAll().split('\n'))
                if (!line.isEmpty())
                    out << QString::fromUtf8(line).split(QLatin1Char('\t'));
        return out;
    }
    QStringList paths() const
    {
        QStringList out;
        for (const QStringList &r : requests())
            out << r.value(0);
        return out;
    }
    QStringList ranges(const QString &path) const
    {
        QStringList out;
        for (const QStringList &r : requests())
            if (r.value(0) == path)
                out << r.value(1);
        return out;
    }
};

// A program folder pointing at a server of its own, and the program run on
// it; setUp and tearDown go in a test's init and cleanup.
class TabFixture
{
protected:
    void setUp()
    {
        m_folder = new ProgramFolder;
        m_folder->makeDatabases(Kitchen | Aqua | Flora | Dates);
        m_server = new UpdateServer;
    }
    void tearDown()
    {
        delete m_program;
        m_program = nullptr;
        delete m_server;
        m_server = nullptr;
        delete m_folder;
        m_folder = nullptr;
    }

    ProgramFolder *m_folder = nullptr;
    UpdateServer *m_server = nullptr;
    Program *m_program = nullptr;

    QString down(const QString &name = QString()) const
    {
        return m_folder->file(QStringLiteral("db/down/") + name);
    }
    // The files of db/down other than the done list.
    QStringList downloaded() const
    {
        QStringList files = QDir(down()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        files.removeAll(QStringLiteral("list.ini"));
        return files;
    }
    // Every file under the program folder, with its size.
    QMap<QString, qint64> everyFile() const
    {
        QMap<QString, qint64> out;
        QDirIterator it(m_folder->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            out.insert(it.filePath(), it.fileInfo().size());
        }
        return out;
    }

    void start(const QByteArray &doneList = QByteArray(), bool withArchiver = true,
               QMap<QString, QString> keys = {})
    {
        QVERIFY(m_server->running());
        keys.insert("inet/bootup", m_server->url(QStringLiteral("ktch.ini")));
        keys.insert("inet/serverup", m_server->url());
        m_folder->writeSettings(keys);
        QDir(m_folder->path()).mkpath(QStringLiteral("db/down"));
        QDir(m_folder->path()).mkpath(QStringLiteral("rar"));
        if (withArchiver)
            QVERIFY(
                QFile::copy(QStringLiteral(KOVRI_RAR), m_folder->file(QStringLiteral("rar/rar"))));
        m_folder->writeFile(QStringLiteral("db/down/list.ini"), doneList);
        m_program = new Program;
        QVERIFY(m_program->start(m_folder->path()));
        settings()->setStartTab(14);
        settings()->show();
        QVERIFY(QTest::qWaitForWindowExposed(settings()));
        m_program->messages.clear();
    }

    // Packs exchange files made by `make` (given the path without extension)
    // into www/files/<name> with the project's archiver.
    QByteArray packArchive(const QString &name, const QStringList &exchangeFiles)
    {
        const QString archive = m_server->root() + QStringLiteral("www/files/") + name;
        for (const QString &file : exchangeFiles) {
            QProcess rar;
            rar.start(QStringLiteral(KOVRI_RAR),
                      {QStringLiteral("a"), QStringLiteral("-m5"), QStringLiteral("-df"),
                       QStringLiteral("-ep"), archive, file});
            rar.waitForFinished(30000);
            if (rar.exitCode() != 0)
                qWarning("the archiver failed on %s", qPrintable(file));
        }
        return readAll(archive);
    }

    void setLimits(qint64 listBytes, qint64 archiveBytes, int idleMs)
    {
        Kovri::UpdatePages::Limits limits;
        if (listBytes > 0)
            limits.list.maxBytes = listBytes;
        if (archiveBytes > 0)
            limits.archiveMaxBytes = archiveBytes;
        if (idleMs > 0)
            limits.idleTimeoutMs = idleMs;
        settings()->updatePages()->setLimits(limits);
    }

    void fetch()
    {
        press("Button11");
        QTRY_VERIFY_WITH_TIMEOUT(enabled("Button11") && labelText("Label45") != QString(), 10000);
    }

    void download()
    {
        press("Button13");
        QTRY_VERIFY_WITH_TIMEOUT(enabled("Button13") && !enabled("Button15"), 20000);
    }
};

} // namespace UpdateTab
