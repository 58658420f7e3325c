#include "vMultiMicWaitingWidget.h"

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
    m_labelIcon = new QLabel(this);
    m_labelIcon->setObjectName(QStringLiteral("label_icon"));
    m_labelIcon->setFixedSize(44, 44);
    m_labelIcon->setScaledContents(true);
    m_labelText = new QLabel(QStringLiteral("等待连线"), this);
    m_labelText->setObjectName(QStringLiteral("label_text"));
    m_labelText->setStyleSheet(QStringLiteral("font-size:14px;color:#FFFFFF;"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_labelIcon, 0, Qt::AlignHCenter);
    layout->addWidget(m_labelText, 0, Qt::AlignHCenter);
    layout->addStretch();
    hide();
}

void vMultiMicWaitingWidget::setState(int state)
{
    if (state != 0 && state != 1) {
        close();
        return;
    }
    m_labelText->setVisible(state == 0);
    m_iconPath = state == 0 ? kWaitingIcon : kSofaIcon;
    m_labelIcon->setPixmap(QPixmap(m_iconPath));
    show();
}

bool vMultiMicWaitingWidget::textShown() const
{
    return m_labelText->isVisibleTo(this);
}
