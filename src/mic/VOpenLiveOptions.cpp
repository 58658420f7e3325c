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
T* addNamedChild(QWidget* parent, QLayout* layout, const char* name)
{
    auto* child = new T(parent);
    child->setObjectName(QString::fromLatin1(name));
    layout->addWidget(child);
    return child;
}
} // namespace

VOpenLiveOptions::VOpenLiveOptions(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    addNamedChild<QLineEdit>(this, layout, "lineEdit_liveTitle");
    addNamedChild<QLabel>(this, layout, "label_liveLogo");
    addNamedChild<QComboBox>(this, layout, "comboBox_camera");
    addNamedChild<QRadioButton>(this, layout, "radioButton_independMode")->setChecked(true);
    addNamedChild<QRadioButton>(this, layout, "radioButton_unionMode");
    // Live type is a group of its own, apart from the live mode.
    auto* typeGroup = new QWidget(this);
    auto* typeLayout = new QHBoxLayout(typeGroup);
    addNamedChild<QRadioButton>(typeGroup, typeLayout, "radioButton_beautyLive")->setChecked(true);
    addNamedChild<QRadioButton>(typeGroup, typeLayout, "radioButton_gameLive");
    layout->addWidget(typeGroup);
    addNamedChild<QPushButton>(this, layout, "pushButton_openLive");
    addNamedChild<QPushButton>(this, layout, "pushButton_hide");
    hide();
}

void VOpenLiveOptions::showOptions()
{
    qInfo() << "VOpenLiveOptions::showOptions";
    show();
    raise();
}
