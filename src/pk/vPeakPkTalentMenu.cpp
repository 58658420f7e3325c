#include "vPeakPkTalentMenu.h"

#include "KxServerResponse.h"
#include "LiveRoomCmd.h"
#include "VProtoBufMessage.h"

#include <QDebug>
#include <QListWidget>
#include <QVBoxLayout>

vPeakPkTalentMenu::vPeakPkTalentMenu(QWidget* parent)
    : QWidget(parent)
    , m_list(new QListWidget(this))
{
    setFixedSize(360, 480);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    hide();
}

void vPeakPkTalentMenu::requestPrankInfo(const QString& userId)
{
    m_userId = userId;
    ++m_requests;
    LiveRoomCmd_getPeakedPkPrankInfo().then(this, [this](const KxServerResponse& reply) {
        if (reply.code != 1) {
            qInfo() << "LiveRoomCmd_getPeakedPkPrankInfo fail " << reply.text << reply.code;
            return;
        }
        m_choices = reply.pbMsg ? reply.pbMsg->getRepeatedString(QStringLiteral("prankList")) : QStringList();
        m_list->clear();
        m_list->addItems(m_choices);
        emit sigPrankInfoLoaded();
        if (!m_choices.isEmpty()) {
            show();
            activateWindow();
        }
    }).fail(this, [] {});
}
