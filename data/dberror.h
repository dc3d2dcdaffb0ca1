#pragma once

#include "data/errors.h"

#include <exception>

namespace Kovri {

// A database error with a readable message (the file name and the SQL
// included where they help). The edge of every event handler turns it into
// the program's error message box.
class DbError : public Error
{
public:
    using Error::Error;
};

// Thrown by a before-handler to cancel the operation silently.
class DbAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "operation aborted"; }
};

} // namespace Kovri
