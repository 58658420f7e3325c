/*
 * Builds the form for a group red envelope, keeps its numbers in range and sends it.
 * requestTypeList starts a chain: the reply with the kinds fills typeInfos and triggers the
 * request for the kind used last, and the reply to that one shows the dialog, so a refused or
 * failed request on the way ends the chain before show. After that the widgets hold much of the
 * state: total, count and greeting are read back from them on sending, while currentType is shared
 * by the count check, the receiver picker and the send call. A successful send closes the dialog,
 * which also deletes it.
 */
#include "vRedEnvelopeEditorWidget.h"

#include "BroGroupCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "LabelToast.h"
#include "MyMessageBox.h"
#include "vBroGroupForms.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "vRedEnvelopeCoverSelectedWidget.h"
#include "vRedEnvelopeLabels.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Reply code to a send on which the payment window opens in addition to the toast with the
// server's text.
constexpr int kEditorLowBalance = 3306;
// Used for the exchange line under the sum alone: 100 beans read as 10000 diamonds. The send call
// passes the bean total, not the converted one.
constexpr int kEditorDiamondsPerBean = 100;

// The object name is what the style sheet in buildForm selects by. NoFocus leaves the keyboard
// focus in a number field while the button is clicked, so the click alone does not fire that
// field's editingFinished.
QPushButton* iconButton(QWidget* parent, const char* name, const QString& icon, int side)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(side, side);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(side, side));
    return button;
}

QLineEdit* digitEdit(QWidget* parent, const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The star makes an empty field acceptable input. QLineEdit holds editingFinished back while
    // its validator is not satisfied, so with a plus an emptied field would not reach the slots
    // that put a 1 into it. The length is not limited, so digits beyond the int range can be
    // typed; fieldValue turns those into 0.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

// The field as a decimal int; 0 when empty or out of range.
int fieldValue(const QLineEdit* edit)
{
    return edit->text().toInt();
}

} // namespace

vRedEnvelopeEditorWidget::vRedEnvelopeEditorWidget(QWidget* parent)
    : QDialog(parent)
{
    // Has to come first: the connects below dereference the buttons and fields it creates.
    buildForm();
    setWindowFlag(Qt::FramelessWindowHint);
    // Closing destroys the dialog, so it must live on the heap, and code that runs after a close
    // may not touch it unguarded.
    setAttribute(Qt::WA_DeleteOnClose);
    // Read once here; a later change of the configuration does not reach a dialog that already
    // exists.
    dailyLimit = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_BROTHER_ENVELOPE_MAX).intValue();
    connect(pushButton_send, &QPushButton::clicked, this, &vRedEnvelopeEditorWidget::sltSendBtnClicked);
    connect(pushButton_close, &QPushButton::clicked, this, &vRedEnvelopeEditorWidget::sltCloseBtnClicked);
    connect(pushButton_random, &QPushButton::clicked, this, &vRedEnvelopeEditorWidget::sltRandomBtnClicked);
    connect(pushButton_recvObj, &QPushButton::clicked, this, &vRedEnvelopeEditorWidget::sltRecvObjBtnClicked);
    connect(lineEdit_count, &QLineEdit::editingFinished, this, &vRedEnvelopeEditorWidget::sltCountEditFinished);
    connect(lineEdit_total, &QLineEdit::editingFinished, this, &vRedEnvelopeEditorWidget::sltTotalEditFinished);
    connect(vUserInfoManager::getInstance(), &vUserInfoManager::sigBeansCountUpdate, this,
            &vRedEnvelopeEditorWidget::sltBeansCountUpdate);
}

// The picker is created without a parent, so Qt does not delete it along with this dialog. The
// guarded pointer is null if it was never opened or is already gone.
vRedEnvelopeEditorWidget::~vRedEnvelopeEditorWidget()
{
    if (coverWidget)
        coverWidget->deleteLater();
}

