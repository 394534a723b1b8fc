#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioUnitario.h"

namespace vx::nfse {

// ISSLencois: the note ("Nota" in NotaFiscal-Geracao.xsd) escaped as text
// inside apl2:xml beside the municipal registration and the password, over
// SOAP 1.2. Unit send and cancellation; no certificate.
class TVIVoNFSeProviderISSLencois : public TProvedorUnitarioDeUmaTabela
{
public:
    TVIVoNFSeProviderISSLencois(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    static TabelaDeCampos TabelaDoRps();
    // The returned note ("Nota" of a reply) read into `n`; a missing group
    // reads as empty.
    static void LerNota(const vx::dfe::TVIVoXmlNode &nota, TNFSe &n, const QString &quebra);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;
    TabelaDeCampos TabelaDaCidade() const override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

};

} // namespace vx::nfse
