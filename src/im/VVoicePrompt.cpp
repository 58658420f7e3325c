/*
 * Builds a frameless, application-modal window that asks for confirmation before a voice message
 * plays. buildForm places the widgets at fixed coordinates and styles them by object name, and the
 * constructor then wires the buttons. Cancel and the close button just close the window, while OK
 * stores the "don't ask again" choice if it is ticked, closes, and emits sigPlay. The window
 * neither plays anything nor reads the stored choice itself.
 */
#include "VVoicePrompt.h"

#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VRoomPort.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The selectors match object names set in buildForm, so renaming a widget there without changing
// it here silently drops its style.
const char* const kPromptStyle
    = "#widget_bg{background-color:white;border-radius:2px;}"
      "#label_head{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(51,85,255,255),stop:1 "
      "rgba(25,178,255,255));"
      "border-top-left-radius:2px;border-top-right-radius:2px;}"
      "#label_title{font-size:14px;font-family:\"PingFangSC-Medium\";font-weight:bold;color:white;}"
      "#label_prompt{font-size:14px;font-family:\"PingFangSC-Regular\";color:rgb(34,35,36);}"
      "#radioButton_xuanzhong{font-size:12px;font-family:\"PingFangSC-Regular\";color:rgba(34,35,36,40%);}"
      "#radioButton_xuanzhong:hover{color:rgb(34,35,36);}"
      "#radioButton_xuanzhong::indicator{width:13px;height:13px;border:1px solid rgba(34,35,36,40%);border-radius:6px;}"
      "#radioButton_xuanzhong::indicator:checked{border:none;image:url(:/ic_xuanzhong_gou.png);}"
      "#line_fenge{background-color:rgba(240,240,240,15%);border:none;}"
      "#pushButton_ok{border-radius:4px;background-color:rgb(245,247,250);font-size:16px;"
      "font-family:\"PingFangSC-Regular\";color:rgb(34,35,36);}"
      "#pushButton_ok:hover{background-color:rgb(226,231,239);}"
      "#pushButton_cancle{border-radius:4px;font-size:16px;font-family:\"PingFangSC-Regular\";color:white;"
      "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(51,85,255,255),stop:1 rgba(25,178,255,255));}"
      "#pushButton_cancle:hover{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(56,139,255,255),"
      "stop:1 rgba(55,218,255,255));}"
      "#pushButton_close{border:none;background:transparent;}"
      "#pushButton_close:hover{border-radius:4px;background-color:rgba(0,38,96,0.13);}";

// The name has to equal the button's selector in kPromptStyle. The geometry is in the parent's
// coordinates, as no layout places the button.
QPushButton* promptButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

VVoicePrompt::VVoicePrompt(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    // Has to come before the connects, which need the buttons it creates.
    buildForm();
    setWindowTitle(QStringLiteral("播放语音"));
    // Qt::Window makes this a window of its own even when a parent is given. Changing the flags of
    // a visible widget would hide it, so this is done before the first show.
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    // With the window itself transparent, the rounded corners of widget_bg show what lies behind
    // instead of a square edge.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);
    connect(pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButton_cancle, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButton_ok, &QPushButton::clicked, this, &VVoicePrompt::sltSure);
}

void VVoicePrompt::buildForm()
{
    setObjectName(QStringLiteral("VVoicePrompt"));
    // The fixed size and the zero margins make widget_bg exactly 300 by 214, which the absolute
    // positions below rely on.
    setFixedSize(300, 214);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    widget_bg = new QWidget(this);
    widget_bg->setObjectName(QStringLiteral("widget_bg"));
    layout->addWidget(widget_bg);

    auto* head = new QLabel(widget_bg);
    head->setObjectName(QStringLiteral("label_head"));
    head->setGeometry(0, 0, 300, 36);
    auto* title = new QLabel(QStringLiteral("操作提示"), widget_bg);
    title->setObjectName(QStringLiteral("label_title"));
    title->setGeometry(14, 11, 56, 14);
    pushButton_close = promptButton(widget_bg, "pushButton_close", QRect(270, 6, 24, 24), QString());
    pushButton_close->setIcon(QIcon(QStringLiteral(":/guanbi.png")));
    pushButton_close->setIconSize(QSize(24, 24));
    label_prompt = new QLabel(QStringLiteral("若播放语音会自动关闭你的麦克风哦，你可以右键将语音转文字。"), widget_bg);
    label_prompt->setObjectName(QStringLiteral("label_prompt"));
    label_prompt->setGeometry(19, 69, 262, 40);
    label_prompt->setAlignment(Qt::AlignCenter);
    label_prompt->setWordWrap(true);
    radioButton_xuanzhong = new QRadioButton(QStringLiteral("不再提示"), widget_bg);
    radioButton_xuanzhong->setObjectName(QStringLiteral("radioButton_xuanzhong"));
    radioButton_xuanzhong->setGeometry(24, 135, 66, 16);
    radioButton_xuanzhong->setCursor(Qt::PointingHandCursor);
    // A lone radio button would never uncheck by a second click.
    radioButton_xuanzhong->setAutoExclusive(false);
    auto* line = new QFrame(widget_bg);
    line->setObjectName(QStringLiteral("line_fenge"));
    line->setGeometry(0, 165, 300, 2);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The two buttons leave equal margins: 8 + 139 ends at 147, then a gap of 6, and 153 + 139
    // ends at 292, 8 short of 300.
    pushButton_ok = promptButton(widget_bg, "pushButton_ok", QRect(8, 173, 139, 33), QStringLiteral("确定"));
    pushButton_cancle = promptButton(widget_bg, "pushButton_cancle", QRect(153, 173, 139, 33), QStringLiteral("取消"));
    setStyleSheet(QLatin1String(kPromptStyle));
}

void VVoicePrompt::showEvent(QShowEvent* event)
{
    // The same prompt can be shown again after closing, so a tick left from a cancelled round is
    // cleared here.
    radioButton_xuanzhong->setChecked(false);
    QWidget::showEvent(event);
}

void VVoicePrompt::sltSure()
{
    if (radioButton_xuanzhong->isChecked()) {
        // The user id is the group, so the choice is kept per user. Cancelling with the box ticked
        // saves nothing.
        VLiveSession::room().setTempValue(VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")),
                                          QStringLiteral("voice_no_prompt"), QStringLiteral("true"));
    }
    // Closing first takes the modal window away before a directly connected slot of sigPlay runs.
    close();
    emit sigPlay();
}
