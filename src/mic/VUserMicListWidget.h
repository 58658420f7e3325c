#pragma once

#include "VDisconnectMic.h"

#include <QList>
#include <QRadioButton>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// The room's connect-mic list panel: the mic-request tab with the queue rows
// the room window puts in, and the anchor tab with an anchor search whose
// rows lead, through a confirmation, to the switch-room dialog.
class VUserMicListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VUserMicListWidget(QWidget* parent = nullptr);
    ~VUserMicListWidget() override;

    QRadioButton* micButton() const { return radioButton_mic; }
    // The widget the room window lays the queue rows into.
    QWidget* micListContents() const { return scrollAreaWidgetContents_mic; }
    // The edit the user types into on the anchor page (a window of its own).
    QLineEdit* findUserEdit() const { return m_findUserEdit; }
    bool isAnchorTabChecked() const;
    // Sizes the floating edit to the frame edit and puts it over it.
    void placeFindUserEdit();

    QRadioButton* anchorButton() const { return radioButton_anchorMic; }
    QPushButton* findButton() const { return pushButton_find; }
    QWidget* noFindWidget() const { return widget_noFind; }
    const QList<QWidget*>& resultRows() const { return m_resultRows; }
    VDisconnectMic* switchRoomDialog() { return &m_disconnectMic; }

public slots:
    void sltToggledMic(bool checked);
    void sltToggledAnchorMic(bool checked);
    void sltFindAnchor();
    void sltEnterRoomButton(const QString& anchorId, const QString& roomId, const QString& unionId,
                            const QString& nickName);
    void sltGotoMicListTab();
    void sltClearSearchAnchorList();

private:
    void buildForm();
    QWidget* buildTabStrip();
    QWidget* buildMicPage();
    QWidget* buildAnchorPage();
    void buildFindUserEdit();
    void connectLiveSignals();
    void clearResultRows(QVBoxLayout* layout);
    void showSearchReply(const class KxServerResponse& reply, QVBoxLayout* layout);

    QWidget* widget_listButton = nullptr;
    QRadioButton* radioButton_mic = nullptr;
    QLabel* label_mic = nullptr;
    QRadioButton* radioButton_anchorMic = nullptr;
    QLabel* label_anchorMic = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* page_mic = nullptr;
    QWidget* page_anchorMic = nullptr;
    QScrollArea* scrollArea_micCon = nullptr;
    QWidget* scrollAreaWidgetContents_mic = nullptr;
    QWidget* widget_find = nullptr;
    QLineEdit* lineEdit_finduser = nullptr;
    QPushButton* pushButton_find = nullptr;
    QScrollArea* scrollArea_anchorMicCon = nullptr;
    QWidget* scrollAreaWidgetContents_anchorMic = nullptr;
    QWidget* widget_noFind = nullptr;

    QList<QWidget*> m_resultRows;
    VDisconnectMic m_disconnectMic;
    // A window of its own with widget_find as parent; deleted with it.
    QLineEdit* m_findUserEdit = nullptr;
};
