#include "vActivityWebResult.h"

#include "VImPort.h"
#include "VLiveSession.h"
#include "VRoomPort.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfoManager.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr int kThanksLineDefine = 103;

} // namespace

vActivityWebResult::vActivityWebResult(QWidget* parent)
    : vActivityResultList(parent, "activityWebResult", QSize(319, 493))
{
    setFixedSize(319, 493);
    setMainStyle(QStringLiteral("#widget_main{border-image: url(:/snowRain/snowRain/noThinks.png);}"));
    m_label->setGeometry(139, 136, 40, 40);
    m_label->setFixedSize(40, 40);
    QPushButton* ok = addOkButton(QRect(100, 387, 118, 44), QStringLiteral("border: none; background: transparent;"));
    ok->setFixedSize(118, 44);
    buildResultText(QRect(23, 188, 271, 21),
                    QStringLiteral("font-size: 14px; font-family: \"微软雅黑\"; color: #FFFFFF;"));
    buildPages(QRect(48, 216, 220, 174),
               QStringLiteral("border: none; border-radius: 4px; background: rgba(59,66,79,0);"),
               QStringLiteral("font-size: 11px; font-family: \"微软雅黑\"; color: #FFEAAA;"));
    m_close->setGeometry(258, 122, 22, 22);
    m_close->setFixedSize(22, 22);
    m_close->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    connect(ok, &QPushButton::clicked, this, &vActivityWebResult::sltButtonClicked);
    connect(m_close, &QPushButton::clicked, this, &vActivityWebResult::sltButtonClose);
}

vActivityWebResult::~vActivityWebResult() = default;

void vActivityWebResult::showRankResult(const HongBaoRainResultInfo& result)
{
    m_timedForm = false;
    m_delegate.useFirstModel();
    bindList(VLiveSession::room().redEnvelopeRainModel(1), &m_delegate);
    fill(result, 1);
}

void vActivityWebResult::showAwardResult(const HongBaoRainResultInfo& result)
{
    m_thanksName = result.userName.isEmpty() ? result.userId : result.userName;
    m_timedForm = true;
    m_close->setVisible(true);
    // A web address gives no local picture: the label stays empty until the download.
    if (!result.image.isEmpty())
        m_label->setPixmap(QPixmap(result.image));
    startCloseTimer();
    m_delegate.useSecondModel();
    bindList(VLiveSession::room().redEnvelopeRainModel(2), &m_delegate);
    fill(result, 2);
}

void vActivityWebResult::fill(const HongBaoRainResultInfo& result, int form)
{
    const int fill = ++m_fill;
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(result.image.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
    const QPointer<vActivityWebResult> self(this);
    vUserImageInfoManager::getInstance()
        ->requestLoadActivityImage(key, result.image, false)
        .then([self, fill](const QString& path) {
            // Only the latest fill's picture reaches the label.
            if (!self || fill != self->m_fill)
                return;
            const QPixmap picture(path);
            if (picture.isNull())
                return;
            self->m_label->setScaledContents(true);
            self->m_label->setPixmap(picture);
        })
        .fail([] {});
    m_labelText->setText(result.text);
    setMainStyle(form == 2 ? QStringLiteral("#widget_main{border-image: url(:/snowRain/snowRain/show_bx.png);}")
                           : QStringLiteral("#widget_main{border-image: url(:/snowRain/snowRain/noThinks.png);}"));
}

void vActivityWebResult::sltButtonClicked()
{
    if (m_timedForm) {
        QString line = VSystemConfigMgr::getInstance()->getInfoByDefine(kThanksLineDefine).value;
        line.replace(QStringLiteral("{}"), m_thanksName, Qt::CaseSensitive);
        VLiveSession::im().sendRoomChatText(line, QStringList(), QStringList());
    }
    closeResult();
}

void vActivityWebResult::sltButtonClose()
{
    if (m_timedForm)
        m_closeTimer.stop();
    close();
}
