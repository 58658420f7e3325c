#include "VSoundMsg.h"

#include "VImMgr.h"
#include "VImMsg.h"
#include "VSoundItem.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>

VSoundMsg::VSoundMsg(QWidget* parent)
    : QWidget(parent)
    , m_length(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    m_length->setTextFormat(Qt::PlainText);
    layout->addWidget(m_length);
    setCursor(Qt::PointingHandCursor);
    setMinimumWidth(60);
}

void VSoundMsg::setVoice(QSharedPointer<VImMsg> msg, VMsgItem* element)
{
    m_msg = msg;
    m_element = element;
    const auto* sound = qobject_cast<VSoundItem*>(element);
    m_length->setText(QStringLiteral("%1s").arg(sound ? sound->getSeconds() : 0));
}

QString VSoundMsg::lengthText() const
{
    return m_length->text();
}

void VSoundMsg::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    const auto* sound = qobject_cast<VSoundItem*>(m_element.data());
    if (!sound || !QFileInfo(sound->getSoundPath()).isFile())
        return;
    QMetaObject::invokeMethod(&VImMgr::getInstance(), "sltPlaySound", Qt::QueuedConnection,
                              Q_ARG(QString, sound->getSoundPath()));
}