// Lays out one line of the form: left at the left edge, right and the optional unit pushed to the
// right edge by the stretch. Adding the widgets to the layout makes the row their parent, whatever
// parent they were created with. The name must be one the style sheet lists, or the row gets no
// background.
QFrame* vRedEnvelopeEditorWidget::addRow(QWidget* parent, const char* name, int height, QWidget* left, QWidget* right,
                                         QWidget* unit)
{
    auto* row = new QFrame(parent);
    row->setObjectName(QLatin1String(name));
    row->setFixedHeight(height);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(4);
    layout->addWidget(left);
    layout->addStretch(1);
    layout->addWidget(right);
    if (unit)
        layout->addWidget(unit);
    return row;
}

void vRedEnvelopeEditorWidget::buildForm()
{
    using vBroGroupForms::label;
    setObjectName(QStringLiteral("vRedEnvelopeEditorWidget"));
    setWindowTitle(QStringLiteral("兄弟团红包"));
    setFixedSize(375, 375);
    label_title = label(this, "label_title", QRect(0, 16, 375, 14), QString(), QStringLiteral("兄弟团手气红包"),
                        Qt::AlignCenter);
    pushButton_close = iconButton(this, "pushButton_close",
                                  QStringLiteral(":/BroGroup/BroGroup/redEnvelope/editor/ico_yyf_14_gb.png"), 14);
    pushButton_close->move(349, 12);
    label_description = label(this, "label_description", QRect(0, 38, 375, 21), QString(),
                              QStringLiteral("发红包仅限使用晶豆，收到的红包是蓝钻为单位"), Qt::AlignCenter);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    // The height is the sum of the rows: 58 + 3 * 38 plus three gaps of 4 gives 184. Another row
    // needs a larger value here and a shift of the fixed positions below, which start at 253.
    frame->setGeometry(0, 62, 375, 184);
    auto* rows = new QVBoxLayout(frame);
    rows->setContentsMargins(16, 0, 16, 0);
    rows->setSpacing(4);

    // The caption and the balance are stacked in one widget because addRow takes a single widget
    // for the left side.
    auto* totalKeys = new QWidget(frame);
    auto* totalKeyLayout = new QVBoxLayout(totalKeys);
    totalKeyLayout->setContentsMargins(0, 0, 0, 0);
    totalKeyLayout->setSpacing(2);
    label_keyTotal = label(totalKeys, "label_keyTotal", QRect(), QString(), QStringLiteral("总金额"));
    label_hold = label(totalKeys, "label_hold", QRect(), QString(), QStringLiteral("(当前您持有晶豆: 1.88)"));
    totalKeyLayout->addWidget(label_keyTotal);
    totalKeyLayout->addWidget(label_hold);
    // The starting 100 matches label_100 and the 10000 in label_exchangeRate further down. These
    // are set by hand because the slot that derives them runs on editingFinished, which setting a
    // text from code does not emit.
    lineEdit_total = digitEdit(frame, "lineEdit_total", QStringLiteral("100"));
    label_valueTotalUnit = label(frame, "label_valueTotalUnit", QRect(), QString(), QStringLiteral("晶豆"));
    rows->addWidget(addRow(frame, "frame_2", 58, totalKeys, lineEdit_total, label_valueTotalUnit));

    label_keyRedEnvelopeCount
        = label(frame, "label_keyRedEnvelopeCount", QRect(), QString(), QStringLiteral("红包个数"));
    lineEdit_count = digitEdit(frame, "lineEdit_count", QStringLiteral("100"));
    label_valueRedEnvelopeCount = label(frame, "label_valueRedEnvelopeCount", QRect(), QString(), QStringLiteral("个"));
    rows->addWidget(
        addRow(frame, "frame_4", 38, label_keyRedEnvelopeCount, lineEdit_count, label_valueRedEnvelopeCount));

    label_keyRecvObj = label(frame, "label_keyRecvObj", QRect(), QString(), QStringLiteral("红包领取对象"));
    // Matches the initial currentType of 1; showKindName replaces it before the dialog is first
    // shown.
    label_valueRecvObj = label(frame, "label_valueRecvObj", QRect(), QString(), QStringLiteral("成员版"));
    pushButton_recvObj = iconButton(frame, "pushButton_recvObj",
                                    QStringLiteral(":/BroGroup/BroGroup/redEnvelope/editor/arrow1.png"), 12);
    rows->addWidget(addRow(frame, "frame_3", 38, label_keyRecvObj, label_valueRecvObj, pushButton_recvObj));

    label_keyGreeting = label(frame, "label_keyGreeting", QRect(), QString(), QStringLiteral("红包文字"));
    label_valueGreeting = label(frame, "label_valueGreeting", QRect(), QString(), QStringLiteral("祝大家今日欧气up+"),
                                Qt::AlignRight | Qt::AlignVCenter);
    // The greeting comes from the server or the default: never markup.
    label_valueGreeting->setTextFormat(Qt::PlainText);
    pushButton_random = iconButton(frame, "pushButton_random",
                                   QStringLiteral(":/BroGroup/BroGroup/redEnvelope/editor/ic_sj.png"), 16);
    rows->addWidget(addRow(frame, "frame_5", 38, label_keyGreeting, label_valueGreeting, pushButton_random));

    auto* frame_6 = new QFrame(this);
    frame_6->setObjectName(QStringLiteral("frame_6"));
    frame_6->setGeometry(0, 253, 375, 24);
    auto* sumLayout = new QHBoxLayout(frame_6);
    sumLayout->setContentsMargins(0, 0, 0, 0);
    sumLayout->setSpacing(2);
    label_100 = label(frame_6, "label_100", QRect(), QString(), QStringLiteral("100"));
    label_100Unit = label(frame_6, "label_100Unit", QRect(), QString(), QStringLiteral("晶豆"));
    sumLayout->addStretch(1);
    sumLayout->addWidget(label_100);
    sumLayout->addWidget(label_100Unit, 0, Qt::AlignBottom);
    sumLayout->addStretch(1);

    auto* frame_7 = new QFrame(this);
    frame_7->setObjectName(QStringLiteral("frame_7"));
    frame_7->setGeometry(0, 285, 375, 12);
    auto* rateLayout = new QHBoxLayout(frame_7);
    rateLayout->setContentsMargins(0, 0, 0, 0);
    rateLayout->setSpacing(2);
    label_exchangeRateText = label(frame_7, "label_exchangeRateText", QRect(), QString(), QStringLiteral("(兑换蓝钻"));
    label_exchangeRateEqual = label(frame_7, "label_exchangeRateEqual", QRect(), QString(), QStringLiteral("="));
    // The closing bracket belongs to this label's text, so sltTotalEditFinished has to write it
    // again with each new number.
    label_exchangeRate = label(frame_7, "label_exchangeRate", QRect(), QString(), QStringLiteral("10000)"));
    rateLayout->addStretch(1);
    rateLayout->addWidget(label_exchangeRateText);
    rateLayout->addWidget(label_exchangeRateEqual);
    rateLayout->addWidget(label_exchangeRate);
    rateLayout->addStretch(1);

    pushButton_send = new QPushButton(QStringLiteral("发红包"), this);
    pushButton_send->setObjectName(QStringLiteral("pushButton_send"));
    pushButton_send->setGeometry(110, 325, 156, 30);
    pushButton_send->setFocusPolicy(Qt::NoFocus);

    // The rules with an object name override the general QLabel and QLineEdit rule. They match the
    // names given above as plain strings, so renaming a widget silently drops its look.
    setStyleSheet(QStringLiteral(
        "QDialog#vRedEnvelopeEditorWidget{background: #152034; border: 1px solid #212F47; border-radius: 6px;}"
        "QLabel, QLineEdit{font-family: \"微软雅黑\"; background: transparent; color: white; font-size: 14px;}"
        "QLabel#label_title{font-size: 14px; font-weight: bold; color: #01EEC3;}"
        "QLabel#label_description{font-size: 11px; color: #CCCCCC;}"
        "QLabel#label_hold{font-size: 11px; color: #8A93A6;}"
        "QFrame#frame_2, QFrame#frame_3, QFrame#frame_4, QFrame#frame_5{background: #1C2A42; border-radius: 6px;}"
        "QLineEdit{border: none;}"
        "QLineEdit#lineEdit_total{font-size: 24px; font-weight: bold;}"
        "QLabel#label_valueGreeting{color: #CCCCCC;}"
        "QLabel#label_100{font-size: 24px; font-weight: bold; color: #01EEC3;}"
        "QLabel#label_100Unit{font-size: 12px; color: #01EEC3;}"
        "QFrame#frame_7 QLabel{font-size: 11px; color: #8A93A6;}"
        "QPushButton#pushButton_close, QPushButton#pushButton_recvObj, QPushButton#pushButton_random"
        "{background: transparent; border: none;}"
        "QPushButton#pushButton_send{background: #01EEC3; border-radius: 15px; color: black; font-size: 14px;"
        " font-family: \"微软雅黑\";}"));
}

