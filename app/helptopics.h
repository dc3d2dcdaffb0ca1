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

// The section for the place of `widget` as it stands now (the focused
// widget or its window): a page, or a page and its anchor ("page.html#part")
// for a part of a window with a section of its own; the start page for a
// window the guide does not describe.
QString pageFor(const QWidget *widget);

// Every section pageFor can give, each once, anchors included.
QStringList allSections();
// The pages of those sections, each once.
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
