#pragma once

#include "vBroGroupForms.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class VImMsg;

// The row of a group conversation that announces a new member, with the
// button "欢迎TA" that welcomes the member once per announcing message.
class VWelcomeWidget : public QWidget
{
    Q_OBJECT
public:
    // text: the JSON of a brothers-group join notice, or empty to read a
    // group system notice from msg.
    VWelcomeWidget(QSharedPointer<VImMsg> msg, const QString& text, QWidget* parent = nullptr);
    ~VWelcomeWidget() override;

    // What a click sends; empty when the notice gave no member.
    QString welcomeText() const { return m_welcomeText; }

private:
    void buildForm();
    void initData(const QString& text);
    void readJoinNotice(const QString& text);
    void readSystemNotice();
    void setContent(QVector<vBroGroupForms::LinePiece> segments);
    void sendTextMessage();

    QLabel* label_welcome = nullptr;
    QPushButton* pushButton = nullptr;
    QSharedPointer<VImMsg> m_msg;
    QString m_welcomeText;
};
