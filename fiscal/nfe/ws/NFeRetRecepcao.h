#pragma once

#include "fiscal/nfe/ws/GruposDeSobrescritas.h"
#include "fiscal/nfe/ws/RetornosNFe.h"

namespace vx::nfe {

// Asks for the result of a batch taken for later processing (consReciNFe),
// again while the authority reports it in processing (105): after
// AguardarConsultaRet, then every IntervaloTentativas, at most Tentativas + 1
// times; the waits are those of the component (TEsperaDFe) and end on
// cancellation. When the batch is processed (104) every protocol goes to
// its document; true when at least one document is confirmed.
class TNFeRetRecepcao : public TNFeWebService
{
public:
    TNFeRetRecepcao(TDonoDosServicosNFe &owner, TNotasFiscais &notas);

    QString Recibo() const { return m_recibo.trimmed(); }
    void setRecibo(const QString &v) { m_recibo = v; }
    QString Protocolo() const { return m_protocolo; }
    QString ChaveNFe() const { return m_chave; }
    int cMsg() const { return m_cMsg; }
    QString xMsg() const { return m_xMsg; }
    const TRetConsReciDFe &NFeRetorno() const { return m_retorno; }
    // Queries made by the last Executar.
    int Consultas() const { return m_consultas; }

    void Clear() override;
    bool Executar() override;

protected:
    void PrepararServico() override;
    void DefinirURL() override;
    VX_NFE_PASSOS_DO_SERVICO
    void FinalizarServico() override;
    QString GerarPrefixoArquivo() override;
    QString NomeDaClasse() const override { return QStringLiteral("TNFeRetRecepcao"); }

private:
    bool DistribuirProtocolos();

    TNotasFiscais &m_notas;
    QString m_recibo, m_protocolo, m_chave;
    QString m_xMsg;
    int m_cMsg = 0, m_consultas = 0;
    TpcnVersaoDF m_versaoDF = TpcnVersaoDF::ve400;
    TRetConsReciDFe m_retorno;
};

} // namespace vx::nfe
