#pragma once

#include <QString>
#include <QWidget>

class QLabel;
struct stRoomSearchItem;

// One row of the in-room search: avatar (or channel icon), the bracketed
// id or pretty number and the name with the keyword highlighted.
class VRoomSearchResultItem : public QWidget
{
    Q_OBJECT
public:
    explicit VRoomSearchResultItem(QWidget* parent = nullptr);

    void setData(const stRoomSearchItem& item, const QString& keyword);
    // Raises the live manager's selection of the row's user or channel.
    void selectItem();
    // Closes and empties every search box, then selects the row.
    void choose();

    // The name with each occurrence of keyword highlighted, as escaped rich text.
    static QString highlighted(const QString& name, const QString& keyword);

    int type() const { return m_type; }
    QString id() const { return m_id; }

public slots:
    void sltRoomSearchResultItemSetPixmap(int type, QString id, QString userLogoPath);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void showAvatar(const QPixmap& picture);

    int m_type = 0;
    QString m_id;
    QString m_name;
    QString m_parentId;
    QString m_keyword;
    QWidget* widget_bg = nullptr;
    QWidget* widget_logo = nullptr;
    QLabel* label_logo = nullptr;
    QLabel* label_name = nullptr;
};
