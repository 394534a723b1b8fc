#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace vx::test {

// A network receipt printer on 127.0.0.1: it accepts connections on a port
// the kernel gives it, keeps every byte it receives per connection, and may
// answer what it receives through `responder` (the bytes received so far on
// that connection; the answer is sent at once). It runs on a thread of its
// own, so the code under test may block.
class PrinterStandIn
{
public:
    PrinterStandIn();
    ~PrinterStandIn();
    PrinterStandIn(const PrinterStandIn &) = delete;
    PrinterStandIn &operator=(const PrinterStandIn &) = delete;

    quint16 porta() const;
    void setResponder(std::function<QByteArray(const QByteArray &recebidoAteAgora, const QByteArray &novo)> r);

    // One entry per connection, in the order they arrived.
    QList<QByteArray> trabalhos() const;
    QByteArray tudo() const;
    // Waits until at least `bytes` bytes arrived in all, or the time-out
    // (a guard against a hang: the bytes come in milliseconds).
    bool aguardarBytes(qsizetype bytes, int timeoutMs = 30000) const;
    bool aguardarConexoes(int n, int timeoutMs = 30000) const;
    // Waits until every connection made before the call was read to its end
    // and closed by the other side, and at least one came: then the bytes
    // are all there, and what is not among them never comes. The same guard.
    bool aguardarFim(int timeoutMs = 30000) const;

    struct Estado;

private:
    std::shared_ptr<Estado> m_estado;
};

// A raw queue of the private CUPS scheduler of scripts/test, made for one
// test: its device is a socket where the queue's own printer stand-in
// already listens, on the port the kernel gave it, so nothing can take that
// port between the queue's making and the job. The queue is deleted with
// the object. Throws, with lpadmin's words, when the queue cannot be made;
// a test checks HaCupsDeTeste() first.
class FilaCupsDeTeste
{
public:
    FilaCupsDeTeste();
    ~FilaCupsDeTeste();
    FilaCupsDeTeste(const FilaCupsDeTeste &) = delete;
    FilaCupsDeTeste &operator=(const FilaCupsDeTeste &) = delete;

    // The queue's name, as `lp -d` takes it (unique to this object).
    QString nome() const { return m_nome; }
    const PrinterStandIn &impressora() const { return m_impressora; }

private:
    PrinterStandIn m_impressora;
    QString m_nome;
};

} // namespace vx::test
