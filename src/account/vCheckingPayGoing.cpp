#include "vCheckingPayGoing.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "MyMessageBox.h"
#include "promiseErrorMessage.h"
#include "UserCertificationCmd.h"
#include "VAccountFormParts.h"
#include "VCheckPort.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VPictureFilePicker.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
const int kFormCloseTickMs = 1000;
const int kFormReviewMs = 3000;
const QSize kFormAddIcon(24, 24);

void formToast(const QString& text)
{
    emit VLiveSession::getInstance()->sigShowToast(text);
}

QLabel* formLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text, const QString& style)
{
    return accountLabel(parent, name, geometry, style, text);
}

QPushButton* formButton(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    QPushButton* button = accountButton(parent, name, geometry, style);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLineEdit* formEdit(QWidget* parent, const char* name, const QRect& geometry, const QString& placeholder, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(geometry);
    edit->setPlaceholderText(placeholder);
    edit->setMaxLength(maxLength);
    edit->setStyleSheet(QStringLiteral("QLineEdit{background:#F5F6FA;border:1px solid #E3E5EB;border-radius:4px;"
                                       "padding:0 10px;font-size:14px;color:#333333;}"));
    return edit;
}
} // namespace

vCheckingPayGoing::vCheckingPayGoing(QWidget* parent)
    : QWidget(parent)
{
    setupForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(pushButton_close, &QPushButton::released, this, &QWidget::close);
    connect(pushButton_pushZheng, &QPushButton::released, this, &vCheckingPayGoing::sltGetPicZheng);
    connect(pushButton_pushFan, &QPushButton::released, this, &vCheckingPayGoing::sltGetPicFan);
    connect(pushButton_check, &QPushButton::released, this, &vCheckingPayGoing::sltPostUserCertification);
    connect(pushButton_zhengClose, &QPushButton::released, this, [this] { clearPicture(1); });
    connect(pushButton_fanClose, &QPushButton::released, this, [this] { clearPicture(2); });
    connect(&closeTimer, &QTimer::timeout, this, &vCheckingPayGoing::sltTimeOut);
    closeTimer.setInterval(kFormCloseTickMs);
    label_checking->hide();
    label_checkingText->hide();
    pushButton_zhengClose->hide();
    pushButton_fanClose->hide();
    label_6->hide();
    label_pic1->setScaledContents(true);
    label_pic2->setScaledContents(true);
    lineEdit_number->setMaxLength(18);
    lineEdit_name->setMaxLength(10);
    frontMd5.clear();
    backMd5.clear();
}

vCheckingPayGoing::~vCheckingPayGoing() = default;

vCheckingPayGoing* vCheckingPayGoing::open()
{
    auto* form = new vCheckingPayGoing(nullptr);
    VLiveSession::pages().centerOnLivePanel(form, 0);
    form->show();
    return form;
}

