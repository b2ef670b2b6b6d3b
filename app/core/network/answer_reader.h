#pragma once

#include <QByteArray>
#include <QObject>

class QNetworkReply;

namespace dovrel {

// Takes a reply's body as it arrives, a piece per turn of the event loop: a big answer that
// arrived whole while the window's thread was busy is not copied in one go.
class AnswerReader final : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 kPieceBytes = qint64{1} << 20;

    // A child of the reply, read from the reply's own thread.
    explicit AnswerReader(QNetworkReply* reply);

    // False when the reply holds nothing more; otherwise a piece is on its way and drained()
    // follows once the finished reply's body is all taken.
    bool readRest();
    qint64 bytesTaken() const { return body_.size(); }
    QByteArray take();

Q_SIGNALS:
    void drained();

private:
    void readLater();
    void readPiece();

    QNetworkReply* reply_;
    QByteArray body_;
    bool pending_ = false;
};

}  // namespace dovrel
