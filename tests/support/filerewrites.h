#pragma once

// Counts how often a file is replaced by a rename over it, as every safe
// rewrite does, from the moment the counter is made: the folder's own
// notifications, so nothing in the program under test has to tell.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

class FileRewrites
{
public:
    explicit FileRewrites(const QString &path)
        : m_name(QFile::encodeName(QFileInfo(path).fileName())),
          m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // The temporary file's leaving is watched too: the system merges
        // identical events not yet read, and two renames over the same name
        // in a row would count as one.
        if (m_fd >= 0)
            m_watch = ::inotify_add_watch(
                m_fd, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                IN_MOVED_FROM | IN_MOVED_TO);
    }
    ~FileRewrites()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileRewrites(const FileRewrites &) = delete;
    FileRewrites &operator=(const FileRewrites &) = delete;

    bool isValid() const { return m_fd >= 0 && m_watch >= 0; }

    // The renames over the file seen so far.
    int count()
    {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(buffer + at);
                if ((e->mask & IN_MOVED_TO) && e->len > 0 && QByteArray(e->name) == m_name)
                    ++m_count;
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return m_count;
    }

private:
    QByteArray m_name;
    int m_fd = -1;
    int m_watch = -1;
    int m_count = 0;
};
