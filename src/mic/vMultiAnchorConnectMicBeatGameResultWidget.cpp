#include "vMultiAnchorConnectMicBeatGameResultWidget.h"

#include <QLabel>

vMultiAnchorConnectMicBeatGameResultWidget::vMultiAnchorConnectMicBeatGameResultWidget(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("击鼓传花结果"));
    setFixedSize(375, 464);
    m_score = new QLabel(this);
    m_score->setObjectName(QStringLiteral("label_score"));
    m_score->setTextFormat(Qt::PlainText);
    m_score->setGeometry(20, 60, 335, 24);
    hide();
}

// The contributor rows come with the panel's form; the values are kept for it.
void vMultiAnchorConnectMicBeatGameResultWidget::setResult(int state, qint64 score, qint64 boomScore,
                                                           const QList<MultiMicFlowerUser>& users)
{
    m_state = state;
    m_users = users;
    m_score->setText(QStringLiteral("%1 / %2").arg(score).arg(boomScore));
}

QString vMultiAnchorConnectMicBeatGameResultWidget::scoreText() const
{
    return m_score->text();
}
