#pragma once

#include "fiscal/nfe/ws/GruposDeSobrescritas.h"
#include "fiscal/nfe/ws/RetornosNFe.h"

namespace vx::nfe {

// Sends the component's signed documents for authorisation in one batch
// (enviNFe): an NFC-e alone and always synchronously, NF-e up to 50. A
// synchronous verdict goes into the document at once (protocol, nfeProc,
// file); a batch taken for later processing leaves its receipt (Recibo).
// True when the batch was received for processing (103), or synchronously
// when the document is authorised.
class TNFeRecepcao : public TNFeWebService
{
public:
    TNFeRecepcao(TDonoDosServicosNFe &owner, TNotasFiscais &notas);

    QString Lote() const { return m_lote.trimmed(); }
    void setLote(const QString &v) { m_lote = v; }
    bool Sincrono = false;
    bool Zipado = false;
    QString Recibo() const { return m_recibo.trimmed(); }
    QDateTime dhRecbto() const { return m_dhRecbto; }
    int TMed() const { return m_tMed; }
    QString Protocolo() const { return m_protocolo; }
    const TretEnvDFe &NFeRetorno() const { return m_retorno; }
    const TRetConsSitNFe &NFeRetornoSincrono() const { return m_retornoSincrono; }

    void Clear() override;

    // The largest data message the authorities take, in bytes.
    static constexpr qsizetype TamanhoMaximo = 512000;

protected:
    void PrepararServico() override;
    void DefinirURL() override;
    VX_NFE_PASSOS_DO_SERVICO
    QString GerarPrefixoArquivo() override;
    QString NomeDaClasse() const override { return QStringLiteral("TNFeRecepcao"); }

private:
    bool caminhoSincrono() const;
    bool tratarSincrono();

    TNotasFiscais &m_notas;
    QString m_lote;
    QString m_recibo, m_protocolo;
    int m_tMed = 0;
    QDateTime m_dhRecbto;
    TpcnVersaoDF m_versaoDF = TpcnVersaoDF::ve400;
    TretEnvDFe m_retorno;
    TRetConsSitNFe m_retornoSincrono;
};

// The NFe element of a signed document as it was signed: the text of the
// document without its declaration when the parser finds NFe as its root;
// the NFe element of an nfeProc read alone otherwise. Raises when there is
// no single NFe.
QString ElementoNFeAssinado(const QString &xmlAssinado);
// gzip (RFC 1952) of the data, as the zipped batches are sent.
QByteArray CompactarGzip(const QByteArray &dados);

} // namespace vx::nfe
