#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioComChave.h"

namespace vx::nfse {

// CTAConsult: the unit issue of one note (nfse) and its cancellation, the
// header and the request escaped as text in arg0 and arg1 of one SOAP 1.1
// operation, the city's authorisation token inside the request.
class TVIVoNFSeProviderCTAConsult : public TProvedorProprioComChave
{
public:
    TVIVoNFSeProviderCTAConsult(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    // The items, and the taxes, a note of the layout holds.
    static constexpr int MaximoDaLista = 99;
    // The namespace of the layout's documents and of the service.
    static const QString NameSpace;
    static const QString NameSpaceServico;

    // The note (nfse) field table: the writer and the reader run from it.
    TabelaDeCampos TabelaDaNota() const;
    // The header: "cabecalhoNfseLote" with the version and the environment
    // ("1" production, "2" homologation).
    QString Cabecalho();
    static QString DescricaoDaTributacao(TTributacao t);

    QString PrepararRpsParaLote(const QString &xml) const override;
    QString TributacaoToStr(TTributacao t) const override;
    TTributacao StrToTributacao(bool &ok, QStringView s) const override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;

    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &mensagem,
                                const QString &lista) override;

private:
    QString codigoMunicipio();
    // "X125" when the authorisation token is missing.
    bool tokenInformado(TNFSeWebserviceResponse &r);
    void conferirSchema(TNFSeWebserviceResponse &r, const QString &mensagem);
    bool carregar(TNFSeWebserviceResponse &r, vx::dfe::TVIVoXmlDocument &doc);
};

} // namespace vx::nfse
