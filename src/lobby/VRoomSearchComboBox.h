#pragma once

#include "VRoomSearchResult.h"
#include "VRoomSearchResultItem.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The in-room search box above the room's side list: finds the room's users
// (and in a union room its channels) in the room data as the user types.
// Idle it is a transparent field with the placeholder "搜索".
class VRoomSearchComboBox : public QWidget
{
    Q_OBJECT
public:
    explicit VRoomSearchComboBox(QWidget* parent = nullptr);
    ~VRoomSearchComboBox() override;

    void setActive(bool on);
    void clearResultRows();
    void searchRoomUser(const QString& keyword, QVBoxLayout* layout);
    void searchUnionLiveRoom(const QString& keyword, QVBoxLayout* layout);

    bool isActive() const { return m_active; }
    VRoomSearchResult* resultPopup() const { return m_result; }
    QList<VRoomSearchResultItem*> resultRows() const;

signals:
    void sigRealTimeSearch(QString strSearch);

public slots:
    void sltTextChanged(QString text);
    void sltRealTimeSearch(QString strSearch);
    void sltPushButtonGo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void connectLiveManager();
    // Rows for the entries of one search mode; types other than accepted are logged.
    void addRows(const QString& keyword, QVBoxLayout* layout, int mode, bool withChannels, const char* invalidText);

    QPointer<VRoomSearchResult> m_result;
    QList<QPointer<VRoomSearchResultItem>> m_rows;
    bool m_active = false;
    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* widget_bg = nullptr;
    QLabel* label_search = nullptr;
    QLineEdit* lineEdit_search = nullptr;
    QPushButton* pushButton_go = nullptr;
};
