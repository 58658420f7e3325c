#pragma once

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "VGlobalConfig.h"
#include "VReplySettle.h"
#include "vSignalsMgr.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QtPromise>

#include <utility>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The room the client is in.
inline QString annualRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

// A request of the annual box widgets: while the widget lives, code 1 runs
// onOk with the reply; any other code, and a request that fails, shows its
// text as a room toast.
template <class F>
void annualRequest(const QtPromise::QPromise<KxServerResponse>& request, const QObject* widget, F onOk)
{
    request
        .then(widget,
              [onOk = std::move(onOk)](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  onOk(reply);
              })
        .fail(widget, [] { emit vSignalsMgr::getInstance()->sigLiveToast(vCurrentFailure().message()); })
        .fail([] {});
}

// The kind's name of an annual box: 1 the annual horn, 2 the annual arrow,
// empty for any other kind.
QString annualKindName(int type);

// The ticket picture of a ticket kind on the image server.
QString annualTicketUrl(int type);

// Downloads the ticket picture of a kind; once it is there and the label
// still exists, the label shows it and shownPath (the label's owner's
// member) holds its file. A failed download leaves both as they were.
void annualShowTicket(QLabel* label, int type, QString* shownPath);

// The gold button of the annual popups.
QPushButton* annualGoldButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text);

// Moves a popup to the middle of the room window's rectangle; a popup
// stays where it is while that rectangle is not known.
void annualCentreOnRoom(QWidget* popup);

// The popups' gradient frame with its gold border.
QWidget* annualGradientFrame(QWidget* parent, const char* name, const QRect& geometry);

// The transparent winner list of the annual popups; its rows go into the
// returned layout "verticalLayout_user", aligned to the top.
QVBoxLayout* annualWinnerArea(QScrollArea* area);
