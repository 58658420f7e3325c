#pragma once

#include "VDialogDrag.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The security education centre: the user's header, four rule cards that
// open their pages in the system's browser and a feedback link to the
// customer-service chat. Closing only hides it.
class vSecurityCenter : public QWidget
{
    Q_OBJECT
public:
    explicit vSecurityCenter(QWidget* parent = nullptr);
    ~vSecurityCenter() override;

    // The page of an H5 define on "H5WebServer" in the system's browser;
    // false (and nothing opened) for a missing or non-http(s) address.
    static bool openH5Define(int define);

private slots:
    void on_pushButton_antiFraudClass_clicked();
    void on_pushButton_userRules_clicked();
    void on_pushButton_liveRules_clicked();
    void on_pushButton_unionRules_clicked();
    void on_pushButton_close_clicked();
    void on_pushButton_feeback_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildForm();
    QWidget* buildTitleBar();
    QWidget* buildUserHeader();
    QWidget* buildCardRow(const char* rowName, const char* layoutName, QPushButton* left, QPushButton* right);
    QPushButton* ruleButton(const char* name);
    void initButtonLabels();
    void fillHeader();

    QLabel* label_userIcon = nullptr;
    QLabel* label_userName = nullptr;
    VDialogDrag m_drag; // from the title bar
};
