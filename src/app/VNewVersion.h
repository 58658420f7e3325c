#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;

// Offers a newer client version: title, notes, "not now" and "update".
class VNewVersion : public QWidget
{
    Q_OBJECT
public:
    explicit VNewVersion(QWidget* parent);

    void setVersion(const QString& text);
    void setDescription(const QString& text);
    void setForceUpdate();

signals:
    void sigCancleUpdate();
    void sigUpdateAndExit();

public slots:
    void sltCancleUpdate(bool checked);
    void sltUpdateAndExit(bool checked);

private:
    void buildForm();

    QLabel* m_title = nullptr;
    QTextBrowser* m_notes = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_close = nullptr;
};
