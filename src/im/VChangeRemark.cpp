#include "VChangeRemark.h"
#include "ui_VChangeRemark.h"

#include "MyMessageBox.h"
#include "UrlCodec.h"
#include "VCheckPort.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VReplySettle.h"

#include <QDebug>
#include <QRegularExpression>

VChangeRemark::VChangeRemark(const QString& friendId, const QString& currentRemark, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::VChangeRemark>())
    , m_friendId(friendId)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ui->lineEdit->setMaxLength(10);
    connect(ui->pushButton_close, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->pushButton, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, &VChangeRemark::saveRemark, Qt::DirectConnection);
    connect(this, &VChangeRemark::sigToCloseWidget, this, &QDialog::close);
    connect(this, &VChangeRemark::sigCheckSensitiveWordSuccee, this, &VChangeRemark::sltCheckSensitiveWordSuccee);
    if (!currentRemark.isEmpty())
        ui->lineEdit->setText(currentRemark);
}

VChangeRemark::~VChangeRemark() = default;

void VChangeRemark::saveRemark()
{
    const QString typed = ui->lineEdit->text();
    if (QString(typed).remove(QRegularExpression(QStringLiteral("\\s"))).isEmpty()) {
        emit sigCheckSensitiveWordSuccee(QString());
        return;
    }
    VLiveSession::checks()
        .checkSensitiveWord(typed, kSourceType)
        .then(
            this,
            [this, typed](bool refused) {
                if (refused)
                    MyMessageBox::information(this, QStringLiteral("提示"),
                                              QStringLiteral("没找到相关内容，请重新填写"));
                else
                    emit sigCheckSensitiveWordSuccee(typed);
            },
            [this] { close(); });
}

void VChangeRemark::sltCheckSensitiveWordSuccee(QString strText)
{
    const QString friendId = m_friendId;
    VLiveSession::im()
        .setFriendRemark(friendId, urlEncode(strText))
        .then(
            this,
            [this, friendId, strText] {
                qInfo() << "修改备注成功";
                VLiveSession::im().updataFriList(friendId, strText);
                emit sigToCloseWidget();
            },
            [] {
                MyMessageBox::information(nullptr, QStringLiteral("提示"), vCurrentFailure().message(), false);
                qInfo() << "修改备注失败";
            });
}
