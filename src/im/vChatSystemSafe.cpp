/*
 * Shows a fixed warning in the shared card form and sends its two links to different places. The
 * owner supplies the partner's id through setUserId, and sltTextClicked reads it when the report
 * link is clicked.
 */
#include "vChatSystemSafe.h"

#include "vChatSystemCardForm.h"
#include "vH5WebConfigMgr.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QLabel>

namespace {
constexpr int kSafeGuidePage = 57;
constexpr int kSafeReportEntrance = 14;

// The href values are keys, not addresses: sltTextClicked compares them literally. Changing one
// here without the comparison leaves that link without effect.
const char kSafeText[]
    = "<html><body><p style=\"margin:0px;\">"
      "<img src=\":/messageIcon/safeWarn.png\"/>"
      "<span style=\"font-size:10pt;\"> 温馨提醒：凡涉及转账均为诈骗，切勿相信。若对方要求</span>"
      "<span style=\"font-size:10pt;color:#01eec3;\">转账</span>"
      "<span style=\"font-size:10pt;\">，请</span>"
      "<a href=\"立即举报\"><span style=\"font-size:10pt;text-decoration:none;color:#01eec3;\">立即举报</span></a>"
      "<a href=\"防诈骗指南\"><span "
      "style=\"font-size:10pt;text-decoration:none;color:#ffc449;\">《防诈骗指南》</span></a>"
      "</p></body></html>";
} // namespace

vChatSystemSafe::vChatSystemSafe(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vChatSystemSafe"));
    m_label = setupChatSystemCardForm(this, 564);
    m_label->setText(QString::fromUtf8(kSafeText));
    connect(m_label, &QLabel::linkActivated, this, &vChatSystemSafe::sltTextClicked);
}

void vChatSystemSafe::setUserId(const QString& userId)
{
    // Set this before the report link can be used, as until then the id is empty.
    m_userId = userId;
}

void vChatSystemSafe::sltTextClicked(QString link)
{
    if (link == QStringLiteral("立即举报")) {
        const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(m_userId);
        // The user may not be known yet. The report page then still opens with the id, but with an
        // empty nickname.
        VLiveSession::pages().openReport(m_userId, user ? user->getNickName() : QString(), kSafeReportEntrance);
    } else if (link == QStringLiteral("防诈骗指南")) {
        const QString url = vH5WebConfigMgr::getInstance()->getURLByDefine(kSafeGuidePage);
        VLiveSession::pages().openBrowser(url);
    }
}
