/*
 * Offers one frameless dialog in two forms. As constructed, it holds a single label with a fixed
 * notice. The first prepareTip call turns it for good into a question with two buttons, and later
 * calls only change its texts, answer and position. showTip prepares, runs the dialog modally and
 * returns m_answer, while a caller of prepareTip runs the dialog itself and uses the dialog
 * result.
 */
#include "vCloakPopup.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The selectors go by object name, so renaming a widget below silently drops its style.
const char* const kCloakPopupStyle =
    "#frame_tip { background-color: #FFFFFF; border-radius: 10px; }"
    "#labelCloakText { color: #232129; font-size: 14px; }"
    "#pushButton_ok2 { background-color: #0EF2D1; color: #1D1E31; border: none; border-radius: 16px;"
    " font-size: 14px; }"
    "#pushButton_cancel2 { background-color: #EEEEEE; color: #232129; border: none; border-radius: 16px;"
    " font-size: 14px; }"
    "#pushButton_ok2:hover { background-color: #3DF5DA; }"
    "#pushButton_cancel2:hover { background-color: #E2E2E2; }";

QPushButton* cloakPopupButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(112, 32);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

vCloakPopup::vCloakPopup(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // With no window frame and a translucent background, the corners outside the rounded tip frame
    // stay see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("vCloakPopup"));
    setStyleSheet(QLatin1String(kCloakPopupStyle));
    auto* layout = new QVBoxLayout(this);
    m_text = new QLabel(QStringLiteral("该用户已开启勇士斗篷"), this);
    m_text->setObjectName(QStringLiteral("labelCloakText"));
    layout->addWidget(m_text);
}

vCloakPopup::~vCloakPopup() = default;

// The white frame holding the text and both buttons, made on the first question.
void vCloakPopup::buildTipFrame()
{
    m_tipFrame = new QFrame(this);
    m_tipFrame->setObjectName(QStringLiteral("frame_tip"));
    m_tipFrame->setFixedWidth(380);
    auto* frameLayout = new QVBoxLayout(m_tipFrame);
    frameLayout->setContentsMargins(24, 28, 24, 20);
    frameLayout->setSpacing(22);
    // The notice label is reused: it moves from the popup's own layout into the frame, so that the
    // frame's background lies behind it.
    m_text->setParent(m_tipFrame);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    frameLayout->addWidget(m_text);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    m_cancel = cloakPopupButton("pushButton_cancel2", QStringLiteral("取消"), m_tipFrame);
    m_ok = cloakPopupButton("pushButton_ok2", QStringLiteral("确定"), m_tipFrame);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    frameLayout->addLayout(buttons);
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->addWidget(m_tipFrame);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // Stored before accept() ends the modal loop, because showTip reads it right after exec()
        // returns.
        m_answer = QDialogButtonBox::Ok;
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int vCloakPopup::showTip(const QString& text, const QString& okText, const QString& cancelText)
{
    prepareTip(text, okText, cancelText);
    exec();
    return m_answer;
}

void vCloakPopup::prepareTip(const QString& text, const QString& okText, const QString& cancelText)
{
    if (!m_tipFrame)
        buildTipFrame();
    m_text->setText(text);
    // An empty text keeps what the button shows now, which may come from an earlier call rather
    // than the built-in wording.
    if (!okText.isEmpty())
        m_ok->setText(okText);
    if (!cancelText.isEmpty())
        m_cancel->setText(cancelText);
    // Reset each time, so cancelling or pressing Escape yields Cancel even if the previous
    // question ended with Ok.
    m_answer = QDialogButtonBox::Cancel;
    // The size must be settled before centring. With an 800 x 600 owner and a 380 x 160 popup, the
    // offset is (399, 299) - (189, 79) = (210, 220) from the owner's corner.
    adjustSize();
    if (QWidget* owner = parentWidget())
        move(owner->mapToGlobal(owner->rect().center()) - rect().center());
}
