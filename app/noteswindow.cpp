/*
 * Moves one free text between a text box and mem.ini. The constructor loads it through
 * readTextLines, and save() writes it back through lines() and writeTextLines. The document's
 * modified flag is the shared state: loading and a successful save() clear it, and saveIfChanged
 * and saveBeforeExit write only while it is set. The hide command and a close write whatever the
 * flag says, and the window stays open when that write throws.
 */
#include "app/noteswindow.h"

#include "controls/messages.h"
#include "data/objectnames.h"
#include "data/safefile.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextDocument>
#include <QVBoxLayout>

#include <stdexcept>

namespace Kovri {

namespace {
const QByteArray utf8Bom("\xEF\xBB\xBF");
}

// Line ends are unified first, then one final line end is dropped, or the split would add an empty
// line. "a", an empty line and "b", each ended by CR LF, give three lines; no bytes give an empty
// list.
QStringList readTextLines(const QByteArray &bytes)
{
    QString text;
    if (bytes.startsWith(utf8Bom)) {
        text = QString::fromUtf8(bytes.mid(utf8Bom.size()));
    } else {
        QStringDecoder decode("windows-1251");
        text = decode(bytes);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.isEmpty())
        return {};
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// Decodes its own result and compares it with the intended text: an omega has no Windows-1251
// byte, comes back different and sends the whole text to UTF-8.
QByteArray writeTextLines(const QStringList &lines)
{
    QStringEncoder encode("windows-1251");
    QByteArray out;
    for (const QString &line : lines) {
        out += encode(line);
        out += "\r\n";
    }
    // A character that Windows-1251 lacks would be written as a substitute
    // byte and lost: such a text is kept whole as UTF-8, marked by its byte
    // order mark.
    QStringDecoder decode("windows-1251");
    const QString back = decode(out);
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    // (A Windows-1251 text that happens to begin like that mark goes as
    // UTF-8 as well, or it would be misread.)
    if (back == text && !out.startsWith(utf8Bom))
        return out;
    // A text starting with "п»ї" also ends up here: those letters are the bytes EF BB BF in
    // Windows-1251.
    return utf8Bom + text.toUtf8();
}

// The folder must end with a separator, since the file name is appended to it directly.
NotesWindow::NotesWindow(const QString &programFolder, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      m_fileName(programFolder + QStringLiteral("mem.ini"))
{
    setObjectName(ObjectNames::NotesWindow);
    setWindowTitle(QStringLiteral("Заметки"));
    resize(537, 298);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // A shortcut works through the widgets its action is added to, so each action joins the window
    // as well as the menu; the context then covers the window and its children.
    auto action = [this](const char *name, const QString &caption, const QKeySequence &keys) {
        QAction *a = PopupMenu1->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    N1 = action("N1", QStringLiteral("Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X));
    N2 = action("N2", QStringLiteral("Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C));
    N3 = action("N3", QStringLiteral("Вставить"), QKeySequence(Qt::CTRL | Qt::Key_V));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N4"));
    N5 = PopupMenu1->addAction(QStringLiteral("скрыть"));
    N5->setObjectName(QStringLiteral("N5"));
    connect(N1, &QAction::triggered, Memo1, &QPlainTextEdit::cut);
    connect(N2, &QAction::triggered, Memo1, &QPlainTextEdit::copy);
    connect(N3, &QAction::triggered, Memo1, &QPlainTextEdit::paste);
    connect(N5, &QAction::triggered, this, &NotesWindow::N5Click);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });

    QFile file(m_fileName);
    if (file.open(QIODevice::ReadOnly))
        setLines(Kovri::readTextLines(file.readAll()));
    // The loaded text counts as saved until the next edit.
    Memo1->document()->setModified(false);
}

QStringList NotesWindow::lines() const
{
    QString text = Memo1->toPlainText();
    if (text.isEmpty())
        return {};
    // An empty last line after a final line end is no line of its own.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

void NotesWindow::setLines(const QStringList &lines)
{
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void NotesWindow::N5Click()
{
    bool saved = false;
    Kovri::runCommand(this, [this, &saved] {
        save();
        saved = true;
    });
    if (saved)
        hide();
}

void NotesWindow::save()
{
    // Raises "Не удалось записать файл <path>: <reason>" and keeps the old
    // file when any byte fails to reach the disk.
    Kovri::writeFileSafely(m_fileName, Kovri::writeTextLines(lines()));
    // Not reached when the write throws, so a failed save leaves the text marked as changed.
    Memo1->document()->setModified(false);
}

void NotesWindow::saveIfChanged()
{
    if (Memo1->document()->isModified())
        Kovri::runCommand(this, [this] { save(); });
}

// An error from save() becomes part of the question. Answering no leaves the modified flag set;
// yes clears it, so that the saveIfChanged call after the event loop does not try the same write
// again.
bool NotesWindow::saveBeforeExit()
{
    if (!Memo1->document()->isModified())
        return true;
    QString failure;
    try {
        save();
        return true;
    } catch (const Kovri::Error &e) {
        failure = e.message();
    }
    show();
    raise();
    if (!Kovri::askYesNo(this, failure + QStringLiteral("\n\nЗаметки не сохранены. Закрыть "
                                                        "программу без них?")))
        return false;
    // The user chose to let them go.
    Memo1->document()->setModified(false);
    return true;
}

void NotesWindow::closeEvent(QCloseEvent *event)
{
    bool saved = false;
    Kovri::runCommand(this, [this, &saved] {
        save();
        saved = true;
    });
    if (saved)
        event->accept();
    else
        event->ignore();
}

// Centres anew at each show while m_centreOn points to a living window. With a main frame of 1000
// by 700 at (100, 50), the centre is (599, 399); a notes window of 537 by 298 has its own at (268,
// 148) and moves to (331, 251).
void NotesWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (const QWidget *main = m_centreOn)
        move(main->frameGeometry().center() - rect().center());
}

} // namespace Kovri
