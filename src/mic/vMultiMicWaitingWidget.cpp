#include "vMultiMicWaitingWidget.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
const QString kWaitingIcon = QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_haoyouduizhang.png");
const QString kSofaIcon = QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_sofa.png");
} // namespace

vMultiMicWaitingWidget::vMultiMicWaitingWidget(QWidget* parent)
    : QWidget(parent)
{
    resize(370, 231);
    // The video's own background colour stays out of the cover.
    setStyleSheet(QStringLiteral("QWidget{background-color:transparent;}"));
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setStyleSheet(
        QStringLiteral("#frame{border-image:url(:/pk/pk/multiAnchorConnectMic/pc_video_render.png);}"));
    m_labelIcon = new QLabel(m_frame);
    m_labelIcon->setObjectName(QStringLiteral("label_icon"));
    m_labelIcon->setFixedSize(44, 44);
    m_labelIcon->setScaledContents(true);
    m_iconPath = kWaitingIcon;
    m_labelIcon->setPixmap(QPixmap(m_iconPath));
    m_labelText = new QLabel(QStringLiteral("等待连线"), m_frame);
    m_labelText->setObjectName(QStringLiteral("label_text"));
    m_labelText->setStyleSheet(QStringLiteral("font-size:14px;color:#FFFFFF;background:transparent;"));
    auto* inner = new QVBoxLayout(m_frame);
    inner->addStretch();
    inner->addWidget(m_labelIcon, 0, Qt::AlignHCenter);
    inner->addWidget(m_labelText, 0, Qt::AlignHCenter);
    inner->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    hide();
}

void vMultiMicWaitingWidget::setState(int mode)
{
    if (mode != 0 && mode != 1) {
        close();
        return;
    }
    m_labelText->setVisible(mode == 0);
    m_iconPath = mode == 0 ? kWaitingIcon : kSofaIcon;
    m_labelIcon->setPixmap(QPixmap(m_iconPath));
    show();
}

bool vMultiMicWaitingWidget::textShown() const
{
    return m_labelText->isVisibleTo(this);
}
