/*
 * Shows one red envelope in a fixed-size dialog that is built blank and filled from a server
 * reply. requestInfo sends the command, and a successful reply goes through readInfo into
 * m_result. updateView and its helpers then write the labels and rows from m_result, never from
 * the reply itself. The constructor has to build the form first, because the window set-up styles
 * the scroll area's bar and the connection needs the close button. Rows are appended to those
 * already there, so a dialog serves one request.
 */
#include "vRedEnvelopeResultDetailWidget.h"

#include "BroGroupCmd.h"
#include "KxServerResponse.h"
#include "vBroGroupForms.h"
#include "VGlobalConfig.h"
#include "VImageLabel.h"
#include "vRedEnvelopeDetailItem.h"
#include "vRedEnvelopeReplies.h"

#include <QDebug>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Pixels the nickname may take in label_title. The label is 161 wide, so 161 - 111 = 50 stay for
// the suffix that updateTitle adds.
constexpr int kDetailTitleWidth = 111;

// The selectors match object names, so a name changed in buildForm has to change here too,
// spelling included ("label_sendPorotraitBorder"). The ring's radius of 30 is half its 60-pixel
// side, which makes it a circle.
const char kDetailStyle[]
    = "QFrame#frame{color: white;}"
      "QFrame#frame_bg{border-image: url(:/BroGroup/BroGroup/redEnvelope/detail/bg_lqhb.png);}"
      "QScrollArea#scrollArea, QWidget#scrollAreaWidgetContents, QFrame#frame_container{background: transparent;}"
      "QLabel{font-family: \"微软雅黑\"; background: transparent;}"
      "QLabel#label_sendPorotraitBorder{border: 1px solid #FFE7C0; border-radius: 30px;}"
      "QLabel#label_title{font-size: 13px; font-weight: 500; color: #FFECC0;}"
      "QLabel#label_greeting{font-size: 13px; font-weight: 800; color: #FECC8F;}"
      "QLabel#label_beans{font-size: 24px; font-weight: 800; color: white;}"
      "QLabel#label_beansUnit{font-size: 15px; font-weight: bold; color: white;}"
      "QLabel#label_exchangeValue{font-size: 12px; color: white;}"
      "QLabel#label_remain{font-size: 12px; color: #C87844;}"
      "QPushButton#pushButton_close{background: transparent; border: none;}";

// Plain text matters for nicknames and greetings: by default QLabel guesses the format, and text
// that looks like markup would be rendered as rich text.
QLabel* plainLabel(QWidget* parent, const char* name, const QRect& geometry, Qt::Alignment alignment = {})
{
    QLabel* made = vBroGroupForms::label(parent, name, geometry, QString(), QString(), alignment);
    made->setTextFormat(Qt::PlainText);
    return made;
}

} // namespace

vRedEnvelopeResultDetailWidget::vRedEnvelopeResultDetailWidget(QWidget* parent)
    : QDialog(parent)
{
    buildForm();
    initWindow();
    connect(pushButton_close, &QPushButton::clicked, this, &QDialog::close);
}

