#pragma once

#include "RedEnvelopeTypeInfo.h"

#include <QDialog>

class QAbstractButton;
class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;

// The frameless choice of who may grab an envelope: the three kinds side by
// side, locked kinds with a padlock. A choice or a click elsewhere hides it;
// sigHide tells the owner, which reuses the dialog.
class vRedEnvelopeCoverSelectedWidget : public QDialog
{
    Q_OBJECT
public:
    explicit vRedEnvelopeCoverSelectedWidget(QWidget* parent = nullptr);

    void setSelectedType(int type);
    void setTypeInfos(const RedEnvelopeTypeMap& infos);
    int getSelectedType() const { return selectedType; }

signals:
    void sigHide();

private slots:
    void sltButtonClicked(QAbstractButton* btn);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildForm();
    void drawSelection(QAbstractButton* chosen);

    QLabel* label_title = nullptr;
    QPushButton* pushButton_member = nullptr;
    QPushButton* pushButton_conspicuous = nullptr;
    QPushButton* pushButton_allOverTheWorld = nullptr;
    QFrame* frame_member = nullptr;
    QFrame* frame_conspicuous = nullptr;
    QFrame* frame_allOverTheWorld = nullptr;
    QLabel* label_conspicuousLock = nullptr;
    QLabel* label_allOverTheWorldLock = nullptr;

    int selectedType = 1;
    QButtonGroup* buttonGroup = nullptr;
    RedEnvelopeTypeMap typeInfos;
};
