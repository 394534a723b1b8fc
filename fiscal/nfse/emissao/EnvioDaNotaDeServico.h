#pragma once

#include "fiscal/nfse/model/NFSe.h"

#include <QString>
#include <QStringList>

namespace vx {
class Clock;
class Session;
} // namespace vx

namespace vx::nfse {

class TVIVoNFSeX;

// What the city answered for one invoice, as it is stored.
struct RespostaDaNotaDeServico
{
    QString numero, id, protocolo, recibo, xml;
    QString codigoVerificacao; // printed on the DANFSe, kept for its reprint
    QStringList erros;   // "código - descrição"
    QStringList alertas;
    // The city gave a number or an identifier: the invoice is issued.
    bool emitida() const { return !numero.isEmpty() || !id.isEmpty(); }
};

struct ResultadoDoEnvio
{
    RespostaDaNotaDeServico resposta;
    bool consultadaPorRps = false; // a lost answer found by asking for the RPS
    bool gravada = false;          // the row holds the answer
    bool pendente = false;         // kept to be applied by the consultation
};

// Sends one stored invoice to the city and keeps what it answered. An
// invoice that was sent before is first asked for by its RPS, so an answer
// lost on the way never issues it twice. The XML of an issued invoice is
// written to its file first; the row then takes number, identifier,
// protocol, receipt, file and "S" in one transaction. When that write fails
// the answer stays as a pending file beside the notes, which
// AplicarRespostaPendente writes later. An answer without number or
// identifier leaves the invoice not sent, with the city's errors; what it
// did bring (a protocol, a batch) is stored on the row all the same.
class EnvioDaNotaDeServico
{
public:
    EnvioDaNotaDeServico(Session &session, TVIVoNFSeX &nfse, QString pastaDasNotas, const Clock &relogio);

    ResultadoDoEnvio Enviar(int cdemp, int numnf, const TNFSe &documento);

    // The three steps of Enviar, for a screen that runs the exchange on a
    // worker: the database before (invoice found, pending answer applied,
    // the attempt recorded) and after (the answer stored) stay on the
    // connection's thread; the exchange touches only the component.
    struct Preparado
    {
        int autocod = 0;
        int cdemp = 0;
        int numnf = 0;
        bool tentada = false;   // sent before: ask for the RPS first
        bool resolvida = false; // a pending answer was stored: nothing to send
    };
    struct Transmitido
    {
        ResultadoDoEnvio resultado;
        QString xml, nomeDoArquivo;
    };
    Preparado Preparar(int cdemp, int numnf);
    Transmitido Transmitir(const Preparado &p, const TNFSe &documento);
    ResultadoDoEnvio Guardar(const Preparado &p, Transmitido t);
    // True when a pending answer of the invoice was written to its row.
    bool AplicarRespostaPendente(int cdemp, int numnf);
    QString ArquivoPendente(int cdemp, int numnf) const;

private:
    RespostaDaNotaDeServico respostaDoEnvio() const;
    RespostaDaNotaDeServico respostaDaConsulta() const;
    QString nomeDoXml(const QString &numeroDaCidade, int numnf) const;
    QString salvarXml(const QString &nome, const QString &xml) const;
    bool gravar(int autocod, int cdemp, int numnf, RespostaDaNotaDeServico &r);
    void escrever(int autocod, int numnf, RespostaDaNotaDeServico &r, bool emitida);

    Session &m_session;
    TVIVoNFSeX &m_nfse;
    QString m_pasta;
    const Clock &m_relogio;
};

} // namespace vx::nfse
