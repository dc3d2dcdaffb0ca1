#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

namespace Kovri {

// Which page of the help a window opens with F1: the guide's section of the
// window, of the page the main window shows or of the settings window's tab.
// The pages are file names in db/help of the program folder.
namespace HelpTopics {

// The guide's start page, "Как пользоваться справочником".
QString startPage();

// The section for `window` as it stands now; the start page for a window the
// guide does not describe.
QString pageFor(const QWidget *window);

// Every page pageFor can give, each once.
QStringList allPages();

} // namespace HelpTopics

// F1 anywhere in the program, as an event filter of the application: the key
// that no window has a shortcut of its own for opens the section of the
// active window through `open`.
class HelpKey : public QObject
{
    Q_OBJECT
public:
    HelpKey(std::function<void(const QString &page)> open, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(const QString &)> m_open;
};

} // namespace Kovri
