#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

namespace vx::test {

// A network receipt printer on 127.0.0.1: it accepts connections on its
// port (a free one, or the one given), keeps every byte it receives per
// connection, and may answer what it receives through `responder` (the
// bytes received so far on that connection; the answer is sent at once).
// It runs on a thread of its own, so the code under test may block.
class PrinterStandIn
{
public:
    explicit PrinterStandIn(quint16 porta = 0);
    ~PrinterStandIn();
    PrinterStandIn(const PrinterStandIn &) = delete;
    PrinterStandIn &operator=(const PrinterStandIn &) = delete;

    quint16 porta() const;
    void setResponder(std::function<QByteArray(const QByteArray &recebidoAteAgora, const QByteArray &novo)> r);

    // One entry per connection, in the order they arrived.
    QList<QByteArray> trabalhos() const;
    QByteArray tudo() const;
    // Waits until at least `bytes` bytes arrived in all, or the time-out.
    bool aguardarBytes(qsizetype bytes, int timeoutMs = 10000) const;
    bool aguardarConexoes(int n, int timeoutMs = 10000) const;

    struct Estado;

private:
    std::shared_ptr<Estado> m_estado;
};

} // namespace vx::test