// The group is stored before the request because sending reads it much later. Both failure
// handlers in the chain are empty: a rejected request leaves the dialog as it is.
void vRedEnvelopeEditorWidget::requestTypeList(const QString& groupId)
{
    broGroupId = groupId;
    BroGroupCmd_getRedEnvelopeTypeList()
        .then(this, [this](const KxServerResponse& reply) { readTypeList(reply); })
        .fail([] {});
}

void vRedEnvelopeEditorWidget::readTypeList(const KxServerResponse& reply)
{
    // Code 1 is the success value in the replies handled here. Returning now also skips the
    // request for the last used kind, and with it the show.
    if (reply.code != 1) {
        qInfo().noquote() << "获取红包类型列表失败" << reply.code << reply.text;
        return;
    }
    // A reply without a message counts as an empty list, and the sequence goes on.
    const QList<VProtoMsgPtr> list
        = reply.pbMsg ? reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("info")) : QList<VProtoMsgPtr>();
    for (const VProtoMsgPtr& entry : list) {
        RedEnvelopeTypeInfo info;
        entry->getString(QStringLiteral("id"), info.id, QString());
        entry->getString(QStringLiteral("backgroundUrl"), info.backgroundUrl, QString());
        entry->getInt32(QStringLiteral("levelLimit"), info.levelLimit, 0);
        entry->getInt32(QStringLiteral("type"), info.type, 0);
        entry->getInt32(QStringLiteral("maxSendCount"), info.maxSendCount, 0);
        // The other fields fall back to empty or 0, this one to true, so a kind whose entry does
        // not state its lock is taken as locked.
        entry->getBool(QStringLiteral("isLock"), info.isLock, true);
        // Keyed by kind, so an entry for a kind already held replaces the earlier one.
        typeInfos.insert(info.type, info);
    }
    // The signal connected in the constructor reports later updates, so the balance of this moment
    // is fetched here, replacing the sample figure from buildForm.
    sltBeansCountUpdate(static_cast<qlonglong>(vUserInfoManager::getInstance()->getBeansCount()));
    // Starts the count at the maximum of currentType as it stands before the last used kind is
    // known.
    lineEdit_count->setText(QString::number(typeInfos[currentType].maxSendCount));
    BroGroupCmd_getUsedRedEnvelopeType()
        .then(this, [this](const KxServerResponse& used) { readUsedType(used); })
        .fail([] {});
}

