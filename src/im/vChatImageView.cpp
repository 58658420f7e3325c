#include "vChatImageView.h"

#include "KxPromiseError.h"
#include "vChatImageFormat.h"
#include "VImageLoader.h"
#include "vViewGifLabel.h"
#include "vViewImageLabel.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr int kUnreadableWidth = 464;
constexpr int kUnreadableHeight = 522;

const char* typeLog(vChatImageFormat::Kind kind)
{
    switch (kind) {
    case vChatImageFormat::Bmp:
        return "BMP格式";
    case vChatImageFormat::Jpeg:
        return "JPG格式";
    case vChatImageFormat::Png:
        return "PNG格式";
    case vChatImageFormat::Gif:
        return "GIF格式";
    case vChatImageFormat::Unknown:
        break;
    }
    return nullptr;
}
} // namespace

vChatImageView::vChatImageView(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    m_image->hide();
    m_gifArea->hide();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize(1920, 1080);
    m_screenWidth = size.width();
    m_screenHeight = size.height();
}

void vChatImageView::setupUi()
{
    setObjectName(QStringLiteral("vChatImageView"));
    resize(329, 394);
    setWindowTitle(QStringLiteral("查看图片"));
    m_outerLayout = new QVBoxLayout(this);
    m_outerLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_outerLayout->setSpacing(0);
    m_outerLayout->setContentsMargins(0, 0, 0, 0);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame_image"));
    m_frame->setStyleSheet(QStringLiteral("#frame_image\n{\nbackground: #152034;\nborder-radius: 6px;\n}"));
    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);

    m_top = new QWidget(m_frame);
    m_top->setObjectName(QStringLiteral("widget_top"));
    m_top->setFixedHeight(kTitleHeight);
    auto* topLayout = new QHBoxLayout(m_top);
    topLayout->setObjectName(QStringLiteral("horizontalLayout"));
    topLayout->setContentsMargins(16, 0, 10, 0);
    m_title = new QLabel(m_top);
    m_title->setObjectName(QStringLiteral("label_ic"));
    m_title->setFixedSize(65, 20);
    m_title->setStyleSheet(QStringLiteral("font-size: 14px;\nfont-family: 微软雅黑;\ncolor: #01EEC3;"));
    m_title->setText(QStringLiteral("查看图片"));
    topLayout->addWidget(m_title);
    topLayout->addItem(new QSpacerItem(203, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_close = new QPushButton(m_top);
    m_close->setObjectName(QStringLiteral("pushButton_close"));
    m_close->setFixedSize(20, 20);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setIcon(QIcon(QStringLiteral(":/Room/RoomInfo/ico_gb.png")));
    m_close->setIconSize(QSize(20, 20));
    m_close->setToolTip(QStringLiteral("关闭"));
    topLayout->addWidget(m_close);
    frameLayout->addWidget(m_top);

    m_main = new QWidget(m_frame);
    m_main->setObjectName(QStringLiteral("widget_main"));
    auto* mainLayout = new QVBoxLayout(m_main);
    mainLayout->setObjectName(QStringLiteral("verticalLayout"));
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(4, 4, 4, 4);
    m_image = new vViewImageLabel(m_main);
    m_image->setObjectName(QStringLiteral("widget_image"));
    mainLayout->addWidget(m_image);
    m_gifArea = new QWidget(m_main);
    m_gifArea->setObjectName(QStringLiteral("widget_gif"));
    auto* grid = new QGridLayout(m_gifArea);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    m_gifLabel = new vViewGifLabel(m_gifArea);
    m_gifLabel->setObjectName(QStringLiteral("label_gif"));
    m_gifLabel->setMinimumSize(100, 100);
    grid->addWidget(m_gifLabel, 1, 1);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    mainLayout->addWidget(m_gifArea);
    frameLayout->addWidget(m_main);
    m_outerLayout->addWidget(m_frame);
}

int vChatImageView::getImageType(const QString& path)
{
    bool opened = false;
    const vChatImageFormat::Kind kind = vChatImageFormat::sniff(path, &opened);
    if (!opened) {
        qInfo().noquote() << "文件读取失败";
        return -1;
    }
    if (const char* log = typeLog(kind))
        qInfo().noquote() << log;
    if (kind == vChatImageFormat::Unknown)
        return -1;
    return kind == vChatImageFormat::Gif ? 1 : 0;
}

QSize vChatImageView::getGifSize(const QString& path)
{
    const QSize size = vChatImageFormat::headerSize(path, vChatImageFormat::sniff(path));
    if (!size.isValid())
        qInfo().noquote() << QStringLiteral("[%1][file cant read]:").arg(QStringLiteral("vChatImageView::getGifSize"))
                          << path;
    return size;
}

QSize vChatImageView::gifPictureSize(const QSize& picture)
{
    const double w = picture.width();
    const double h = picture.height();
    if (w > kGifArea && w >= h)
        return QSize(kGifArea, static_cast<int>(h / w * kGifArea));
    if (h > kGifArea && w < h)
        return QSize(static_cast<int>(w / h * kGifArea), kGifArea);
    return picture;
}

QSize vChatImageView::stillAreaSize(const QSize& picture, const QSize& screen)
{
    const float w = picture.width();
    const float h = picture.height();
    const float tallest = screen.height() - 120;
    const float widest = screen.width() - 600;
    if (h < kUnreadableWidth && w < kUnreadableHeight)
        return QSize(kUnreadableWidth, kUnreadableHeight);
    if (h > w && h > tallest && h > 2 * w)
        return QSize(static_cast<int>((1 - w / h) * tallest), static_cast<int>(tallest));
    if (h > w && h > tallest)
        return QSize(static_cast<int>(w * tallest / h), static_cast<int>(tallest));
    if (h < w && w > widest && w > 2 * h)
        return QSize(static_cast<int>(widest), static_cast<int>(h > tallest ? tallest : (1 - h / w) * widest));
    if (h < w && w > widest)
        return QSize(static_cast<int>(widest), static_cast<int>(h > tallest ? tallest : h * widest / w));
    if (w == h && w > 500)
        return QSize(500, 500);
    return picture;
}

void vChatImageView::toShowImageView(const QString& path)
{
    const int type = getImageType(path);
    if (type == 1)
        showGif(path);
    else if (type == 0)
        showStill(path);
}

void vChatImageView::showGif(const QString& path)
{
    m_gifArea->show();
    m_gifArea->setFixedSize(kGifArea, kGifArea);
    const QSize size = getGifSize(path);
    if (!size.isValid())
        return;
    const QSize shown = gifPictureSize(size);
    m_gifLabel->playFile(path);
    m_gifLabel->setGifSize(shown.width(), shown.height());
    m_gifLabel->setViewSize(kGifArea, kGifArea);
}

void vChatImageView::showStill(const QString& path)
{
    const QSize size = vChatImageFormat::headerSize(path, vChatImageFormat::sniff(path));
    if (!size.isValid()) {
        qInfo().noquote()
            << QStringLiteral("[%1][file cant read]:").arg(QStringLiteral("vChatImageView::toShowImageView")) << path;
        m_image->setFixedSize(kUnreadableWidth, kUnreadableHeight);
        return;
    }
    m_image->show();
    const QSize area = stillAreaSize(size, screenSize());
    m_image->setFixedSize(area);
    // Decoded at most at the screen's size: the widget never shows more.
    const QSize screen = screenSize();
    const QSize fit = size.width() > screen.width() || size.height() > screen.height() ? screen : QSize();
    VImageLoader::loadAsync(path, fit)
        .then(this, [this](const QImage& image) { m_image->setImage(image); })
        .fail(this, [path](const KxPromiseError&) {
            qInfo().noquote()
                << QStringLiteral("[%1][file cant read]:").arg(QStringLiteral("vChatImageView::toShowImageView"))
                << path;
        });
}

void vChatImageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    move((m_screenWidth - width()) / 2, (m_screenHeight - height() - 40) / 2);
}

void vChatImageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->y() > 0 && event->y() < kTitleHeight) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void vChatImageView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void vChatImageView::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