void vCheckingPayGoing::setupForm()
{
    setObjectName(QStringLiteral("vCheckingPayGoing"));
    setWindowTitle(QStringLiteral("安全实名认证"));
    setFixedSize(480, 608);
    const QString slotStyle = QStringLiteral("background:#FAFAFA;border-radius:4px;border:1px solid #DEDEDE;");
    const QString caption = QStringLiteral("font-size:12px;color:#333333;");
    const QString hint = QStringLiteral("font-size:11px;color:rgba(0,0,0,0.65);");
    const QString fieldName = QStringLiteral("font-size:14px;color:#333333;");
    label_11 = formLabel(this, "label_11", QRect(0, 0, 480, 608), QString(),
                         QStringLiteral("background:#FFFFFF;border-radius:8px;border:1px solid #CCCCCC;"));
    pushButton_close = formButton(this, "pushButton_close", QRect(444, 16, 20, 20),
                                  QStringLiteral("border-image:url(:/checkingPay/checkingPay/ico_close.png);"));
    label = formLabel(this, "label", QRect(140, 18, 200, 24), QStringLiteral("安全实名认证"),
                      QStringLiteral("font-size:16px;font-weight:500;color:#333333;"));
    label->setAlignment(Qt::AlignCenter);
    label_2 = formLabel(
        this, "label_2", QRect(48, 58, 384, 44),
        QStringLiteral("根据《互联网直播服务管理规定》，共同维护安全、绿色、和谐的网络环境，需要您进行实名认证。"),
        QStringLiteral("font-size:14px;color:#666666;"));
    label_2->setWordWrap(true);
    label_3 = formLabel(this, "label_3", QRect(48, 110, 384, 20),
                        QStringLiteral("请您如实填写准备的个人信息，否则审核将驳回。"),
                        QStringLiteral("font-size:14px;font-weight:500;color:#333333;"));
    label_4 = formLabel(this, "label_4", QRect(48, 150, 90, 36), QStringLiteral("姓名"), fieldName);
    label_5 = formLabel(this, "label_5", QRect(48, 206, 90, 36), QStringLiteral("身份证号码"), fieldName);
    lineEdit_name
        = formEdit(this, "lineEdit_name", QRect(140, 150, 292, 36), QStringLiteral("请输入身份证上的名字"), 10);
    lineEdit_number
        = formEdit(this, "lineEdit_number", QRect(140, 206, 292, 36), QStringLiteral("请输入身份证号码"), 18);
    label_6 = formLabel(this, "label_6", QRect(140, 246, 292, 18), QStringLiteral("请输入有效18位身份证号码"),
                        QStringLiteral("font-size:12px;color:#F93131;"));
    label_7 = formLabel(this, "label_7", QRect(48, 457, 168, 18), QStringLiteral("上传手持身份证正面"), caption);
    label_8 = formLabel(this, "label_8", QRect(48, 477, 168, 34),
                        QStringLiteral("请确保身份证内容清晰可见无遮挡；图片真实无遮挡、不模糊、无PS处理"), hint);
    label_8->setWordWrap(true);
    label_10 = formLabel(this, "label_10", QRect(264, 457, 168, 18), QStringLiteral("上传身份证反面"), caption);
    label_9 = formLabel(this, "label_9", QRect(264, 477, 168, 34),
                        QStringLiteral("请确保照片的文字清晰可见；图片真实无遮挡、不模糊、无PS处理"), hint);
    label_9->setWordWrap(true);
    pushButton_check = formButton(this, "pushButton_check", QRect(80, 540, 320, 44),
                                  QStringLiteral("QPushButton{background:#486DFF;border-radius:8px;font-size:16px;"
                                                 "font-weight:500;color:#FFFFFF;}"));
    pushButton_check->setText(QStringLiteral("实名认证"));
    label_pic2 = formLabel(this, "label_pic2", QRect(264, 325, 168, 126), QString(), slotStyle);
    label_pic1 = formLabel(this, "label_pic1", QRect(48, 325, 168, 126), QString(), slotStyle);
    const QString addStyle = QStringLiteral("background:transparent;border:none;");
    pushButton_pushFan = formButton(this, "pushButton_pushFan", QRect(264, 325, 168, 126), addStyle);
    pushButton_pushZheng = formButton(this, "pushButton_pushZheng", QRect(48, 325, 168, 126), addStyle);
    for (QPushButton* add : { pushButton_pushFan, pushButton_pushZheng }) {
        add->setFlat(true);
        add->setIcon(QIcon(QStringLiteral(":/checkingPay/checkingPay/ico_add.png")));
        add->setIconSize(kFormAddIcon);
    }
    const QString clearStyle = QStringLiteral("border-image:url(:/checkingPay/checkingPay/ico_xx.png);");
    pushButton_fanClose = formButton(this, "pushButton_fanClose", QRect(426, 314, 16, 16), clearStyle);
    pushButton_zhengClose = formButton(this, "pushButton_zhengClose", QRect(209, 319, 16, 16), clearStyle);
    label_checking = formLabel(this, "label_checking", QRect(0, 0, 480, 608), QString(),
                               QStringLiteral("background:rgba(0,0,0,0.25);border-radius:8px;"));
    label_checkingText
        = formLabel(this, "label_checkingText", QRect(159, 278, 162, 52), QStringLiteral("审核中，请稍候"),
                    QStringLiteral("background:rgba(0,0,0,0.8);border-radius:8px;color:#FFFFFF;"
                                   "font-size:14px;font-weight:500;"));
    label_checkingText->setAlignment(Qt::AlignCenter);
}

bool vCheckingPayGoing::isValidIdCard(const QString& number)
{
    static const int weights[] = { 7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2 };
    static const char checks[] = "10X98765432";
    if (number.size() != 18)
        return false;
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += number.at(i).digitValue() * weights[i]; // -1 for a non-digit
    const int remainder = sum % 11;
    if (remainder < 0)
        return false;
    if (remainder == 2)
        return true;
    return number.at(17) == QLatin1Char(checks[remainder]);
}

