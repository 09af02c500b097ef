// The serial port to the timing interface on Qt SerialPort: 9600 8N1, no flow control, polled.
#pragma once

#include "core/interfaces.h"

#include <QSerialPort>

#include <string>

namespace qv {

// Port n (1..16) is the device that "ports/COMn" of the program folder names (usually a symbolic link,
// e.g. to /dev/ttyUSB0), otherwise /dev/ttyS<n-1>. Nothing here waits for the event loop: every count
// and read first takes in what the system has received. A device that goes away (unplugged, or the
// peer of a pseudo-terminal closed) closes the port: what it sent before is still read, then reads are
// empty and writes go nowhere.
class QtSerialPort : public SerialPort {
public:
    explicit QtSerialPort(std::string programFolder);
    ~QtSerialPort() override;
    QtSerialPort(const QtSerialPort&) = delete;
    QtSerialPort& operator=(const QtSerialPort&) = delete;

    // Ports outside 1..16 throw EngineError(errInvalidPropertyValue).
    void SetCommPort(int port) override;
    int CommPort() const override { return port_; }
    void Open() override;
    void Close() override;
    bool IsOpen() const override;
    int InBufferCount() override;
    std::string ReadAll() override;
    void DiscardInput() override;
    void Write(const std::string& bytes) override;
    void SetRTS(bool on) override;

    // The device file of a port number.
    std::string DevicePath(int port) const;

private:
    void TakeInReceived();
    void ApplyRts();
    void HangUp(unsigned session);

    std::string folder_;
    int port_ = 1;
    bool rts_ = false;
    // Bytes received before the device went away, still to be read.
    std::string pending_;
    unsigned session_ = 0;       // counts the openings of the port
    unsigned hangUpSession_ = 0; // the opening whose device went away
    QSerialPort serial_;
};

} // namespace qv
