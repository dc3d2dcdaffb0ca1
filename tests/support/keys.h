#pragma once

// Typing as a user does, for any letters: QTest::keyClicks knows keys for
// Latin letters only, so Cyrillic text goes one key event per character.

#include <QString>
#include <QTest>
#include <QWidget>

namespace TestKeys {

// One key press and release per character of `text`, into `widget`.
inline void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The same after giving `widget` the focus, as a click into it would.
inline void typeInto(QWidget *widget, const QString &text)
{
    widget->setFocus();
    typeKeys(widget, text);
}

// Enter on `button` once it has the focus, as a user presses a button.
inline void pressEnter(QWidget *button)
{
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
}

} // namespace TestKeys
