/*
 * Catches tooltip events for the whole application and shows their text in one reused window with
 * a random picture. eventFilter() passes the widget's text to showHint(), which measures it with
 * CalcHintRect(), lets ActivateHint() widen the rectangle and place it on the desktop, and starts
 * the hiding timer. paintEvent() then draws picture and text. The picture folder is shared state,
 * set by install() and read at each paint.
 */
#include "controls/hintwindow.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <random>

namespace Kovri {

namespace {

QString &pictureFolder()
{
    static QString folder;
    return folder;
}

// Measuring and drawing must use the same font, or the wrapped lines would not fit the window: the
// constructor sets it for the metrics, paintEvent() for the painter.
QFont hintFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    f.setBold(true);
    return f;
}

QColor fromColourValue(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The hint stays up this long unless the mouse leaves or a key is pressed.
constexpr int hideAfterMs = 10000;
// Where the platform's tooltip starts relative to the cursor.
const QPoint offsetFromCursor(2, 16);

// The pointer clears itself when the application object deletes the installer, so instance() then
// gives null instead of a dangling address.
QPointer<HintInstaller> &installed()
{
    static QPointer<HintInstaller> p;
    return p;
}

} // namespace

HintWindow::HintWindow(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("GraphicHintWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    setFont(hintFont());
}

void HintWindow::setProgramFolder(const QString &folder)
{
    pictureFolder() = folder;
}

QString HintWindow::programFolder()
{
    return pictureFolder();
}

QRect HintWindow::CalcHintRect(const QPoint &topLeft, const QString &text) const
{
    // Text wraps at the full width of the screen under the point, or at 400 where there is none;
    // the height of 10000 is only room to measure in.
    QRect limit(0, 0, 400, 10000);
    if (const QScreen *s = QGuiApplication::screenAt(topLeft))
        limit.setWidth(s->geometry().width());
    QRect r = fontMetrics().boundingRect(limit, Qt::AlignLeft | Qt::TextWordWrap, text);
    // The same small margins as the platform's plain hint.
    return QRect(topLeft, QSize(r.width() + 6, r.height() + 2));
}

QRect HintWindow::boundsOnDesktop(const QRect &rect, const QRect &desktop)
{
    // The 20 added pixels equal textLeft, so the text keeps its measured room: a text 100 wide
    // gives 106 from CalcHintRect(), 126 here, and 106 again to the right of textLeft.
    QRect r = rect.adjusted(0, 0, 20, 4);
    int left = r.left();
    int top = r.top();
    const int width = r.width();
    const int height = r.height();
    if (top + height > desktop.top() + desktop.height())
        top = desktop.top() + desktop.height() - height;
    // Left plus width is used because QRect::right() is one less. On a desktop 1024 wide from 0, a
    // window 126 wide at 1000 moves to 898. The left edge is checked last, so it wins when the
    // window is wider than the desktop.
    if (left + width > desktop.left() + desktop.width())
        left = desktop.left() + desktop.width() - width;
    if (left < desktop.left())
        left = desktop.left();
    return QRect(left, top, width, height);
}

void HintWindow::ActivateHint(const QRect &rect, const QString &text)
{
    m_text = text;
    QRect desktop(0, 0, 1024, 768);
    if (const QScreen *s = QGuiApplication::screenAt(rect.topLeft()))
        desktop = s->virtualGeometry();
    else if (const QScreen *p = QGuiApplication::primaryScreen())
        desktop = p->virtualGeometry();
    setGeometry(boundsOnDesktop(rect, desktop));
    show(); // a tooltip window: on top, without the focus
    update();
}

void HintWindow::paintEvent(QPaintEvent *)
{
    // The random picture starts afresh from the clock at every paint: two paints of one hint may
    // show different pictures.
    std::mt19937 generator(unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
    m_lastNumber = int(generator() % 4);

    QImage picture;
    const QString file = pictureFolder() + QStringLiteral("pics/hint%1.bmp").arg(m_lastNumber);
    if (QFileInfo::exists(file))
        picture.load(file); // an unreadable file leaves the picture empty
    m_lastHadPicture = !picture.isNull();

    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // A picture taller than the window gets a negative y and is cut at top and bottom alike: 30
    // high in a window of 18 gives 9 - 15 = -6.
    if (m_lastHadPicture)
        p.drawImage(QPoint(0, height() / 2 - picture.height() / 2), picture);

    p.setFont(hintFont());
    p.setPen(fromColourValue(textColourValue));
    p.setBackgroundMode(Qt::TransparentMode);
    const QRect textBox = fontMetrics().boundingRect(QRect(0, 0, width() - textLeft, 10000),
                                                     Qt::AlignLeft | Qt::TextWordWrap, m_text);
    p.drawText(
        QRect(textLeft, height() / 2 - textBox.height() / 2, width() - textLeft, textBox.height()),
        Qt::AlignLeft | Qt::TextWordWrap, m_text);
}

// --- installer ---------------------------------------------------------------

HintInstaller::HintInstaller(QObject *parent) : QObject(parent)
{
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &HintInstaller::hideHint);
}

HintInstaller::~HintInstaller()
{
    delete m_window.data(); // a top-level window without a parent
}

HintInstaller *HintInstaller::install(const QString &programFolder)
{
    HintWindow::setProgramFolder(programFolder);
    if (!installed() && qApp) {
        installed() = new HintInstaller(qApp);
        qApp->installEventFilter(installed());
    }
    return installed();
}

HintInstaller *HintInstaller::instance()
{
    return installed();
}

void HintInstaller::showHint(const QPoint &globalPos, const QString &text)
{
    if (text.isEmpty()) {
        hideHint();
        return;
    }
    if (!m_window)
        m_window = new HintWindow;
    m_window->ActivateHint(m_window->CalcHintRect(globalPos + offsetFromCursor, text), text);
    // Starting a running timer restarts it, so a new hint gets its full time.
    m_hideTimer->start(hideAfterMs);
}

void HintInstaller::hideHint()
{
    m_hideTimer->stop();
    if (m_window)
        m_window->hide();
}

bool HintInstaller::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || w->toolTip().isEmpty())
            return false; // goes on to the parent, as the platform's hints do
        showHint(static_cast<QHelpEvent *>(event)->globalPos(), w->toolTip());
        return true;
    }
    // These events hide the hint yet still go on to their widget, since the filter returns false;
    // those of the hint window itself do not hide it.
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
        if (m_window && m_window->isVisible() && watched != m_window)
            hideHint();
        break;
    default:
        break;
    }
    return false;
}

} // namespace Kovri
