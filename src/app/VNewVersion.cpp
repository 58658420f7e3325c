#include "VNewVersion.h"

#include "VKitStyleFile.h"
#include "VLoginStyle.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>

using VLoginStyle::place;

namespace {
const char* const kNewVersionSheet = R"(
#widget_version_bg { border-radius: 8px; background: rgb(255, 255, 255); }
#pushButton_version_close { border-image: url(:/panel_close.png); }
#pushButton_version_close:hover { border-radius: 4px; background: rgba(0, 0, 0, 0.15); }
#label_version_title { font-weight: 75; font-size: 24px; font-family: "微软雅黑"; color: rgb(76, 88, 255); }
#pushButton_version_cancle { border-radius: 2px; font: 12px "微软雅黑"; color: rgb(34, 35, 36); background: rgb(235, 241, 250); }
#pushButton_version_cancle:hover { background: rgb(218, 224, 232); }
#pushButton_version_update { border-radius: 2px; font: 12px "微软雅黑"; color: rgb(255, 255, 255); background: rgb(51, 85, 255); }
#pushButton_version_update:hover { background: rgb(17, 47, 246); }
#textBrowser { font-family: 微软雅黑; font-size: 14px; color: #222324; border-width: 0; border-style: outset; }
)";
} // namespace

VNewVersion::VNewVersion(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    connect(m_close, &QPushButton::clicked, this, &VNewVersion::sltCancleUpdate);
    connect(m_cancel, &QPushButton::clicked, this, &VNewVersion::sltCancleUpdate);
    connect(m_update, &QPushButton::clicked, this, &VNewVersion::sltUpdateAndExit);
    // The scroll bar of "ui//qss/blackScrollbar.qss".
    const QString scrollSheet = VKitStyleFile::read(QStringLiteral("blackScrollbar.qss"));
    if (!scrollSheet.isEmpty())
        m_notes->verticalScrollBar()->setStyleSheet(scrollSheet);
}

void VNewVersion::buildForm()
{
    setObjectName(QStringLiteral("VVersionUpdate"));
    setWindowTitle(QStringLiteral("VVersionUpdate"));
    setFixedSize(260, 267);
    setStyleSheet(QString::fromUtf8(kNewVersionSheet));
    place<QWidget>(this, "widget_version_bg", 0, 0, 260, 267)->setAttribute(Qt::WA_StyledBackground);
    auto* header = place<QLabel>(this, "label_version_up", 0, 0, 260, 87);
    header->setStyleSheet(QStringLiteral("border-image: url(:/BG_gengxin.png);"));
    header->setScaledContents(false);
    m_title = place<QLabel>(this, "label_version_title", 94, 40, 72, 30);
    m_title->setText(QStringLiteral("新版本"));
    m_cancel = place<QPushButton>(this, "pushButton_version_cancle", 30, 211, 94, 32);
    m_cancel->setText(QStringLiteral("暂不更新"));
    m_update = place<QPushButton>(this, "pushButton_version_update", 138, 211, 94, 32);
    m_update->setText(QStringLiteral("更新"));
    m_notes = place<QTextBrowser>(this, "textBrowser", 32, 90, 196, 90);
    m_notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_notes->setHtml(QStringLiteral("<p>1. 新功能</p><p>2. 体验优化</p><p>3. 问题修复</p>"));
    m_close = place<QPushButton>(this, "pushButton_version_close", 230, 6, 24, 24);
    for (QPushButton* button : { m_cancel, m_update, m_close })
        button->setCursor(Qt::PointingHandCursor);
}

void VNewVersion::setVersion(const QString& text)
{
    const QString title = (text.isEmpty() ? QStringLiteral("新版本") : text).left(7);
    const int width = int(title.size() / 3.0 * 72 + 0.5);
    m_title->setFixedWidth(width);
    m_title->move((this->width() - width) / 2, m_title->y());
    m_title->setText(title);
}

void VNewVersion::setDescription(const QString& text)
{
    m_notes->setText(text);
}

void VNewVersion::setForceUpdate()
{
    m_close->hide();
    m_cancel->hide();
    m_update->setFixedWidth(106);
    m_update->move((width() - 106) / 2, m_update->y());
}

void VNewVersion::sltCancleUpdate(bool)
{
    releaseKeyboard();
    close();
    emit sigCancleUpdate();
}

void VNewVersion::sltUpdateAndExit(bool)
{
    emit sigUpdateAndExit();
}
