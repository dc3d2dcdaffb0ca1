#pragma once

#include "data/dberror.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Kovri {

// The one road by which the program shows its fixed message boxes, so that a
// test can record them instead of blocking on a modal box.

enum class MessageKind
{
    Information,
    Error
};

// Receives every message while installed; without one the box is shown.
using MessageHook = std::function<void(QWidget *parent, MessageKind kind, const QString &text)>;

inline MessageHook &messageHook()
{
    static MessageHook hook;
    return hook;
}

// The title of every message box: the program's title, set at start. An empty
// title would let the window system show the executable's name instead.
inline QString &messageTitle()
{
    static QString title;
    return title;
}

// A question with the buttons Yes and No (Russian once the program's
// translation is loaded), No by default; made but not shown.
inline std::unique_ptr<QMessageBox> makeQuestionBox(QWidget *parent, const QString &text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, messageTitle(), text,
                                             QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(QMessageBox::No);
    return box;
}

// Asks the question and tells whether the user answered Yes.
inline bool askYesNo(QWidget *parent, const QString &text)
{
    return makeQuestionBox(parent, text)->exec() == QMessageBox::Yes;
}

// A plain message with an OK button, as the program's fixed texts are shown.
inline void showMessage(QWidget *parent, const QString &text)
{
    if (messageHook()) {
        messageHook()(parent, MessageKind::Information, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, messageTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

// The program's standard error box: a failed file write, a bad number, a
// database error.
inline void showError(QWidget *parent, const QString &text)
{
    if (messageHook()) {
        messageHook()(parent, MessageKind::Error, text);
        return;
    }
    QMessageBox::critical(parent, messageTitle(), text);
}

// Runs one command of an event handler; whatever it throws ends the command
// with the error box and never reaches the event loop. The program's errors
// (Kovri::Error and beneath it, data/errors.h) are shown with their message;
// a cancelled operation (DbAbort) ends the command without a word.
template <typename Command> void runCommand(QWidget *parent, Command &&command)
{
    try {
        std::forward<Command>(command)();
    } catch (const Error &e) {
        showError(parent, e.message());
    } catch (const DbAbort &) {
    } catch (const std::exception &e) {
        showError(parent, QString::fromUtf8(e.what()));
    }
}

// The one way a command is wired to what starts it (a menu item, a button, a
// shortcut, a list's double click): whenever `signal` of `sender` fires,
// `command` runs through runCommand with `owner` as the error box's parent.
// The signal's arguments are not passed on.
template <typename Sender, typename Signal, typename Command>
QMetaObject::Connection connectCommand(Sender *sender, Signal signal, QWidget *owner,
                                       Command command)
{
    return QObject::connect(sender, signal, owner,
                            [owner, command] { runCommand(owner, command); });
}

// A menu command: a new action of `menu` with `caption` (and the objectName
// `name` unless null) whose trigger runs `command` as connectCommand does.
template <typename Command>
QAction *addMenuCommand(QMenu *menu, const char *name, const QString &caption, QWidget *owner,
                        Command command)
{
    QAction *action = menu->addAction(caption);
    if (name)
        action->setObjectName(QLatin1String(name));
    connectCommand(action, &QAction::triggered, owner, std::move(command));
    return action;
}

// Records the messages shown while it lives, in place of showing them.
class MessageRecorder
{
public:
    MessageRecorder() : m_previous(std::move(messageHook()))
    {
        messageHook() = [this](QWidget *, MessageKind kind, const QString &text) {
            (kind == MessageKind::Error ? m_errors : m_messages).append(text);
            m_all.append(text);
        };
    }
    ~MessageRecorder() { messageHook() = std::move(m_previous); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    const QStringList &messages() const { return m_messages; } // showMessage
    const QStringList &errors() const { return m_errors; }     // showError
    const QStringList &all() const { return m_all; }           // both, in order
    void clear()
    {
        m_messages.clear();
        m_errors.clear();
        m_all.clear();
    }

private:
    MessageHook m_previous;
    QStringList m_messages;
    QStringList m_errors;
    QStringList m_all;
};

// A push button that Enter or Return presses while it has the focus, as
// Space does, without being the dialog's default button.
class FocusedEnterButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !(event->modifiers() & ~Qt::KeypadModifier)) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// A push button whose click runs `command` through runCommand; not a
// default button, so Enter in the dialog's fields does not press it, but
// Enter on the focused button does.
template <typename Command>
QPushButton *commandButton(QWidget *parent, const QString &name, const QString &caption,
                           Command command)
{
    auto *button = new FocusedEnterButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    connectCommand(button, &QPushButton::clicked, parent, command);
    return button;
}

} // namespace Kovri