void vRedEnvelopeEditorWidget::readUsedType(const KxServerResponse& reply)
{
    if (reply.code != 1) {
        qInfo().noquote() << "获取红包类型的使用记录失败" << reply.code << reply.text;
        return;
    }
    // Stays 0 when the reply carries no message, which the range check below rejects: 0 keeps
    // currentType, 3 replaces it.
    int used = 0;
    if (reply.pbMsg)
        reply.pbMsg->getInt32(QStringLiteral("type"), used, 0);
    // One who never sent an envelope has no kind yet: keep the current one.
    if (used >= 1 && used <= 3)
        currentType = used;
    showKindName();
    // The end of the opening sequence. If the dialog is already open from an earlier request,
    // these calls bring it back to the front.
    show();
    activateWindow();
    raise();
}

// Has to follow each change of currentType, since the label does not track the field by itself.
void vRedEnvelopeEditorWidget::showKindName()
{
    label_valueRecvObj->setText(vRedEnvelopeLabels::editionName(currentType));
}

void vRedEnvelopeEditorWidget::sltTotalEditFinished()
{
    int total = fieldValue(lineEdit_total);
    // Covers an empty field, a typed 0 and a number too large for an int, which all arrive as 0.
    // For example 99999999999 becomes 1, and the sum below then shows 1 and 100 diamonds.
    if (total < 1) {
        lineEdit_total->setText(QStringLiteral("1"));
        total = 1;
    }
    label_100->setText(QString::number(total));
    // Widened before multiplying, because a total above 21474836 times 100 no longer fits an int.
    // A total of 250 gives "25000)".
    label_exchangeRate->setText(QStringLiteral("%1)").arg(qint64(total) * kEditorDiamondsPerBean));
}

