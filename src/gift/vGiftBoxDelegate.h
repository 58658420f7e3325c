#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStyledItemDelegate>

// Paints one gift of the gift-box strip: its picture over its name. Pictures
// are decoded once per gift id off the GUI thread and kept.
class vGiftBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit vGiftBoxDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    void clearImageCache();
    // The gift's picture at 36 x 36; null while it is not decoded yet (the
    // decode starts then) or when the gift has no readable picture.
    QPixmap giftPixmap(const QString& giftId) const;

public slots:
    void sltResetItemResources(const QModelIndex& topLeft, const QModelIndex& bottomRight);

private:
    void loadImage(const QString& giftId) const;

    // Filled while painting.
    mutable QHash<QString, QImage> m_images;
    mutable QSet<QString> m_loading;
};
