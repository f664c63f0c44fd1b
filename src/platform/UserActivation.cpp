#include "platform/UserActivation.h"

#include <QEvent>

UserActivation::UserActivation(QObject *parent)
    : QObject(parent)
{
}

void UserActivation::noteInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
        inputSinceLastAct = true;
        dialogAllowed = true;
        break;
    default:
        break;
    }
}

void UserActivation::programNavigated(const QUrl &url, bool alreadyShown)
{
    useUp();
    dialogAllowed = alreadyShown;
    dialogOnArrival = !alreadyShown;
    navigated = url;
}

void UserActivation::pageArrived()
{
    dialogAllowed = dialogAllowed || dialogOnArrival;
    dialogOnArrival = false;
}

bool UserActivation::takeForDialog()
{
    const bool allowed = dialogAllowed;
    if (allowed)
        useUp();
    return allowed;
}

bool UserActivation::takeForAction()
{
    const bool allowed = inputSinceLastAct;
    if (allowed)
        useUp();
    return allowed;
}

bool UserActivation::takeForDownload(const QUrl &url)
{
    const bool allowed = inputSinceLastAct || (!navigated.isEmpty() && url == navigated);
    if (allowed)
        useUp();
    return allowed;
}

void UserActivation::useUp()
{
    inputSinceLastAct = false;
    dialogAllowed = false;
    navigated.clear();
}
