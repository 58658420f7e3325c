#include "vDragonOver.h"

#include "VProtoBufMessage.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>

namespace {

// A name longer than six characters: its first five and "...".
QString dragonShortName(const QString& name)
{
    return name.size() > 6 ? name.left(5) + QStringLiteral("...") : name;
}

QLabel* dragonPlainLabel(const char* name, const QRect& geometry, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setGeometry(geometry);
    return label;
}

} // namespace

vDragonOver::vDragonOver(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vDragonOver"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(298, 414);
    m_title = dragonPlainLabel("label_title", QRect(30, 57, 228, 52), this);
    m_chief = dragonPlainLabel("label_three_text", QRect(116, 275, 170, 17), this);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(261, 56, 24, 24);
    connect(close, &QPushButton::released, this, &QWidget::close);
}

vDragonOver::~vDragonOver() = default;

QString vDragonOver::titleText() const
{
    return m_title->text();
}

QString vDragonOver::chiefText() const
{
    return m_chief->text();
}

// The pictures and the blessing value come with the popup's own issue.
void vDragonOver::showResult(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    m_hadAward = pbMsg->boolValue(QStringLiteral("hadAward"), true);
    if (!pbMsg->hasField(QStringLiteral("userInfo")) || !pbMsg->hasField(QStringLiteral("subUserInfo")))
        return;
    const QString winner = pbMsg->getMutableMessage(QStringLiteral("userInfo"))->stringValue(QStringLiteral("nickName"));
    const QString chief = pbMsg->getMutableMessage(QStringLiteral("subUserInfo"))->stringValue(QStringLiteral("nickName"));
    m_luckyNames.clear();
    for (const VProtoMsgPtr& user : pbMsg->getMutableRepeatedPtrField(QStringLiteral("userList"))) {
        if (user)
            m_luckyNames << dragonShortName(user->stringValue(QStringLiteral("nickName")));
    }
    qInfo() << "vDragonOver::showResult" << pbMsg->intValue(QStringLiteral("dragonScore")) << m_luckyNames.size();
    m_title->setText(QStringLiteral("恭喜%1\n成为神龙尊者，获得").arg(dragonShortName(winner)));
    m_chief->setText(dragonShortName(chief));
    show();
    raise();
}
