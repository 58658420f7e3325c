/*
 * Shows a small card with a gift box's task and how far the user has come. openTips blanks the
 * labels and sends the request; a good reply leads on to showTaskInfo, which looks the task up,
 * fills the labels and shows the card, while a failure ends in a toast. A single-shot timer closes
 * the card, and a one-second timer moves the timed task's clock on through m_progress. Focus
 * changes in the application can hide the card too.
 */
#include "vChargeBoxTips.h"

#include "BagCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "promiseErrorMessage.h"
#include "vFirstRechargeBox.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QtPromise>
#include <QVBoxLayout>

namespace {

constexpr qint64 kBoxTipsDaySeconds = 86400;

QLabel* boxTipsLabel(QFrame* frame, const char* name, const QRect& geometry, const QString& style,
                     Qt::Alignment alignment, const QString& text)
{
    auto* label = new QLabel(frame);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setStyleSheet(style);
    label->setAlignment(alignment);
    label->setText(text);
    return label;
}

// The description with each "##" filled by the next figure, in blue.
QString boxTipsDescription(const QString& description, const QString& figures)
{
    QString text = description;
    // Rich text treats a line feed as a space, so breaks have to become tags.
    text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    // Each figure takes the first mark still left: "## gifts in ## days" with "10,3" gives a blue
    // 10 and a blue 3. Spare figures are ignored, and marks without a figure stay in the text.
    for (const QString& figure : figures.split(QLatin1Char(','))) {
        const int place = text.indexOf(QLatin1String("##"));
        if (place < 0)
            break;
        // The inserted tag holds a single #, so the next search from the start finds no mark in
        // it.
        text.replace(place, 2, QStringLiteral("<font color=#3249FA>%1</font>").arg(figure));
    }
    return text;
}

void boxTipsToast(const QString& text)
{
    emit VLiveSession::getInstance()->sigShowToast(text);
}

} // namespace

vChargeBoxTips::vChargeBoxTips(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(kCloseMs);
    connect(&m_closeTimer, &QTimer::timeout, this, &QWidget::close);
    m_clockTimer.setInterval(1000);
    connect(&m_clockTimer, &QTimer::timeout, this, &vChargeBoxTips::updateClock);
    connect(qApp, &QApplication::focusChanged, this, &vChargeBoxTips::sltFocusChanged);
}

