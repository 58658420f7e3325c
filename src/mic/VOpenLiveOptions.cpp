#include "VOpenLiveOptions.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
template <typename T>
T* addNamedChild(QWidget* parent, QLayout* layout, const char* name, const QString& text = QString())
{
    auto* child = new T(parent);
    child->setObjectName(QString::fromLatin1(name));
    if (!text.isEmpty())
        child->setProperty("text", text);
    layout->addWidget(child);
    return child;
}

// Live mode and live type are groups of their own.
QHBoxLayout* addRow(QWidget* parent, QVBoxLayout* layout, const QString& caption)
{
    auto* row = new QWidget(parent);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(new QLabel(caption, row));
    layout->addWidget(row);
    return rowLayout;
}
} // namespace

VOpenLiveOptions::VOpenLiveOptions(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("VOpenLiveOptions { background: #2b2b33; border-radius: 6px; }"
                                 "QLabel, QRadioButton { color: white; }"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("直播间设置"), this));
    auto* logo = addNamedChild<QLabel>(this, layout, "label_liveLogo", QStringLiteral("点击上传封面"));
    logo->setFixedSize(80, 80);
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(QStringLiteral("QLabel { border: 1px dashed #888; }"));
    logo->setCursor(Qt::PointingHandCursor);
    auto* title = addNamedChild<QLineEdit>(this, layout, "lineEdit_liveTitle");
    title->setPlaceholderText(QStringLiteral("请输入直播标题"));
    addNamedChild<QComboBox>(this, layout, "comboBox_camera");
    QHBoxLayout* modes = addRow(this, layout, QStringLiteral("开播模式"));
    QWidget* modeRow = modes->parentWidget();
    addNamedChild<QRadioButton>(modeRow, modes, "radioButton_independMode", QStringLiteral("独立直播"))
        ->setChecked(true);
    addNamedChild<QRadioButton>(modeRow, modes, "radioButton_unionMode", QStringLiteral("公会直播"));
    QHBoxLayout* types = addRow(this, layout, QStringLiteral("直播类型"));
    QWidget* typeRow = types->parentWidget();
    addNamedChild<QRadioButton>(typeRow, types, "radioButton_beautyLive", QStringLiteral("颜值"))->setChecked(true);
    addNamedChild<QRadioButton>(typeRow, types, "radioButton_gameLive", QStringLiteral("游戏"));
    addNamedChild<QPushButton>(this, layout, "pushButton_openLive", QStringLiteral("开始直播"));
    addNamedChild<QPushButton>(this, layout, "pushButton_hide", QStringLiteral("隐藏"));
    resize(320, 360);
    hide();
}

void VOpenLiveOptions::showOptions()
{
    qInfo() << "VOpenLiveOptions::showOptions";
    show();
    raise();
}
