// A small web server on 127.0.0.1 for the browser tests: each path serves a page with a known title.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

namespace qv::test {

class PageServer : public QObject {
    Q_OBJECT

public:
    // Listens on a free port of 127.0.0.1 until destroyed.
    PageServer();
    // Serves a page titled `title` at `path` ("/one.htm").
    void AddPage(const QString& path, const QString& title);
    QString Url(const QString& path) const;
    int Requests(const QString& path) const { return requests_.value(path); }

private:
    void Answer(class QTcpSocket* socket);
    QTcpServer server_;
    QMap<QString, QByteArray> pages_;
    QMap<QString, int> requests_;
};

} // namespace qv::test