// Places the parts by fixed pixels. The background ends at y 398 of 446; the close button hangs
// below it at 416 to 446 and is therefore a child of frame, since frame_bg would clip it.
void vRedEnvelopeResultDetailWidget::buildForm()
{
    setObjectName(QStringLiteral("vRedEnvelopeResultDetailWidget"));
    setFixedSize(304, 446);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 304, 446);
    frame_bg = new QFrame(frame);
    frame_bg->setObjectName(QStringLiteral("frame_bg"));
    frame_bg->setGeometry(0, 0, 304, 398);
    label_sendPorotraitBorder = plainLabel(frame_bg, "label_sendPorotraitBorder", QRect(30, 20, 60, 60));
    label_sendPorotrait = new VImageLabel(frame_bg);
    label_sendPorotrait->setObjectName(QStringLiteral("label_sendPorotrait"));
    // One pixel inside the 60-pixel ring on each side (31 - 30 = 1, 58 + 2 = 60), so the ring's
    // border stays visible around the portrait, which is created later and lies on top.
    label_sendPorotrait->setGeometry(31, 21, 58, 58);
    label_title = plainLabel(frame_bg, "label_title", QRect(110, 29, 161, 20));
    label_greeting = plainLabel(frame_bg, "label_greeting", QRect(110, 56, 140, 15));

    frame_beans = new QFrame(frame_bg);
    frame_beans->setObjectName(QStringLiteral("frame_beans"));
    frame_beans->setGeometry(0, 94, 304, 25);
    auto* beans = new QHBoxLayout(frame_beans);
    beans->setContentsMargins(0, 0, 0, 0);
    beans->setSpacing(4);
    label_beans = plainLabel(frame_beans, "label_beans", QRect(), Qt::AlignBottom | Qt::AlignHCenter);
    label_beansUnit = plainLabel(frame_beans, "label_beansUnit", QRect(), Qt::AlignBottom | Qt::AlignHCenter);
    label_beansUnit->setText(QStringLiteral("晶豆"));
    // The stretches on both sides keep number and unit centred as a pair whatever the number's
    // length. Bottom alignment sets the 24-pixel number and the 15-pixel unit on a common lower
    // edge.
    beans->addStretch(1);
    beans->addWidget(label_beans, 0, Qt::AlignBottom);
    beans->addWidget(label_beansUnit, 0, Qt::AlignBottom);
    beans->addStretch(1);
    label_exchangeValue = plainLabel(frame_bg, "label_exchangeValue", QRect(0, 124, 304, 12), Qt::AlignCenter);
    label_remain = plainLabel(frame_bg, "label_remain", QRect(0, 159, 304, 12), Qt::AlignCenter);

    scrollArea = new QScrollArea(frame_bg);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setGeometry(0, 188, 300, 200);
    scrollArea->setFrameShape(QFrame::NoFrame);
    // Lets the contents widget grow as rows are added after the reply; otherwise it would keep the
    // size it had while empty and the list could not scroll.
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* contents = new QHBoxLayout(scrollAreaWidgetContents);
    contents->setContentsMargins(13, 0, 9, 0);
    auto* column = new QVBoxLayout;
    frame_container = new QFrame(scrollAreaWidgetContents);
    frame_container->setObjectName(QStringLiteral("frame_container"));
    column->addWidget(frame_container);
    // Takes the spare height below the rows, so a short list stays at the top instead of spreading
    // over the area.
    column->addStretch(1);
    contents->addLayout(column);
    // The contents widget was made without a parent; from here the scroll area owns it.
    scrollArea->setWidget(scrollAreaWidgetContents);

    pushButton_close = new QPushButton(frame);
    pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    pushButton_close->setGeometry(138, 416, 30, 30);
    pushButton_close->setIcon(QIcon(QStringLiteral(":/BroGroup/BroGroup/redEnvelope/icon_gb.png")));
    pushButton_close->setIconSize(QSize(25, 25));
    setStyleSheet(QLatin1String(kDetailStyle));
}

// The style file's path is relative to the working directory. If it can't be opened, the scroll
// bar keeps its ordinary look and the dialog works as before.
void vRedEnvelopeResultDetailWidget::initWindow()
{
    vBroGroupForms::envelopeWindow(this);
    QFile style(QStringLiteral("ui/") + QStringLiteral("/qss/") + QStringLiteral("whiteScrollbar.qss"));
    if (style.open(QIODevice::ReadOnly))
        scrollArea->verticalScrollBar()->setStyleSheet(QString::fromUtf8(style.readAll()));
}

