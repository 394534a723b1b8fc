#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/TransporteNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

#include <functional>

namespace vx::nfse {

// The Giap wire: the document as the whole POST body with the municipal
// registration and the authorisation key in two headers (the key masked in
// the saved copy); a reply that is no document becomes the system's
// message. Every Giap layout sends through it.
class TransporteGiap : public ITransporteNFSe
{
public:
    TransporteGiap(vx::dfe::TDFeSSL &ssl, QString inscricao, QString chave);
    QString Enviar(const ChamadaNFSe &chamada) override;

private:
    vx::dfe::TDFeSSL &m_ssl;
    QString m_inscricao, m_chave;
};

// The Giap operations every layout of the system shares: the query by
// verification code, the cancellation and the notes of a send's reply.
namespace giap {
// A value of a reply's "messages" element: its attribute, else its child.
QString ValorDaMensagem(const vx::dfe::TVIVoXmlNode &mensagem, const QString &nome);
// The reply's "notaFiscal" (the root itself without one) when its
// "statusEmissao", given in `status`, is not 200; null for an accepted note
// or no reply.
const vx::dfe::TVIVoXmlNode *NotaRecusada(const vx::dfe::TVIVoXmlNode *raiz, QString &status);
// Each "messages" of `no` as an error of the response.
void LerMensagens(const vx::dfe::TVIVoXmlNode &no, TNFSeWebserviceResponse &r);
// The query message; empty with "X117" without a verification code.
QString MensagemDaConsultaPorRps(TNFSeConsultaNFSeporRpsResponse &r, const QString &inscricao);
// The query reply; the verification code from `campoDoCodigo`, the issue
// date only when `lerEmissao`.
void LerConsultaPorRps(TNFSeConsultaNFSeporRpsResponse &r, const vx::dfe::TVIVoXmlNode &raiz, const QString &campoDoCodigo,
                       bool lerEmissao);
// The cancellation message; empty with "X109"/"X108" when code or number lack.
QString MensagemDoCancelamento(TNFSeCancelaNFSeResponse &r);
void LerCancelamento(TNFSeCancelaNFSeResponse &r, const vx::dfe::TVIVoXmlNode &raiz);
// Each "notaFiscal" of a send's reply into the response and its note (held
// or loaded from the reply), the note's document rebuilt by the provider's
// own writer as the system's NFS-e.
void LerNotasEmitidas(TVIVoNFSeXProvider &provedor, TNFSeEmiteResponse &r, const vx::dfe::TVIVoXmlNode &raiz);
} // namespace giap

// The replies and the plain messages every Giap layout shares, over the
// provider base of the layout (its own or ABRASF 1.0's): the send's notes,
// the query by verification code and the cancellation. Each layout reads
// its own error messages and its query's reply.
template <class Base> class OperacoesGiap : public Base
{
public:
    using Base::Base;

protected:
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override
    {
        tratar(r, [&](const vx::dfe::TVIVoXmlNode &raiz) { giap::LerNotasEmitidas(*this, r, raiz); });
    }
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override
    {
        r.ArquivoEnvio = giap::MensagemDaConsultaPorRps(r, this->Configuracoes().Geral().Emitente.InscMun);
    }
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override
    {
        r.ArquivoEnvio = giap::MensagemDoCancelamento(r);
    }
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override
    {
        tratar(r, [&](const vx::dfe::TVIVoXmlNode &raiz) { giap::LerCancelamento(r, raiz); });
    }

    // The reply parsed, its messages read, and handed to `ler` when it
    // carries no error.
    void tratar(TNFSeWebserviceResponse &r, const std::function<void(const vx::dfe::TVIVoXmlNode &)> &ler)
    {
        TratarRespostaXml(r, [&](const vx::dfe::TVIVoXmlNode &raiz) {
            this->ProcessarMensagemErros(&raiz, r, {}, {});
            if (r.Erros.isEmpty())
                ler(raiz);
        });
    }
};

// Giap: one "notaFiscal" document per note, the same layout for the RPS sent
// and the note kept; a batch, a query by verification code and the
// cancellation go by plain POST of XML, with the municipal registration and
// the authorisation key in two headers. Intertec speaks it unchanged.
class TVIVoNFSeProviderGiap : public OperacoesGiap<TProvedorProprioDoRpsComoEscrito>
{
public:
    TVIVoNFSeProviderGiap(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    // The "notaFiscal" field table, writer and reader alike; `aliquota` is
    // the rate's format (two places, four with the city's "Aliquota4Casas").
    static TabelaDeCampos TabelaDaNota(vx::dfe::TVIVoTipoCampo aliquota, const QString &quebraDeLinha);

    QString SituacaoTributariaToStr(TnfseSituacaoTributaria t) const override;
    TnfseSituacaoTributaria StrToSituacaoTributaria(bool &ok, QStringView s) const override;
    QString SituacaoTributariaDescricao(TnfseSituacaoTributaria t) const override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;

    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;
};

class TVIVoNFSeProviderIntertec : public TVIVoNFSeProviderGiap
{
public:
    using TVIVoNFSeProviderGiap::TVIVoNFSeProviderGiap;
    static void Registrar();
};

} // namespace vx::nfse
