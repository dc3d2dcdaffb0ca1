#pragma once

#include <QString>
#include <stdexcept>

namespace Kovri {

// A database error with a readable message (the file name and the SQL
// included where they help). The edge of every event handler turns it into
// the program's error message box.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Thrown by a before-handler to cancel the operation silently.
class DbAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "operation aborted"; }
};

} // namespace Kovri
