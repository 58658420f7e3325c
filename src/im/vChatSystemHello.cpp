/*
 * Puts a fixed HTML reminder into the shared card form and opens a configured page in the browser
 * when its link is clicked. No state is kept beyond the label.
 */
#include "vChatSystemHello.h"

#include "vChatSystemCardForm.h"
#include "vH5WebConfigMgr.h"
#include "VLiveSession.h"
#include "VPagePort.h"

#include <QLabel>

namespace {
constexpr int kHelloRulesPage = 47;

// The href is not an address and its value is never read. The anchor must stay, though, because
// without one the label emits no linkActivated.
const char kHelloText[]
    = "<html><body><p style=\"margin:0px;\">"
      "<span style=\"font-size:10pt;\">Corvane秀 倡导绿色互动，聊天互动也要遵守平台</span>"
      "<a href=\"点击重试\"><span style=\"font-size:10pt;text-decoration:underline;color:#01eec3;\">文明公约</span></a>"
      "<span style=\"font-size:10pt;\">哦</span></p></body></html>";
} // namespace

vChatSystemHello::vChatSystemHello(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vChatSystemHello"));
    m_label = setupChatSystemCardForm(this, 353);
    m_label->setText(QString::fromUtf8(kHelloText));
    // QLabel emits this signal while openExternalLinks is off, which is its default.
    connect(m_label, &QLabel::linkActivated, this, &vChatSystemHello::sltTextClicked);
}

// Whatever the link says, the rules page of the image server opens.
void vChatSystemHello::sltTextClicked(QString link)
{
    Q_UNUSED(link)
    const QString url
        = vH5WebConfigMgr::getInstance()->getAppURLByDefine(kHelloRulesPage, QStringLiteral("ImageResServer"));
    VLiveSession::pages().openBrowser(url);
}
