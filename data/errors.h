#pragma once

#include <QString>

#include <stdexcept>

namespace Kovri {

// The program's errors, one family. Each carries its message in the
// program's words, which the error box shows as it stands; what() holds the
// same text in UTF-8 for code that knows only std::exception.
//
//   Error                  the base: catch it to show any of them
//     DbError              a database (data/dberror.h): a file that does not
//                          open, a statement that fails, a write refused
//     FileError            a file
//       FileWriteError     a file that could not be written (data/safefile.h)
//       PictureFileError   a picture file that cannot be used (controls/photobox.h)
//     SettingsFileError    the settings file
//       IniWriteError      the settings file could not be written (data/inifile.h)
//
// A cancelled operation is no error: DbAbort (data/dberror.h) stands apart.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

class FileError : public Error
{
public:
    using Error::Error;
};

class SettingsFileError : public Error
{
public:
    using Error::Error;
};

} // namespace Kovri
