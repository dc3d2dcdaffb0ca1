#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>

namespace Kovri {

class DataModuleBase;
class Dataset;

// Disconnects a data module for work on its file and connects it again
// afterwards, so that every dataset that was open, in every window that
// shows it, shows the file's new content.
//
// disconnect() first posts every pending edit of the module's datasets (a
// post that fails throws DbError and leaves everything connected: nothing
// the user typed is dropped), then closes the open datasets of the main
// connection and the connection. reconnect() opens the connection again,
// then the datasets that were open: first those named in `order`, in that
// order, then the others in the module's opening order, and moves each back
// to the record number it stood on where that row still exists. A module
// that was not connected stays so. The destructor reconnects when the caller
// has not, so that a failed command leaves the module as it found it.
class ModuleReconnection
{
public:
    ModuleReconnection(DataModuleBase *module, const QStringList &order);
    ~ModuleReconnection();
    ModuleReconnection(const ModuleReconnection &) = delete;
    ModuleReconnection &operator=(const ModuleReconnection &) = delete;

    void disconnect();
    void reconnect(); // throws DbError when the file does not open

private:
    struct Opened
    {
        QPointer<Dataset> dataset;
        int recNo;
    };
    QPointer<DataModuleBase> m_module;
    QStringList m_order;
    QList<Opened> m_opened;
    bool m_wasConnected = false;
    bool m_disconnected = false;
};

} // namespace Kovri
