/*
 * Moves a reply's body into a buffer in pieces of at most 1 MiB. readyRead or readRest() queues a
 * piece, and readPiece() queues the next while bytes remain; once none do and the reply has
 * finished, it emits drained().
 */
#include "core/network/answer_reader.h"

#include <QMetaObject>
#include <QNetworkReply>

#include <algorithm>
#include <utility>

namespace dovrel {

AnswerReader::AnswerReader(QNetworkReply* reply) : QObject(reply), reply_(reply) {
    connect(reply, &QIODevice::readyRead, this, &AnswerReader::readLater);
}

bool AnswerReader::readRest() {
    if (reply_->bytesAvailable() <= 0) return false;
    readLater();
    return true;
}

QByteArray AnswerReader::take() {
    return std::exchange(body_, QByteArray());
}

void AnswerReader::readLater() {
    // Several readyRead signals before the queued call runs share that one call.
    if (pending_) return;
    pending_ = true;
    // Queued: the events and input waiting behind this turn come first.
    QMetaObject::invokeMethod(this, &AnswerReader::readPiece, Qt::QueuedConnection);
}

void AnswerReader::readPiece() {
    pending_ = false;
    const qint64 piece = std::min(reply_->bytesAvailable(), kPieceBytes);
    if (piece > 0) {
        const qsizetype at = body_.size();
        body_.resize(at + piece);
        const qint64 read = reply_->read(body_.data() + at, piece);
        // read() may give fewer bytes than asked, or -1 on failure; the buffer is cut back to what
        // arrived.
        body_.resize(at + std::max<qint64>(read, 0));
    }
    if (reply_->bytesAvailable() > 0) {
        readLater();
    } else if (reply_->isFinished()) {
        Q_EMIT drained();
    }
}

}  // namespace dovrel
