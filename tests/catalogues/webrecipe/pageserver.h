#pragma once

// The recipe page server of the tests (pageserver.py beside this file) on
// 127.0.0.1, serving the files of a folder of its own.

#include "tests/support/localserver.h"

class PageServer : public LocalServer
{
public:
    PageServer() { start(QStringLiteral(KOVRI_PYTHON3), QStringLiteral(KOVRI_PAGE_SERVER)); }
};
