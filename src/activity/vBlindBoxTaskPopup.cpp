/*
 * Shows a small window-modal reminder with a sentence built from three counts, and offers two ways
 * to answer it. showTaskInfo stores the values, rewrites the text and shows the popup. From there
 * one button sends the ignore request, the other emits the stored address for a receiver to open,
 * and both normally end in close().
 */
#include "vBlindBoxTaskPopup.h"

#include "ActivityCmd.h"

#include <QDebug>
#include <QFrame>
#include <QPushButton>
#include <QTextEdit>
#include <QtPromise>

namespace {

QPushButton* blindBoxButton(QWidget* parent, const char* name, const QRect& geometry, const char* picture)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/%1);").arg(QLatin1String(picture)));
    return button;
}

} // namespace

vBlindBoxTaskPopup::vBlindBoxTaskPopup(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    // The Dialog flag makes this a window of its own even with a parent, which window modality
    // needs. Changing the flags hides a widget, so it is done before the first show().
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    // Lets whatever lies behind the popup show through where the frame's picture is transparent.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::WindowModal);
}

vBlindBoxTaskPopup::~vBlindBoxTaskPopup() = default;

void vBlindBoxTaskPopup::buildForm()
{
    setObjectName(QStringLiteral("vBlindBoxTaskPopup"));
    setWindowTitle(QStringLiteral("vBlindBoxTaskPopup"));
    setFixedSize(293, 172);
    setStyleSheet(QString());
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 293, 212);
    frame->setMinimumSize(293, 173);
    frame->setStyleSheet(
        QStringLiteral("QFrame#frame{background-image: url(:/Activity/Activity/blind_box_task_bg.png);}"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    m_taskInfo = new QTextEdit(frame);
    m_taskInfo->setObjectName(QStringLiteral("textEdit_taskInfo"));
    m_taskInfo->setGeometry(29, 45, 236, 48);
    QFont font(QStringLiteral("微软雅黑"));
    font.setBold(false);
    font.setItalic(false);
    m_taskInfo->setFont(font);
    m_taskInfo->setStyleSheet(QStringLiteral("background: transparent;\nborder: 0px;\nfont: 14px \"微软雅黑\";\n"
                                             "color: rgb(255, 255, 255);"));
    m_taskInfo->setReadOnly(true);
    m_taskInfo->setOverwriteMode(false);
    // Has to follow setReadOnly(), which sets the interaction flags itself and would make the text
    // selectable by mouse again.
    m_taskInfo->setTextInteractionFlags(Qt::NoTextInteraction);
    m_taskInfo->setLayoutDirection(Qt::RightToLeft);
    m_taskInfo->setPlaceholderText(QStringLiteral("今日任务已完成3个，再完成7个任务可领取666星钻哦~"));
    m_taskInfo->setAlignment(Qt::AlignHCenter);
    auto* ignore = blindBoxButton(frame, "btn_ignore", QRect(38, 115, 88, 35), "blind_box_task_ignore_btn.png");
    auto* show = blindBoxButton(frame, "btn_showTaskInfo", QRect(150, 115, 108, 35), "blind_box_task_show_btn.png");
    connect(ignore, &QPushButton::clicked, this, &vBlindBoxTaskPopup::sltIgnoreBtnClick);
    connect(show, &QPushButton::clicked, this, &vBlindBoxTaskPopup::sltShowTaskBtnClick);
}

// Address, counts and text are replaced together, so a popup used again carries nothing over from
// the previous call. Each arg() fills the lowest marker left, so the order of the calls matters:
// 3, 7 and 666 read as 3 done, 7 to go, 666 to earn.
void vBlindBoxTaskPopup::showTaskInfo(QString openUrl, int finishCount, int unFinishCount, int starDiamondCount)
{
    m_openUrl = openUrl;
    m_finishCount = finishCount;
    m_unFinishCount = unFinishCount;
    m_starDiamondCount = starDiamondCount;
    // Plain text: nothing of the reply is read as markup.
    m_taskInfo->setPlainText(QStringLiteral("今日任务已完成%1个,再完成%2个任务可领取%3星钻哦~")
                                 .arg(finishCount)
                                 .arg(unFinishCount)
                                 .arg(starDiamondCount));
    // Alignment is a property of paragraphs and setPlainText() has just replaced them, so it is
    // applied again over the whole text.
    m_taskInfo->selectAll();
    m_taskInfo->setAlignment(Qt::AlignHCenter);
    // textCursor() returns a copy, so clearing its selection has no effect until the cursor is set
    // back; without that the text would stay highlighted.
    QTextCursor cursor = m_taskInfo->textCursor();
    cursor.clearSelection();
    m_taskInfo->setTextCursor(cursor);
    show();
}

// The empty fail handler drops an error without telling the user.
void vBlindBoxTaskPopup::sltIgnoreBtnClick()
{
    // The outcome is not awaited: the reminder goes at once.
    ActivityCmd_ignoreTaskRemind().fail([] {});
    close();
}

void vBlindBoxTaskPopup::sltShowTaskBtnClick()
{
    // Without an address nothing is emitted and the popup stays open, leaving the ignore button as
    // the answer.
    if (m_openUrl.isEmpty()) {
        qDebug() << "vBlindBox Task Popup url error";
        return;
    }
    emit showTaskClicked(m_openUrl);
    close();
}
