#include "VLoginStyle.h"

#include <QColor>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

void VLoginStyle::makeShadowedWindow(QWidget* window, QWidget* frame)
{
    window->setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    window->setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(frame);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(5);
    frame->setGraphicsEffect(shadow);
}

namespace {
const char* const kLoginFrameSheet = R"(
#frame { background: white; border-radius: 8px; }
#label { border-top-left-radius: 8px; border-bottom-left-radius: 8px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #02FFD0, stop:1 #58B5EB); }
QLineEdit, QComboBox { font: 12px "微软雅黑"; border: 1px solid rgba(7, 7, 7, 0.5); border-radius: 8px; padding-left: 30px; }
QComboBox::down-arrow { image: url(:/ic_gengduo.png); }
QComboBox QAbstractItemView::item { height: 35px; }
#checkBox_pwd::indicator:unchecked { image: url(:/btn-wxz.png); }
#checkBox_pwd::indicator:checked { image: url(:/btn-xz.png); }
#pushButton_login, #pushButton_cancelLogin { font-family: "微软雅黑"; background: rgba(14, 242, 209, 1); border-radius: 8px; }
#pushButton_login:hover, #pushButton_cancelLogin:hover { background: #3CFFD5; }
#pushButton_min { border-image: url(:/Activity/ic_zxh.png); }
#pushButton_close { border-image: url(:/Activity/ic_gb.png); }
#pushButton_close:hover { background: #FA5468; }
)";
} // namespace

QFrame* VLoginStyle::buildLoginFrame(QWidget* window, const char* formName)
{
    window->setObjectName(QLatin1String(formName));
    window->setWindowTitle(QStringLiteral("登录"));
    window->setFixedSize(592, 332);
    auto* grid = new QGridLayout(window);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(0);
    auto* frame = new QFrame(window);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedSize(590, 330);
    frame->setStyleSheet(QString::fromUtf8(kLoginFrameSheet));
    grid->addWidget(frame);
    place<QLabel>(frame, "label", 0, 0, 248, 330);
    makeShadowedWindow(window, frame);
    return frame;
}

void VLoginStyle::placeIcon(QWidget* frame, const char* name, int x, int y, const QString& image)
{
    place<QLabel>(frame, name, x, y, 14, 14)->setPixmap(QPixmap(image));
}

void VLoginStyle::placeWindowButtons(QWidget* frame)
{
    auto* minimise = place<QPushButton>(frame, "pushButton_min", 514, 14, 24, 24);
    minimise->setToolTip(QStringLiteral("最小化"));
    auto* close = place<QPushButton>(frame, "pushButton_close", 550, 14, 24, 24);
    close->setToolTip(QStringLiteral("关闭"));
    minimise->setCursor(Qt::PointingHandCursor);
    close->setCursor(Qt::PointingHandCursor);
}
