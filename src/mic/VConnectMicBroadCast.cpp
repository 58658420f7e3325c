#include "VConnectMicBroadCast.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

VConnectMicBroadCast::VConnectMicBroadCast(QWidget* parent)
    : QWidget(parent)
{
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label_request"));
    m_label->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    hide();
}

void VConnectMicBroadCast::setRequest(const QString& anchorId, int connType, const QString& name, bool invited)
{
    qInfo() << "VConnectMicBroadCast::setRequest" << anchorId << connType << invited;
    m_anchorId = anchorId;
    m_connType = connType;
    m_invited = invited;
    // The request's own texts and buttons come with the widget's form.
    m_label->setText(name);
}

QString VConnectMicBroadCast::text() const
{
    return m_label->text();
}

void VConnectMicBroadCast::sltCloseAlone()
{
    close();
}

void VConnectMicBroadCast::sltCloseByRefuse()
{
    qInfo() << "VConnectMicBroadCast::sltCloseByRefuse";
    close();
}
