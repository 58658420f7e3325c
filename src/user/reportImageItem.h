#pragma once

#include <QPixmap>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;

// One picture slot of a report: empty, it shows the add tile; filled, the
// picture with its delete button above the tile.
class reportImageItem : public QWidget
{
    Q_OBJECT
public:
    explicit reportImageItem(QWidget* parent = nullptr);

    // A null picture is ignored.
    void setImage(const QPixmap& pixmap);
    bool hasImage() const;

signals:
    void sigUploadClicked();
    void sigDeleteImage(QPixmap nPixMap, reportImageItem* obj);

public slots:
    void sltDeleImageClicked();

private:
    QPixmap m_pixmap;
    QHBoxLayout* horizontalLayout = nullptr;
    QFrame* frame = nullptr;
    QPushButton* pushButton_add = nullptr;
    QWidget* widget_img = nullptr;
    QLabel* label_img = nullptr;
    QPushButton* pushButton_delete = nullptr;
};
