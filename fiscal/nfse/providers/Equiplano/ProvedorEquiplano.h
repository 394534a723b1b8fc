#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// Equiplano: the "rps" document in the system's namespace (prefix "es" on the
// messages), an asynchronous batch, the batch situation and contents, the
// queries by RPS and by number and the cancellation. Every message is signed
// whole with the company's A1 certificate (enveloped XML-DSig) and travels
// escaped inside its SOAP 1.1 operation, beside the version "1". The city is
// named to the system by its entity number, the "CodigoCidade" parameter of
// the city's row; a city without it is refused before anything is built.
class TVIVoNFSeProviderEquiplano : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderEquiplano(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The "rps" field table, writer and reader alike.
    static TabelaDeCampos TabelaDoRps(const QString &quebraDeLinha);
    // The item and sub-item of a service code: below 1000 the first digit
    // and the next two, else the first two and the next two ("1.05" gives 1
    // and 5, "14.01" gives 14 and 1); 0 and 0 for a code without digits.
    static QPair<int, int> ItemESubItem(const QString &codigo);
    // The note document of a returned NFS-e: its own leading fields (up to
    // the RPS number) followed by the RPS's content, in one "nfse" element
    // of a "compNfse" root in the system's namespace.
    static QString ComporNota(const QString &xmlRps, const QString &xmlNfse, const QString &nameSpace);

    QString CodigoCidade() const { return m_codigoCidade; }
    QString NameSpace() const { return m_nameSpace; }

    QString PrepararRpsParaLote(const QString &xml) const override;
    QString SituacaoLoteRpsToStr(TSituacaoLoteRps t) const override;
    TSituacaoLoteRps StrToSituacaoLoteRps(bool &ok, QStringView s) const override;
    // "Lote Processado com Aviso" for code 3, "... com Sucesso" for 4.
    QString SituacaoLoteRpsToDescr(TSituacaoLoteRps t) const;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;

    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &r) override;
    void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse &r) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    // False, with "X140", for a city without its entity number.
    bool conferirCidade(TNFSeWebserviceResponse &r) const;
    QString prestador() const;
    QString abrir(const QString &elemento) const;
    QString consultaDoLote(const QString &elemento, const TNFSeWebserviceResponse &r) const;
    void tratar(TNFSeWebserviceResponse &r, const std::function<void(const vx::dfe::TVIVoXmlNode &)> &ler);
    // A returned "nfse" joined to the held note of its RPS and saved.
    void anexar(const QString &rps, const QString &xmlNfse);

    QString m_codigoCidade, m_nameSpace, m_nameSpaceServico;
};

} // namespace vx::nfse
