#pragma once

// The care windows as the tests open them: shown, active, and counting from
// a fixed day rather than the clock.

#include "catalogues/carewindow.h"

#include <QDate>
#include <QTest>

namespace TestCare {

inline void showCountingFrom(Kovri::CareWindow *w, const QDate &today)
{
    w->setToday([today] { return today; });
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        qWarning("%s did not become active", qPrintable(w->objectName()));
}

} // namespace TestCare