void vRedEnvelopeEditorWidget::sltCountEditFinished()
{
    // The typed count decides; a corrected zero is not checked again.
    const int count = fieldValue(lineEdit_count);
    if (count <= 0)
        lineEdit_count->setText(QStringLiteral("1"));
    // Kinds 1 and 2 are held to the maxSendCount of their entry; for kind 3 the count is left as
    // typed.
    if (currentType != 1 && currentType != 2)
        return;
    const int maxCount = typeInfos[currentType].maxSendCount;
    // The maximum itself is allowed. With a maximum of 50, a typed 50 stays, while 80 brings up
    // the message and is replaced by 50.
    if (count > maxCount) {
        MyMessageBox::information(nullptr, QStringLiteral("提示"),
                                  QStringLiteral("超出兄弟成员人数啦，为你自动匹配..."), false);
        lineEdit_count->setText(QString::number(maxCount));
    }
}

void vRedEnvelopeEditorWidget::sltRecvObjBtnClicked()
{
    // Created on first use and kept for later clicks, so the connection is made once per picker.
    // Should the picker have been destroyed meanwhile, the pointer is null and a new one is built
    // and connected.
    if (!coverWidget) {
        coverWidget = new vRedEnvelopeCoverSelectedWidget(nullptr);
        connect(coverWidget.data(), &vRedEnvelopeCoverSelectedWidget::sigHide, this,
                &vRedEnvelopeEditorWidget::onCoverHidden);
    }
    // Handed over on each opening, since both the kind and the list may have changed after the
    // picker was created.
    coverWidget->setSelectedType(currentType);
    coverWidget->setTypeInfos(typeInfos);
    const QRect editor = geometry();
    // Puts the picker to the right of the editor and centres it vertically. With the editor at
    // 100, 200 and a picker 275 high, topRight is at x 474, so the picker lands at 484, 200 + (375
    // - 275) / 2 = 250. A picker taller than the editor starts above it.
    coverWidget->move(editor.topRight().x() + 10, editor.top() + (editor.height() - coverWidget->height()) / 2);
    coverWidget->show();
    coverWidget->activateWindow();
}

