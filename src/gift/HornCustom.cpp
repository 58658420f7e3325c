/*
 * Builds the small window in which a user types a horn text, previews it and sends it. Preview and
 * send each make an asynchronous call on VLiveSession::checks(), and the answer decides what
 * m_preview shows. Sending ends in sigSendCustom; HornRandom, which is connected to it, encodes
 * the text and uses the prop. clearContent sets the empty state at construction and again on
 * closing.
 */
#include "HornCustom.h"

#include "KxPromiseError.h"
#include "VCheckPort.h"
#include "VLiveSession.h"
#include "VMarqueeLabel.h"
#include "VPagePort.h"
#include "vToastWidget.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QString hornCustomPlaceholder()
{
    // m_preview receives markup here, so typed texts are HTML-escaped before they go into the same
    // label; a typed "<b>" arrives there as "&lt;b&gt;".
    return QStringLiteral("<font color = #B3B3B3>预览内容</font>");
}

} // namespace

HornCustom::HornCustom(QWidget* parent)
    : VChatDragWindow<QWidget>(parent)
{
    vChatPopupSetup(*this, "HornCustom", QStringLiteral("自定义喊话"), QSize(355, 239),
                    QStringLiteral("background: rgba(255,255,255,1); border-radius: 10px;"));
    auto* title = new QLabel(QStringLiteral("自定义喊话"), this);
    title->setObjectName(QStringLiteral("label"));
    title->setGeometry(0, 10, 355, 16);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px; color: rgba(35,33,41,1);"));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("lineEditText"));
    m_edit->setGeometry(20, 44, 315, 36);
    // QLineEdit counts UTF-16 units, so an emoji outside the basic plane takes two of the 30.
    m_edit->setMaxLength(30);
    m_edit->setPlaceholderText(QStringLiteral("请输入喊话内容（30字以内）"));
    m_edit->setFrame(false);
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setFocusPolicy(Qt::ClickFocus);
    m_edit->setStyleSheet(QStringLiteral("font-size: 12px; color: black; background: #EAE9E9; border-radius: 18px;"));
    auto* preview = vChatPopupChild<QPushButton>(
        this, "pushbuttonPreview", QRect(134, 91, 88, 30), QStringLiteral("预览"),
        QStringLiteral("background: #01EEC3; border-radius: 15px; font-size: 14px; color: #212426;"));
    auto* close
        = vChatPopupChild<QPushButton>(this, "pushbuttonClose", QRect(320, 6, 24, 24), QString(),
                                       QStringLiteral("border-image: url(:/Activity/Annual/guanbi-pindao.png);"));
    m_preview = new VMarqueeLabel(this);
    m_preview->setObjectName(QStringLiteral("labelPreview"));
    m_preview->setGeometry(8, 133, 339, 36);
    m_preview->setStyleSheet(
        QStringLiteral("padding: 5px; border-radius: 18px; background: #EAE9E9; font-size: 14px; color: black;"));
    auto* send
        = vChatPopupChild<QPushButton>(this, "pushbuttonSendBoradcast", QRect(60, 185, 240, 40), QStringLiteral("确认"),
                                       QStringLiteral("background: rgba(14,242,209,1); border-radius: 20px;"
                                                      " font-size: 16px; color: rgba(29,30,49,1);"));
    // Created after the other children, the toast stacks above the controls it overlaps.
    m_toast = new vToastWidget(this);
    m_toast->setObjectName(QStringLiteral("widget_toast"));
    m_toast->setGeometry(30, 30, 301, 141);
    m_toast->hide();
    // Uses m_edit and m_preview, so it has to come after both are built.
    clearContent();
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(send, &QPushButton::clicked, this, &HornCustom::sltSendBroadcast);
    connect(preview, &QPushButton::clicked, this, &HornCustom::sltTextPreview);
}

void HornCustom::clearContent()
{
    m_edit->clear();
    m_preview->stopMarquee();
    m_preview->setText(hornCustomPlaceholder());
}

// Stops the marquee first, so the old preview does not scroll on while the filter's answer is
// awaited. The text goes out untrimmed and may be empty, unlike in sltSendBroadcast.
void HornCustom::sltTextPreview()
{
    m_preview->stopMarquee();
    VLiveSession::checks()
        .sensitiveWordFilter(m_edit->text(), QString(), QString(), -1, -1)
        .then(this, [this](const QString& filtered) { m_preview->setMarqueeText(filtered.toHtmlEscaped()); })
        .fail(this, [] { qInfo() << "预览自定义千里传音敏感词失败!"; });
}

void HornCustom::sltSendBroadcast()
{
    // The lambda below captures this trimmed copy, so the text that was checked is the text sent,
    // even if the line is edited before the answer. A line of spaces becomes empty and is refused
    // without a request.
    const QString text = m_edit->text().trimmed();
    if (text.isEmpty()) {
        emit VLiveSession::getInstance()->sigPopupNotify(QStringLiteral("请输入内容"));
        return;
    }
    VLiveSession::checks()
        .checkSensitiveWord(text, kHornSourceType)
        .then(this,
              [this, text](bool flagged) {
                  if (flagged) {
                      refuse(QStringLiteral("您发布的内容涉嫌违规，请修改后再试试吧~"));
                      return;
                  }
                  m_preview->setMarqueeText(text.toHtmlEscaped());
                  qInfo() << "发送自定义千里传音:" << text;
                  // Emitted last: HornRandom reacts by closing itself and this window, which
                  // clears the line and the preview.
                  emit sigSendCustom(text);
              })
        .fail(this, [this](const KxPromiseError& error) { m_toast->showToast(error.message()); })
        .fail(this, [] { qInfo() << "发送自定义千里传音敏感词失败!"; });
}

// Shows the refusal through the page port and in this window's own toast; the line keeps its text
// for correction.
void HornCustom::refuse(const QString& text)
{
    VLiveSession::pages().showToast(text);
    m_toast->showToast(text);
}

void HornCustom::closeEvent(QCloseEvent* event)
{
    // close() passes through here and drops the text; a plain hide(), as in HornRandom::hideEvent,
    // keeps it.
    clearContent();
    QWidget::closeEvent(event);
}