// A refusal is logged whether or not the dialog is still there.
void vRedEnvelopeResultDetailWidget::requestInfo(const QString& redEnvelopeId)
{
    // The reply may arrive after the dialog has been deleted. The QPointer is null by then,
    // whereas a captured this would dangle.
    const QPointer<vRedEnvelopeResultDetailWidget> self(this);
    BroGroupCmd_getRedEnvelopeInfo(redEnvelopeId)
        .then([self](const KxServerResponse& reply) {
            // Code 1 alone counts as success; with another code the dialog stays as it was built.
            if (reply.code != 1) {
                qInfo().noquote() << "获取红包详情信息失败" << reply.code << reply.text;
                return;
            }
            if (self)
                self->readInfo(reply);
        })
        .fail([] {});
}

// Replaces m_result before the view is updated, since the update helpers take no arguments and
// read that member.
void vRedEnvelopeResultDetailWidget::readInfo(const KxServerResponse& reply)
{
    m_result = vRedEnvelopeReplies::readResult(reply.pbMsg);
    updateView();
}

void vRedEnvelopeResultDetailWidget::updateView()
{
    label_sendPorotrait->setImageUrl(m_result.userHead, m_result.senderId);
    updateTitle();
    label_greeting->setText(m_result.moral);
    // At most six significant digits without trailing zeros: 12.50 shows as "12.5" and 300 as
    // "300".
    label_beans->setText(QString::number(m_result.totalAmount, 'g', 6));
    label_exchangeValue->setText(QStringLiteral("(价值%1蓝钻)").arg(m_result.diamondAmount));
    updateRemainText();
    addDetailItems();
}

// Elides the nickname alone and adds the suffix afterwards, so a long name ends in an ellipsis but
// the suffix is never cut away by the eliding.
void vRedEnvelopeResultDetailWidget::updateTitle()
{
    const QString name = QFontMetrics(label_title->font())
                             .elidedText(m_result.nickName, Qt::ElideRight, kDetailTitleWidth, Qt::TextSingleLine);
    label_title->setText(name + QStringLiteral(" 的红包"));
}

// Picks one of three texts. An emptied envelope comes first, so its sender gets that text too,
// with grabTime shown as seconds. While some are left, the sender sees progress: totalCount 10,
// unReceiveCount 4, receiveAmount 60 and diamondAmount 100 give 6/10 and 60/100. Other users see
// the counts of envelopes and gifts and how many are unclaimed.
void vRedEnvelopeResultDetailWidget::updateRemainText()
{
    const stBroRedEnvelopeResult& r = m_result;
    if (r.unReceiveCount == 0) {
        label_remain->setText(
            QStringLiteral("%1个红包共%2蓝钻，%3秒被抢光了").arg(r.totalCount).arg(r.diamondAmount).arg(r.grabTime));
    } else if (r.senderId == VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"))) {
        label_remain->setText(QStringLiteral("已领取%1/%2个，共%3/%4蓝钻")
                                  .arg(r.totalCount - r.unReceiveCount)
                                  .arg(r.totalCount)
                                  .arg(r.receiveAmount)
                                  .arg(r.diamondAmount));
    } else {
        label_remain->setText(QStringLiteral("%1个红包，%2个礼物，还有%3个未领取")
                                  .arg(r.redEnvelopeCount)
                                  .arg(r.giftCount)
                                  .arg(r.unReceiveCount));
    }
}

void vRedEnvelopeResultDetailWidget::addDetailItems()
{
    // A widget holds one layout, so it is made on the first call and reused after that.
    if (!frame_container->layout()) {
        auto* rows = new QVBoxLayout(frame_container);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(18);
    }
    for (const stBroRedEnvelopeDetail& entry : qAsConst(m_result.detail)) {
        // The row starts without a parent; addWidget below makes frame_container its parent, which
        // then deletes it with the dialog.
        auto* row = new vRedEnvelopeDetailItem(nullptr);
        row->setFinished(m_result.unReceiveCount == 0);
        row->setData(entry);
        frame_container->layout()->addWidget(row);
    }
}