void vChargeBoxTips::buildForm()
{
    setObjectName(QStringLiteral("vChargeBoxTips"));
    setWindowTitle(QStringLiteral("vChargeBoxTips"));
    setFixedSize(264, 143);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setStyleSheet(QStringLiteral("#frame\n{\n\tborder-radius: 6px;\n\tbackground: #F7F7F7;\n}"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    layout->addWidget(m_frame);
    const Qt::Alignment leftTop = Qt::AlignLeft | Qt::AlignTop;
    m_labelName
        = boxTipsLabel(m_frame, "label_name", QRect(16, 20, 241, 16),
                       QStringLiteral("color: #1E1E20;\nfont-size: 12px;"), leftTop, QStringLiteral("神秘宝箱"));
    QFont bold = m_labelName->font();
    bold.setBold(true);
    m_labelName->setFont(bold);
    // Table texts: the name is plain, the description carries our own marks.
    m_labelName->setTextFormat(Qt::PlainText);
    m_labelText = boxTipsLabel(m_frame, "label_text", QRect(16, 40, 235, 60),
                               QStringLiteral("font-size: 12px;\ncolor: #000000;"), leftTop, QString());
    m_labelText->setWordWrap(true);
    m_labelText->setTextFormat(Qt::RichText);
    // The text format stays automatic, so the label can draw both the font tag of showTaskInfo and
    // the plain clock. The 1/10 is a filler until openTips clears it.
    m_labelNum = boxTipsLabel(m_frame, "label_num", QRect(0, 111, 261, 20),
                              QStringLiteral("font-size: 12px;\ncolor: #3249FA;"), Qt::AlignRight | Qt::AlignTop,
                              QStringLiteral("【1/10】"));
}

void vChargeBoxTips::openTips(QString giftId)
{
    if (giftId.isEmpty())
        return;
    m_progress = 0;
    // A clock still running from the timed task would write its time into the next box's label.
    m_clockTimer.stop();
    m_labelName->clear();
    m_labelText->clear();
    m_labelNum->clear();
    requestProgress(giftId);
}

// The two typed failure handlers take their own errors, and the last one, without a parameter,
// takes whatever is left. A handler that has run settles the chain, so the user gets one toast.
void vChargeBoxTips::requestProgress(const QString& giftId)
{
    // Every step is bound to the card: a reply after it is gone is dropped.
    BagCmd_getBoxTaskNum()
        .timeout(m_requestTimeoutMs, QtPromise::QPromiseTimeoutException())
        .then(this,
              [this, giftId](const KxServerResponse& reply) {
                  if (reply.code != KxResultCode::Success)
                      throw KxPromiseError(promiseErrorMessage(reply), reply.code);
                  if (!reply.pbMsg)
                      throw KxPromiseError(QStringLiteral("数据空"), 0);
                  showTaskInfo(giftId, reply.pbMsg->intValue(QStringLiteral("data")));
              })
        .fail(this,
              [](const KxPromiseError& error) {
                  qInfo() << "vChargeBoxTips::openTips" << error.message() << error.code();
                  boxTipsToast(error.message());
              })
        .fail(this,
              [](const QtPromise::QPromiseTimeoutException&) {
                  qInfo() << "vChargeBoxTips::openTips"
                          << "请求超时";
                  boxTipsToast(QStringLiteral("请求超时"));
              })
        .fail(this, [] {
            qInfo() << "vChargeBoxTips::openTips"
                    << "未知错误";
            boxTipsToast(QStringLiteral("未知错误"));
        });
}

void vChargeBoxTips::showTaskInfo(QString id, qint64 value)
{
    const vFirstRechargeBoxInfo task = vFirstRechargeBox::getInstance()->getInfoById(id);
    m_labelName->setText(task.taskName);
    m_labelText->setText(boxTipsDescription(task.description, task.figures));
    // Without a positive target the progress label keeps the blank that openTips gave it.
    if (task.target > 0) {
        if (id == QLatin1String(kTimedTask)) {
            m_progress = value;
            // Drawn at once, as the timer's first tick comes a second later.
            updateClock();
            m_clockTimer.start();
        } else {
            // Capped at the target: 12 of 10 reads 10/10.
            const qint64 shown = qMin<qint64>(value, task.target);
            m_labelNum->setText(QStringLiteral("<font color=#3249FA>【%1/%2】</font>").arg(shown).arg(task.target));
        }
    }
    m_closeTimer.start();
    show();
}

// Shows m_progress as a time of day, then adds a second for the next tick. 3661 gives 01:01:01;
// from 86400 on the text is fixed, since a time of day would start again at 00:00:00. UTC keeps
// the local time zone from shifting the hours.
void vChargeBoxTips::updateClock()
{
    const QString clock = m_progress < kBoxTipsDaySeconds
        ? QDateTime::fromSecsSinceEpoch(m_progress, Qt::UTC).toString(QStringLiteral("hh:mm:ss"))
        : QStringLiteral("24:00:00");
    m_labelNum->setText(QStringLiteral("【%1】").arg(clock));
    ++m_progress;
}

// The signal covers the whole application, hence the check that the card is visible. The card
// stays only when the focus goes to one of its descendants; a null widget, as when the application
// loses the focus, hides it.
void vChargeBoxTips::sltFocusChanged(QWidget* old, QWidget* now)
{
    Q_UNUSED(old)
    if (isVisible() && !(now && now != this && isAncestorOf(now)))
        hide();
}
