#include "VLauncher.h"

#include "ActivityCmd.h"
#include "FrameLess.h"
#include "VAudiencePanel.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VLoginWidget.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QMetaMethod>

namespace {

// A developer's run may name public room-window slots without arguments
// (CV_ROOM_SLOTS=sltOpenAnchorOptionPanel,…): the room window shows the way
// the anchor's desk shows it (with its chat edit) and they run once the lobby
// shows, as a click would.
void runRoomSlotsOfEnvironment(QWidget* room)
{
    const QStringList names = qEnvironmentVariable("CV_ROOM_SLOTS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return;
    emit VLiveMgr::getInstance()->sigShowAnchorPanel();
    const QMetaObject* meta = room->metaObject();
    for (const QString& name : names) {
        const QByteArray signature = QMetaObject::normalizedSignature(qPrintable(name.trimmed() + "()"));
        const int index = meta->indexOfSlot(signature.constData());
        if (index < 0 || meta->method(index).access() != QMetaMethod::Public) {
            qWarning() << "CV_ROOM_SLOTS: the room window has no public slot" << name.trimmed() << "without arguments";
            continue;
        }
        qInfo() << "CV_ROOM_SLOTS: runs" << name.trimmed();
        meta->method(index).invoke(room, Qt::QueuedConnection);
    }
}

} // namespace

VLauncher* VLauncher::instance()
{
    return VInstanceOwner::instance<VLauncher>();
}

VLoginWidget* VLauncher::loginWidget() const
{
    return m_loginWidget;
}

void VLauncher::sltStart()
{
    if (m_started == 1)
        return;
    m_started = 1;

    auto* login = new VLoginWidget;
    login->setAttribute(Qt::WA_DeleteOnClose);
    m_loginWidget = login;
    connect(
        login, &VLoginWidget::sigLoginFinished, this, [this](bool isSuccess) { onLoginFinished(isSuccess); },
        Qt::QueuedConnection);
    login->show();
}

void VLauncher::onLoginFinished(bool isSuccess)
{
    if (!isSuccess)
        return;
    ActivityCmd_getActivityPopupBox();
    ActivityCmd_getActivityPopupBoxDirect();
    vUserInfoManager::getInstance()->checkSimplePwd();
    if (m_loginWidget)
        m_loginWidget->close();

    auto* lobby = new VAudiencePanel;
    lobby->setAttribute(Qt::WA_DeleteOnClose);
    lobby->show();

    auto* room = new VLivePanel;
    (new FrameLess(room))->setParent(room);
    room->setAttribute(Qt::WA_DeleteOnClose);
    room->hide();

    VLiveMgr* live = VLiveMgr::getInstance();
    emit live->sigHideAnchorPanel();
    live->updateTrayToolTip();
    vUserInfoManager::getInstance()->checkSimplePwd();
    runRoomSlotsOfEnvironment(room);
}
