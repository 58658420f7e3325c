#include "vMultiMicBeatFlowersResultIconWidget.h"

#include <QFrame>
#include <QVBoxLayout>

namespace {
QString resultIconStyle(const QString& picture)
{
    return QStringLiteral("border-image: url(%1);background-color:transparent;").arg(picture);
}
} // namespace

vMultiMicBeatFlowersResultIconWidget::vMultiMicBeatFlowersResultIconWidget(QWidget* parent)
    : QWidget(parent)
{
    resize(94, 90);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setStyleSheet(resultIconStyle(QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_blw.png")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
}

void vMultiMicBeatFlowersResultIconWidget::setResult(bool avoided)
{
    m_frame->setStyleSheet(resultIconStyle(avoided ? QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_blw.png")
                                                   : QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_clw.png")));
    if (QWidget* owner = parentWidget())
        move(owner->width() - width(), 0);
    show();
}

QString vMultiMicBeatFlowersResultIconWidget::frameStyleSheet() const
{
    return m_frame->styleSheet();
}
