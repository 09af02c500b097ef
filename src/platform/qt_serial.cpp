#include "platform/qt_serial.h"
#include "platform/qt_text.h"

#include "common/errors.h"
#include "common/paths.h"

#include <QFileInfo>

#include <filesystem>
#include <limits>

namespace qv {

namespace {

// Error numbers the callers have always seen from the port.
constexpr int errInvalidPortNumber = 8002;
constexpr int errPortAlreadyOpen = 8005;

constexpr int FirstPort = 1;

} // namespace

QtSerialPort::QtSerialPort(std::string programFolder) : folder_(std::move(programFolder)) {
    // A device that has gone away reports a read error at every turn of the event loop, which would
    // keep the program busy for the rest of the run: the port is closed then, from the event loop, so
    // that it is not closed under a running call.
    QObject::connect(&serial_, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
        if ((error == QSerialPort::ReadError || error == QSerialPort::ResourceError) &&
            hangUpSession_ != session_) {
            hangUpSession_ = session_;
            const unsigned session = session_;
            QMetaObject::invokeMethod(
                &serial_, [this, session] { HangUp(session); }, Qt::QueuedConnection);
        }
    });
}

QtSerialPort::~QtSerialPort() {
    Close();
}

void QtSerialPort::SetCommPort(int port) {
    if (port < FirstPort || port > SerialPortCount)
        throw EngineError(errInvalidPropertyValue);
    port_ = port;
}

std::string QtSerialPort::DevicePath(int port) const {
    const std::string link = ResolveInFolder(folder_, "ports\\COM" + std::to_string(port));
    std::error_code ec;
    // A link that points nowhere still names the port: opening it fails, as for a missing device.
    if (std::filesystem::symlink_status(link, ec).type() != std::filesystem::file_type::not_found && !ec)
        return link;
    return "/dev/ttyS" + std::to_string(port - 1);
}

void QtSerialPort::Open() {
    if (serial_.isOpen())
        throw EngineError(errPortAlreadyOpen, "Port already open");
    pending_.clear();
    ++session_;
    const QString path = Text(DevicePath(port_));
    // The device itself, not the link, so that the lock taken on opening is the device's.
    const QString device = QFileInfo(path).canonicalFilePath();
    serial_.setPortName(device.isEmpty() ? path : device);
    serial_.setBaudRate(QSerialPort::Baud9600);
    serial_.setDataBits(QSerialPort::Data8);
    serial_.setParity(QSerialPort::NoParity);
    serial_.setStopBits(QSerialPort::OneStop);
    serial_.setFlowControl(QSerialPort::NoFlowControl);
    if (!serial_.open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = serial_.error();
        const std::string reason = Bytes(serial_.errorString());
        serial_.clearError();
        if (error == QSerialPort::PermissionError)
            throw EngineError(errPortAlreadyOpen, "Port already open");
        throw EngineError(errInvalidPortNumber, reason.empty() ? "Invalid port number" : reason);
    }
    ApplyRts();
}

void QtSerialPort::Close() {
    pending_.clear();
    if (serial_.isOpen())
        serial_.close();
    serial_.clearError();
}

void QtSerialPort::HangUp(unsigned session) {
    // A port closed and opened again since the failure is another connection: it stays open.
    if (session != session_ || !serial_.isOpen())
        return;
    const QByteArray rest = serial_.readAll();
    pending_.append(rest.constData(), static_cast<size_t>(rest.size()));
    serial_.close();
    serial_.clearError();
}

bool QtSerialPort::IsOpen() const {
    return serial_.isOpen();
}

void QtSerialPort::TakeInReceived() {
    // waitForReadyRead(0) reads what the system holds without waiting and without the event loop; a few
    // rounds take in a burst larger than one system read. A peer that went away ends it at once.
    for (int round = 0; round < 8 && serial_.waitForReadyRead(0); ++round) {
    }
    serial_.clearError();
}

int QtSerialPort::InBufferCount() {
    qint64 count = static_cast<qint64>(pending_.size());
    if (serial_.isOpen()) {
        TakeInReceived();
        count += serial_.bytesAvailable();
    }
    return static_cast<int>(std::min<qint64>(count, std::numeric_limits<int>::max()));
}

std::string QtSerialPort::ReadAll() {
    std::string data;
    data.swap(pending_);
    if (serial_.isOpen()) {
        TakeInReceived();
        const QByteArray received = serial_.readAll();
        data.append(received.constData(), static_cast<size_t>(received.size()));
    }
    return data;
}

void QtSerialPort::DiscardInput() {
    pending_.clear();
    if (!serial_.isOpen())
        return;
    serial_.clear(QSerialPort::Input);
    serial_.readAll();
    serial_.clearError();
}

void QtSerialPort::Write(const std::string& bytes) {
    if (!serial_.isOpen() || bytes.empty())
        return;
    serial_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // Hands the bytes to the system now; what it cannot take yet follows from the event loop.
    serial_.flush();
    serial_.clearError();
}

void QtSerialPort::SetRTS(bool on) {
    rts_ = on;
    ApplyRts();
}

void QtSerialPort::ApplyRts() {
    // Best effort: some devices (a pseudo-terminal) have no RTS line, and the race goes on without it.
    if (serial_.isOpen())
        serial_.setRequestToSend(rts_);
    serial_.clearError();
}

} // namespace qv
