#pragma once

#include "E_LoadImageType.h"
#include "MessageInfo.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTextBrowser;

// One row of a notice list for the request tabs (2, 5, 6, 20, 21): the
// sender's avatar and name, the notice text and, for requests, agree and
// refuse or the answer.
class VMessageWarnItem : public QWidget
{
    Q_OBJECT

public:
    explicit VMessageWarnItem(QWidget* parent = nullptr);

    void setMessageInfo(const MessageInfo& info);
    const MessageInfo& messageInfo() const { return m_info; }

    // The text browser's text: the template text, a request kind's own text
    // when useRequestText, cut to 49 characters and "..." from 50 on.
    // Parameters are HTML-escaped: the result is rich text.
    static QString formatNoticeText(const QString& msgId, QStringList params, const bool& useRequestText);

    static bool isRequestKind(const QString& msgId);

public slots:
    void sltAgreeMessage();
    void sltRefustMessage();
    void sltFirToChangeWidget(QString userId, bool status);
    void sltToSetUserLogo(QString userId, QString imagePath, E_LoadImageType pType);
    void sltRequestUserInfoFinsh(QString userid);

private:
    void buildForm();
    bool isSafetyNotice() const;
    void answer(bool agree);
    void showResult(const QString& text);

    MessageInfo m_info;
    QFrame* frame = nullptr;
    QLabel* label_logo = nullptr;
    QLabel* label_userName = nullptr;
    QTextBrowser* textBrowser = nullptr;
    QLabel* label_result = nullptr;
    QPushButton* pushButton_refuse = nullptr;
    QPushButton* pushButton_agree = nullptr;
};
