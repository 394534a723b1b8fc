#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// SigISS: one RPS at a time as the GerarNota document (decimal commas, the
// login inside the document), the note queried by its number and cancelled,
// all over SOAP 1.1 with the city's action. Three layout versions: 1.00
// (this class), 1.01 (another cancellation form) and 1.03 (another RPS
// group, query and cancellation in the city's own namespace).
class TVIVoNFSeProviderSigISS : public TProvedorProprioDoRpsComoEscrito
{
public:
    TVIVoNFSeProviderSigISS(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao,
                            int versao = 100);

    static QString DefinicaoPadrao(int versao);
    // The three classes, one per layout version.
    static void Registrar();

    // The DescricaoRps group of a layout version (100, 101 or 103): the
    // writer and the reader of the RPS run from it.
    static TabelaDeCampos TabelaDoRps(int versao);
    static const TabelaDeCodigos &TabelaSituacao();
    static const TabelaDeCodigos &TabelaTipoPessoa();
    static const TabelaDeCodigos &TabelaTipoRps();
    // The items of a reply's list (DescricaoErros, Mensagens or the root)
    // into Erros and Alertas.
    static void LerMensagens(const vx::dfe::TVIVoXmlNode &raiz, TNFSeWebserviceResponse &r);

    int Versao() const { return m_versao; }

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;

private:
    int m_versao;
    // The namespace of the 1.03 messages: the path /ws/v1_03 on the city's server.
    QString nameSpace103() const;
    // The reply's content element, its messages read; null (with the
    // error) when there is nothing to read.
    const vx::dfe::TVIVoXmlNode *lerResposta(vx::dfe::TVIVoXmlDocument &doc, TNFSeWebserviceResponse &r);
    void lerRetornoNota(const vx::dfe::TVIVoXmlNode &raiz, TNFSeWebserviceResponse &r, bool protocolo);
};

class TVIVoNFSeProviderSigISS101 : public TVIVoNFSeProviderSigISS
{
public:
    TVIVoNFSeProviderSigISS101(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
        : TVIVoNFSeProviderSigISS(c, ssl, d, 101)
    {
    }
};

class TVIVoNFSeProviderSigISS103 : public TVIVoNFSeProviderSigISS
{
public:
    TVIVoNFSeProviderSigISS103(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
        : TVIVoNFSeProviderSigISS(c, ssl, d, 103)
    {
    }
};

} // namespace vx::nfse
