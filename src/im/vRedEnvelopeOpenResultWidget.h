#pragma once

#include "stBroRedEnvelopeInfo.h"

#include <QDialog>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class VImageLabel;

// The base of the four windows that show what opening a brothers-group red
// envelope gave: the record, the window set-up, the parts the forms share
// (body, avatar and its ring, name, greeting, kind, close button) and the
// fill operations.
class vRedEnvelopeOpenResultWidget : public QDialog
{
    Q_OBJECT
public:
    explicit vRedEnvelopeOpenResultWidget(QWidget* parent = nullptr);

    // Stores the record and fills the form.
    virtual void setData(stBroRedEnvelopeInfo info) = 0;

    stBroRedEnvelopeInfo data() const { return m_info; }

    // Fetches a gift cover (a path below the image server) into the gift
    // cache and hands done the local file while context lives; an empty path
    // or a failed download calls nothing.
    static void downloadCover(QObject* context, const QString& cover, std::function<void(const QString&)> done);

protected:
    virtual void initWindow();
    virtual void initConnect();

    // The shared parts; the kind label at typeTop (y in the body).
    void buildCommon(int typeTop);

    void setBackground(QWidget* widget);
    void setExchange(QLabel* label);
    void setGiftImage(QWidget* widget);
    void setGreeting(QLabel* label);
    void setName(QLabel* label);
    void setPortrait(VImageLabel* label);
    void setType(QLabel* label);
    void showDetail();
    // The portrait, name and greeting of the record.
    void fillHead();

    // The detail link under the body's content.
    void buildDetailLink();

    stBroRedEnvelopeInfo m_info;

    QFrame* frame = nullptr;
    QLabel* label_portraitBorder = nullptr;
    VImageLabel* label_portrait = nullptr;
    QLabel* label_name = nullptr;
    QLabel* label_greeting = nullptr;
    QLabel* label_type = nullptr;
    QPushButton* pushButton_close = nullptr;
    QPushButton* pushButton_detail = nullptr;
    QLabel* label_detailIcon = nullptr;
};
