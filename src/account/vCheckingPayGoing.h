#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The real-name authentication form: name, identity number and the two card
// photos, uploaded and submitted; a waiting overlay after the server took it,
// then the form closes. Made anew for each opening; deletes itself on close.
// Number, name and photos stay in memory only.
class vCheckingPayGoing : public QWidget
{
    Q_OBJECT

public:
    explicit vCheckingPayGoing(QWidget* parent = nullptr);
    ~vCheckingPayGoing() override;

    // A new form, centred on the visible room window, shown.
    static vCheckingPayGoing* open();

    static bool isValidIdCard(const QString& number);
    static QString fileMd5(const QString& path);
    static QByteArray readFileBytes(const QString& path);

protected slots:
    void sltGetPicZheng();
    void sltGetPicFan();
    void sltPostUserCertification();
    void sltTimeOut();

private:
    // What one submission carries, copied when it starts.
    struct Submission
    {
        QString number;
        QString name;
        QString frontMd5;
        QString backMd5;
        QByteArray front;
        QByteArray back;
    };

    void setupForm();
    void choosePicture(int side);
    void clearPicture(int side);
    void startChain(const Submission& submission);
    void showReviewing();
    void showChainFailure(const QString& text);

    QLabel* label_11 = nullptr;
    QPushButton* pushButton_close = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* label_5 = nullptr;
    QLineEdit* lineEdit_name = nullptr;
    QLineEdit* lineEdit_number = nullptr;
    QLabel* label_6 = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* label_8 = nullptr;
    QLabel* label_10 = nullptr;
    QLabel* label_9 = nullptr;
    QPushButton* pushButton_check = nullptr;
    QLabel* label_pic2 = nullptr;
    QLabel* label_pic1 = nullptr;
    QPushButton* pushButton_pushFan = nullptr;
    QPushButton* pushButton_pushZheng = nullptr;
    QPushButton* pushButton_fanClose = nullptr;
    QPushButton* pushButton_zhengClose = nullptr;
    QLabel* label_checking = nullptr;
    QLabel* label_checkingText = nullptr;

    QTimer closeTimer;
    int closeCountdown = 0;
    QString frontMd5;
    QString backMd5;
    QByteArray frontImageData;
    QByteArray backImageData;
};