// Hiding the picker is what commits the choice: whatever is selected at that moment becomes the
// current kind, and there is no separate confirmation.
void vRedEnvelopeEditorWidget::onCoverHidden()
{
    if (!coverWidget)
        return;
    currentType = coverWidget->getSelectedType();
    showKindName();
}

void vRedEnvelopeEditorWidget::sltRandomBtnClicked()
{
    BroGroupCmd_getBroGroupRedPacketText()
        .then(this,
              [this](const KxServerResponse& reply) {
                  // A refused request keeps the greeting on screen. A successful reply without a
                  // message or text empties it, because moral starts out empty.
                  if (reply.code != 1)
                      return;
                  QString moral;
                  if (reply.pbMsg)
                      reply.pbMsg->getString(QStringLiteral("moral"), moral, QString());
                  label_valueGreeting->setText(moral);
              })
        .fail([] {});
}

void vRedEnvelopeEditorWidget::sltSendBtnClicked()
{
    // The label is the sole store of the greeting, so what is sent is exactly what the user sees.
    const QString greeting = label_valueGreeting->text();
    const QString kind = QString::number(currentType);
    const int total = fieldValue(lineEdit_total);
    const int count = fieldValue(lineEdit_count);
    // Checked again although the edit slots correct the fields: the send button takes no focus, so
    // a click can come while a field is still being edited and its slot has not run.
    if (total < 1 || count < 1) {
        LabelToast::popup(QStringLiteral("红包金额和数量配置不合理"), QRect());
        return;
    }
    // Compares this envelope alone with the limit; sums sent earlier are not added here. With a
    // limit of 5000, a total of 5000 passes and 5001 is refused.
    if (qint64(total) > dailyLimit) {
        LabelToast::popup(QStringLiteral("当日不能超过%1平台币哦").arg(dailyLimit), QRect());
        return;
    }
    // The user may close the dialog while the request is running. The handler holds a guarded
    // pointer instead of this, so the outcome is still reported and just the close is skipped.
    QPointer<vRedEnvelopeEditorWidget> self(this);
    BroGroupCmd_sendRedEnvelope(broGroupId, greeting, kind, total, count)
        .then([self](const KxServerResponse& reply) {
            if (reply.code == 1) {
                LabelToast::popup(QStringLiteral("成功发出红包"), QRect());
                if (self)
                    self->close();
                return;
            }
            // On a refusal the dialog stays open with its values, so the user can change them and
            // send again.
            LabelToast::popup(reply.text, QRect());
            if (reply.code == kEditorLowBalance)
                VLiveSession::money().showPayment(1);
            qInfo().noquote()
                << QStringLiteral("兄弟团发送红包失败。错误码：%1，错误信息：%2。").arg(reply.code).arg(reply.text);
        })
        .fail([](const KxPromiseError& error) {
            // The handlers are told apart by the error type they take: this one, then a plain
            // text, and the empty last one ends the chain for anything else.
            qInfo().noquote() << "兄弟团发送红包失败" << error.message() << error.code();
        })
        .fail([](const QString& text) { qInfo().noquote() << "兄弟团发送红包失败" << text; })
        .fail([] {});
}

void vRedEnvelopeEditorWidget::sltCloseBtnClicked()
{
    close();
}

void vRedEnvelopeEditorWidget::sltBeansCountUpdate(qlonglong beans)
{
    label_hold->setText(QStringLiteral("(当前您持有晶豆: %1)").arg(beans));
}

void vRedEnvelopeEditorWidget::mousePressEvent(QMouseEvent* event)
{
    // Pressing on the bare form ends the editing of a number field. clearFocus fires
    // editingFinished at once, and the count slot may open a message box, so this is put off until
    // the press has been handled. Passing this as context drops the call if the dialog is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (lineEdit_count->hasFocus())
            lineEdit_count->clearFocus();
        if (lineEdit_total->hasFocus())
            lineEdit_total->clearFocus();
    });
    QDialog::mousePressEvent(event);
}
