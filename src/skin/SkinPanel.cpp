#include "skin/SkinPanel.h"

#include "skin/ScreenFit.h"
#include "skin/TitleBar.h"

#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {
// How long a window manager has to maximise the window itself; they answer within milliseconds.
constexpr int windowManagerGraceMs = 250;
} // namespace

SkinPanel::SkinPanel(QWidget *parent)
    : QWidget(parent)
{
    // The skin takes the place of the system frame.
    if (parent) {
        parent->setWindowFlag(Qt::FramelessWindowHint);
        parent->installEventFilter(this);
    }
}

bool SkinPanel::event(QEvent *event)
{
    // Polished before the first show, when children still have their designed bounds.
    if (event->type() == QEvent::Polish)
        anchors.capture(this);
    return QWidget::event(event);
}

bool SkinPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        coverParent();
    if (watched == parent() && event->type() == QEvent::WindowStateChange)
        fitWindowToState(static_cast<QWindowStateChangeEvent *>(event)->oldState());
    if (watched == parent() && event->type() == QEvent::Show)
        keepWithinScreen();
    return QWidget::eventFilter(watched, event);
}

void SkinPanel::coverParent()
{
    const QWidget *window = parentWidget();
    setGeometry(1, 0, window->width() - 2, window->height() - 1);
}

void SkinPanel::fitWindowToState(Qt::WindowStates oldState)
{
    // A frameless window is sized by its skin where nobody else does it: not every
    // window manager maximises one, and without a window manager nothing would. One
    // that does keeps the window's maximised state only when left to do it alone, so
    // a shown window is given a moment first.
    QWidget *window = parentWidget();
    const QRect screenArea = window->screen()->availableGeometry();
    if (window->isMaximized()) {
        // The platform may confirm the state once more, when the window already fills the screen.
        if (window->normalGeometry() != screenArea) {
            normalBounds = window->normalGeometry();
            if (!window->isVisible()) // first shown maximised: restoring puts it in the middle
                normalBounds.moveCenter(screenArea.center());
            // The design is larger than many a laptop's screen at its scale.
            normalBounds = fitWithin(normalBounds, screenArea);
        }
        if (window->isVisible())
            QTimer::singleShot(windowManagerGraceMs, this, &SkinPanel::coverScreenIfStillMaximized);
        else
            window->setGeometry(screenArea);
    } else if ((oldState & Qt::WindowMaximized) && !window->isMinimized() && normalBounds.isValid()) {
        placeWindow(normalBounds);
    }
}

void SkinPanel::keepWithinScreen()
{
    QWidget *window = parentWidget();
    if (window->windowState() != Qt::WindowNoState)
        return;
    const QRect fitted = fitWithin(window->geometry(), window->screen()->availableGeometry());
    if (fitted != window->geometry())
        window->setGeometry(fitted);
}

void SkinPanel::coverScreenIfStillMaximized()
{
    QWidget *window = parentWidget();
    const QRect screenArea = window->screen()->availableGeometry();
    if (window->isMaximized() && window->geometry() != screenArea)
        placeWindow(screenArea);
}

void SkinPanel::placeWindow(const QRect &bounds)
{
    QWidget *window = parentWidget();
    // Once shown, through the native window: the widget's own setGeometry would end
    // the maximised state.
    if (window->isVisible())
        window->windowHandle()->setGeometry(bounds);
    else
        window->setGeometry(bounds);
}

void SkinPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (auto *titleBar = findChild<TitleBar *>(QString(), Qt::FindDirectChildrenOnly))
        titleBar->setGeometry(1, 1, width() - 2, titleBar->height());
    anchors.apply(this);
}

void SkinPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(border);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
