/*
 * Answers HTTP requests on the loopback address from a map of prepared pages and counts them by
 * path. Each connection gathers its request until the head is complete, gets one response and is
 * then closed. Everything runs on Qt signals, so the owning thread must process events for a page
 * to be served.
 */
#include "page_server.h"

#include <QTcpSocket>

namespace qv::test {

PageServer::PageServer() {
    // Port 0 lets the system pick a free port, which Url reads back through serverPort.
    if (!server_.listen(QHostAddress::LocalHost, 0))
        qFatal("the page server cannot listen");
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is drained.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
            // Frees the socket when its connection ends; otherwise it would live as long as the
            // server.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void PageServer::AddPage(const QString& path, const QString& title) {
    // A single arg call fills both %1 places. The title goes in as raw HTML, unescaped.
    pages_[path] = QString("<html><head><title>%1</title></head><body><h1>%1</h1>"
                           "<p><a href=\"/elsewhere.htm\">elsewhere</a></p></body></html>")
                       .arg(title)
                       .toUtf8();
}

QString PageServer::Url(const QString& path) const {
    return QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

void PageServer::Answer(QTcpSocket* socket) {
    // The request is complete once its head has arrived; pages are only ever fetched with GET.
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    // A head can arrive in pieces, so the bytes so far stay on the socket until the blank line
    // comes.
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    // "GET /one.htm HTTP/1.1" splits into three words, the second being the path; a malformed line
    // gives an empty path.
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
    // Counted before the lookup, so requests answered with 404 count too.
    ++requests_[path];
    const auto page = pages_.constFind(path);
    const QByteArray body =
        page == pages_.constEnd() ? QByteArray("<html><body>not here</body></html>") : *page;
    const QByteArray status = page == pages_.constEnd() ? "404 Not Found" : "200 OK";
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // Qt sends the bytes still waiting to be written before it closes the connection.
    socket->disconnectFromHost();
}

} // namespace qv::test