QString vCheckingPayGoing::fileMd5(const QString& path)
{
    return VPictureFilePicker::fileMd5(path);
}

QByteArray vCheckingPayGoing::readFileBytes(const QString& path)
{
    return VPictureFilePicker::readFileBytes(path);
}

void vCheckingPayGoing::sltGetPicZheng()
{
    choosePicture(1);
    if (!frontMd5.isEmpty()) {
        pushButton_pushZheng->setIconSize(QSize(0, 0));
        pushButton_zhengClose->show();
    }
}

void vCheckingPayGoing::sltGetPicFan()
{
    choosePicture(2);
    if (!backMd5.isEmpty()) {
        pushButton_pushFan->setIconSize(QSize(0, 0));
        pushButton_fanClose->show();
    }
}

void vCheckingPayGoing::choosePicture(int side)
{
    VPictureFilePicker::Picture picture;
    if (VPictureFilePicker::choose(this, &picture) != VPictureFilePicker::Result::Chosen)
        return;
    (side == 1 ? frontMd5 : backMd5) = picture.md5;
    (side == 1 ? frontImageData : backImageData) = picture.data;
    (side == 1 ? label_pic1 : label_pic2)->setPixmap(picture.pixmap);
}

void vCheckingPayGoing::clearPicture(int side)
{
    (side == 1 ? pushButton_zhengClose : pushButton_fanClose)->hide();
    (side == 1 ? label_pic1 : label_pic2)->setPixmap(QPixmap());
    (side == 1 ? frontMd5 : backMd5).clear();
    (side == 1 ? frontImageData : backImageData).clear();
    (side == 1 ? pushButton_pushZheng : pushButton_pushFan)->setIconSize(kFormAddIcon);
}

void vCheckingPayGoing::sltPostUserCertification()
{
    pushButton_check->setEnabled(false);
    const QString number = lineEdit_number->text();
    const QString name = lineEdit_name->text();
    if (!isValidIdCard(number)) {
        label_6->show();
        formToast(QStringLiteral("请输入正确的身份证号码！"));
        pushButton_check->setEnabled(true);
        return;
    }
    label_6->hide();
    if (name.isEmpty()) {
        formToast(QStringLiteral("名字不能为空"));
        pushButton_check->setEnabled(true);
        return;
    }
    if (frontMd5.isEmpty() || backMd5.isEmpty()) {
        formToast(QStringLiteral("图片必须不为空"));
        pushButton_check->setEnabled(true);
        return;
    }
    startChain(Submission { number, name, frontMd5, backMd5, frontImageData, backImageData });
}

void vCheckingPayGoing::startChain(const Submission& submission)
{
    VLiveSession::checks()
        .createUploadChannel(4, { submission.frontMd5, submission.backMd5 })
        .then([submission](const QList<stUploadInfo>& channels) {
            if (channels.size() != 2 || channels.at(0).filePath.isEmpty() || channels.at(1).filePath.isEmpty()) {
                // A text, not a request error: the chain ends with the button disabled.
                const QString text = QStringLiteral("图片数据有误！");
                formToast(text);
                throw text;
            }
            return VLiveSession::checks()
                .uploadImage(channels, { submission.front, submission.back })
                .then([submission, channels](const QString& answer) {
                    qInfo().noquote() << QStringLiteral("图片上传成功") << answer;
                    return UserCertificationCmd_postUserCertification(
                        submission.number, submission.name, channels.at(0).filePath, channels.at(1).filePath, 1);
                });
        })
        .then(this,
              [this](const KxServerResponse& reply) {
                  if (reply.code != 1)
                      throw KxPromiseError(promiseErrorMessage(reply), reply.code);
                  showReviewing();
              })
        .fail(this, [this](const KxPromiseError& error) { showChainFailure(error.message()); })
        .fail([] {});
}

void vCheckingPayGoing::showReviewing()
{
    closeCountdown = kFormReviewMs;
    if (!closeTimer.isActive())
        closeTimer.start();
    label_checking->show();
    label_checkingText->show();
}

void vCheckingPayGoing::showChainFailure(const QString& text)
{
    MyMessageBox::information(this, QStringLiteral("提示"), text, false, QString());
    pushButton_check->setEnabled(true);
}

void vCheckingPayGoing::sltTimeOut()
{
    if (closeCountdown <= 0) {
        if (closeTimer.isActive())
            closeTimer.stop();
        close();
        return;
    }
    closeCountdown -= kFormCloseTickMs;
}
