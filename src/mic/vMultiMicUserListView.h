#pragma once

#include <QListView>
#include <QPixmap>

// A list view that shows its empty-state picture while it has no rows.
class vMultiMicUserListView : public QListView
{
    Q_OBJECT
public:
    explicit vMultiMicUserListView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_emptyPicture;
};
