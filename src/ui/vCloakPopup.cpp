/*
 * Shows a frameless dialog that is either a plain tip or a two-button question. The constructor
 * builds all widgets with the button row hidden; prepareTip reveals the row, sets the texts and
 * centres the dialog on its parent. showTip does the same and then blocks in exec. The answer goes
 * out in two ways: m_result for showTip, and the dialog's own result code for callers that open it
 * themselves.
 */
#include "vCloakPopup.h"

#include "VWindowStack.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The # selectors match the object names set in buildForm, so a renamed widget loses its look.
const char kCloakPopupStyle[]
    = "* { font-family: 微软雅黑; }"
      "#frame { background-color: #1D1717; border-radius: 16px; border: 1px solid qlineargradient(spread:pad, x1:0, "
      "y1:0, x2:1, y2:0, stop:0 #FFC629, stop:1 #FFE535); border-image: none; }"
      "#label_text { color: #FFFFFF; font-size: 14px; }"
      "#frame_2 { border-radius: 19px; border: none; background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, "
      "y2:0, stop:0 #FFDB8F, stop:1 #B38A15); }"
      "#pushButton_cancel2 { border-radius: 18px; border: none; color: #FCC04E; background-color: #1D1717; }"
      "#pushButton_ok2 { border-radius: 19px; border: none; color: #630F0F; background-color: qlineargradient("
      "spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FFDB8F, stop:1 #B38A15); }";

QPushButton* cloakButtonOf(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// m_result starts as Cancel, so a first question closed with Escape counts as declined.
vCloakPopup::vCloakPopup(QWidget* parent)
    : QDialog(parent)
    , m_result(QMessageBox::Cancel)
{
    // Has to come first: the lines below use the button row and the buttons it creates.
    buildForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // A window that opens while the question waits goes under it.
    VWindowStack::install();
    // Without prepareTip the dialog stays a plain tip with no buttons.
    frame_button2->hide();
    connect(pushButton_cancel2, &QPushButton::clicked, this, &vCloakPopup::sltButtonCancel);
    connect(pushButton_ok2, &QPushButton::clicked, this, &vCloakPopup::sltButtonOk);
}

vCloakPopup::~vCloakPopup() = default;

void vCloakPopup::buildForm()
{
    setObjectName(QStringLiteral("vCloakPopup"));
    resize(312, 360);
    setMinimumWidth(312);
    setWindowTitle(QStringLiteral("隐身"));
    setStyleSheet(QString::fromUtf8(kCloakPopupStyle));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    auto* column = new QVBoxLayout(frame);
    column->setSpacing(12);
    column->setContentsMargins(11, 24, 11, 30);
    outer->addWidget(frame);

    label_text = new QLabel(QStringLiteral("TA身披勇士斗篷，勇士资料已被隐藏"), frame);
    label_text->setObjectName(QStringLiteral("label_text"));
    // Markup in a passed text is shown literally and not interpreted.
    label_text->setTextFormat(Qt::PlainText);
    label_text->setAlignment(Qt::AlignCenter);
    label_text->setWordWrap(true);
    column->addWidget(label_text);

    label_image = new QLabel(frame);
    label_image->setObjectName(QStringLiteral("label_image"));
    label_image->setFixedSize(126, 126);
    label_image->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/annual_cloak.png")));
    label_image->setScaledContents(true);
    column->addWidget(label_image, 0, Qt::AlignHCenter);

    frame_button2 = new QFrame(frame);
    frame_button2->setObjectName(QStringLiteral("frame_button2"));
    frame_button2->setFixedHeight(40);
    auto* row = new QHBoxLayout(frame_button2);
    row->setSpacing(14);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    frame_2 = new QFrame(frame_button2);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    // One pixel larger on each side than the 106 by 36 button inside; with the margins of 1 the
    // frame's gradient shows as a thin ring around the dark button.
    frame_2->setFixedSize(108, 38);
    auto* ring = new QHBoxLayout(frame_2);
    ring->setContentsMargins(1, 1, 1, 1);
    pushButton_cancel2 = cloakButtonOf("pushButton_cancel2", QStringLiteral("继续隐身"), frame_2);
    pushButton_cancel2->setMaximumSize(106, 36);
    pushButton_cancel2->setMinimumSize(106, 36);
    ring->addWidget(pushButton_cancel2);
    row->addWidget(frame_2);
    pushButton_ok2 = cloakButtonOf("pushButton_ok2", QStringLiteral("送礼"), frame_button2);
    pushButton_ok2->setFixedSize(108, 38);
    row->addWidget(pushButton_ok2);
    row->addStretch();
    column->addWidget(frame_button2);
    column->addStretch();
}

// exec runs a nested event loop, so other events are still handled before this returns. The value
// is a QMessageBox button, not a QDialog result code.
int vCloakPopup::showTip(const QString& text, const QString& okText, const QString& cancelText)
{
    prepareTip(text, okText, cancelText);
    exec();
    return m_result;
}

void vCloakPopup::prepareTip(const QString& text, const QString& okText, const QString& cancelText)
{
    // Comes before adjustSize because a layout leaves hidden widgets out of the size. On a dialog
    // not yet shown this only clears the hidden state.
    frame_button2->show();
    label_text->setText(text);
    // An empty text keeps what the button shows now, which may be the text of an earlier call on
    // the same dialog.
    if (!cancelText.isEmpty())
        pushButton_cancel2->setText(cancelText);
    if (!okText.isEmpty())
        pushButton_ok2->setText(okText);
    if (QWidget* owner = parentWidget()) {
        // The size must be final before rect().center() is read, or the dialog lands off centre.
        adjustSize();
        // A top-level window moves in screen coordinates, hence mapToGlobal. With an 800 by 600
        // parent at (100, 100) the centre is (499, 399); a 312 by 360 dialog has its own centre at
        // (155, 179) and goes to (344, 220).
        move(owner->mapToGlobal(owner->rect().center()) - rect().center());
    }
}

void vCloakPopup::sltButtonOk()
{
    // Set before accept, so slots run by the dialog's closing signals come after the answer is
    // stored. accept then ends the exec loop in showTip.
    m_result = QMessageBox::Ok;
    accept();
}

void vCloakPopup::sltButtonCancel()
{
    // Escape calls reject directly and does not pass here, so only the cancel button writes this
    // value.
    m_result = QMessageBox::Cancel;
    reject();
}
