#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

namespace Kovri {

// One running copy of the program per program folder: both copies would
// hold the same databases and each would write ktch.ini back at its exit,
// the later one undoing what the earlier one applied. A second start hands
// over to the first (which comes to the front) and ends. Copies on two
// different program folders run side by side.
class RunningInstance : public QObject
{
    Q_OBJECT
public:
    explicit RunningInstance(const QString &programFolder, QObject *parent = nullptr);
    ~RunningInstance() override;

    // The local socket's name: the same folder (however written) and user
    // give the same name.
    static QString serverName(const QString &programFolder);

    // True when a copy of the program already runs on this folder; it has
    // been asked to come to the front.
    bool handOverToRunning();

    // Starts answering later starts; each one calls `raise`. A socket left
    // by a copy that was killed is replaced. False when listening failed
    // (the program then runs without the check).
    bool listen(std::function<void()> raise);
    // Takes no more hand-overs: later starts run as the only copy.
    void stopListening();

private:
    QString m_name;
    QLocalServer *m_server = nullptr;
    std::function<void()> m_raise;
};

} // namespace Kovri
