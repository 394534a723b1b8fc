#pragma once

#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// RLZ in its own layout (1.00): one "nota" per call, escaped as the text of
// "params" inside the RPC operations gravaNotaXML (send) and listarNotasXML
// (the notes of one month), the shop known by its access key, which every
// message carries and every saved copy masks.
class TVIVoNFSeProviderRLZ : public TProvedorProprioDoRpsComoEscrito
{
public:
    TVIVoNFSeProviderRLZ(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The "nota" field table of the writer; `chave` is the access key.
    static TabelaDeCampos TabelaDaNota(const QString &chave);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    // Each `mensagem` child of `raiz` whose "codigo" is not "1" (success)
    // becomes an error with the server's code and "mensagem"; an item with
    // neither code nor message tells nothing and adds nothing.
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

};

// The reader of a note the system returns ("nota" with its number, code,
// link, services, provider and taker).
class TNFSeR_RLZ : public TNFSeRClass
{
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    // The note below `raiz` into NFSe; always true.
    bool LerXmlNfse(const vx::dfe::TVIVoXmlNode &raiz);
};

} // namespace vx::nfse
