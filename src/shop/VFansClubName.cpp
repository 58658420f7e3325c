#include "VFansClubName.h"

#include "VGuardMedal.h"

#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

VFansClubName::VFansClubName(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VFansClubName"));
    setWindowTitle(QStringLiteral("VFansClubName"));
    const QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setSizePolicy(policy);
    setMinimumSize(0, 18);
    setMaximumSize(16777215, 18);
    resize(52, 18);
    setStyleSheet(QStringLiteral("#widget_container { border-radius: 9px; background-color: rgb(200, 0, 255); }\n"
                                 "#label_text { color: white; font: 75 10px \"微软雅黑\"; }"));
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("widget_container"));
    m_container->setSizePolicy(policy);
    m_pic = new QLabel(m_container);
    m_pic->setObjectName(QStringLiteral("label_pic"));
    m_pic->setFixedSize(20, 18);
    m_pic->setPixmap(QPixmap(QStringLiteral(":/live_ic_love2.png")));
    m_pic->setScaledContents(true);
    m_text = new QLabel(QStringLiteral("守护"), m_container);
    m_text->setObjectName(QStringLiteral("label_text"));
    m_text->setSizePolicy(policy);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setTextFormat(Qt::PlainText);
    auto* pill = new QHBoxLayout(m_container);
    pill->setObjectName(QStringLiteral("horizontalLayout"));
    pill->setSpacing(2);
    pill->setContentsMargins(2, 0, 2, 0);
    pill->addWidget(m_pic, 0, Qt::AlignVCenter);
    pill->addWidget(m_text, 0, Qt::AlignLeft);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_container);
}

void VFansClubName::setName(const QString& name)
{
    m_text->setText(name);
}

// A missing picture keeps the one shown.
void VFansClubName::setGuardDays(int days)
{
    const VGuardMedal& medal = guardMedalOf(days);
    m_container->setStyleSheet(medal.badgeStyle);
    const QString path = guardMedalPicturePath(medal.id);
    if (!path.isEmpty() && QFile::exists(path))
        m_pic->setPixmap(QPixmap(path));
    else
        qInfo() << "守护团图片不存在" << path;
}

QString VFansClubName::name() const
{
    return m_text->text();
}
