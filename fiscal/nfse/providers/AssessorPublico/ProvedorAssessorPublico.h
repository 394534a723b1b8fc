#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// AssessorPublico: upper-case documents (NOTA for an RPS, NFSE for every
// request and reply) escaped inside the one SOAP 1.1 operation Nfse.Execute,
// which carries the operation number, the user and the MD5 of the password.
class TVIVoNFSeProviderAssessorPublico : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderAssessorPublico(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                     const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The RPS (NOTA) field table: the writer and the reader of the RPS run
    // from it.
    static TabelaDeCampos TabelaDoRps();
    // The SERVICO entries a note of the layout holds.
    static constexpr int MaximoDeItens = 10;
    // The password as the system takes it: the MD5 of its single-byte text,
    // 32 lower-case hex digits.
    static QString SenhaDoSistema(const QString &senha);
    // The reply's document: the escaped text of its Mensagem element read
    // once (a name with "&" stays one "&"), the accented-letter entities the
    // system writes turned into their letters. Empty when the reply has no
    // Mensagem; `protocolo` gets Mensagem's text when it holds no document.
    static QString DocumentoDaResposta(const QString &retorno, QString *protocolo = nullptr);

    QString PrepararRpsParaLote(const QString &xml) const override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;

    // A note with more items than the layout holds, or a text longer than
    // its field, does not go.
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;

private:
    QString inscricao();
    // The INCONSISTENCIA entries of `pai` into Erros.
    static void inconsistencias(const vx::dfe::TVIVoXmlNode &pai, TNFSeWebserviceResponse &r);
    // The notes of a query reply attached and saved; "X203" without any.
    void lerNotas(TNFSeWebserviceResponse &r);
};

} // namespace vx::nfse
