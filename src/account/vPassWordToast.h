#pragma once

#include <QString>
#include <QWidget>

// The server's confirmation pop-up: a title, a text and two buttons, with
// the parameters the server wants back.
class vPassWordToast : public QWidget
{
    Q_OBJECT
public:
    explicit vPassWordToast(QWidget* parent = nullptr);
    ~vPassWordToast() override;

    void setType(int type);
    void setTitle(const QString& title);
    void setContent(const QString& content);
    void setConfirmText(const QString& text);
    void setCancelText(const QString& text);
    void setServerParams(const QString& params);

    int type() const { return m_type; }
    QString title() const { return m_title; }
    QString content() const { return m_content; }
    QString confirmText() const { return m_confirmText; }
    QString cancelText() const { return m_cancelText; }
    QString serverParams() const { return m_serverParams; }

private:
    int m_type = 0;
    QString m_title;
    QString m_content;
    QString m_confirmText;
    QString m_cancelText;
    QString m_serverParams;
};
