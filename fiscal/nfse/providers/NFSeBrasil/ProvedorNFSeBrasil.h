#pragma once

#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/LeitorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

// NFSeBrasil: an RPC service ("urn:loterpswsdl") whose every call carries one
// value and the user-data block (city, provider CNPJ and validation hash, its
// row). The batch is ABRASF 1.0 without prefixes and with the city code on
// "LoteRps"; the queries and the cancellation send a bare number as given
// (an empty one too: the system answers it in its own list); the answers
// are the system's own "RespostaLoteRps" documents, with "erros" and "avisos".
class TVIVoNFSeProviderNFSeBrasil : public TVIVoNFSeProviderABRASFv1
{
public:
    TVIVoNFSeProviderNFSeBrasil(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes,
                                vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;
    // ' Id="<lote>"': the batch number alone, no "Lote_".
    QString GetIdLote(const QString &lote) const override;
    static void Registrar();

    // A reply that is no "RespostaLoteRps" (a bare text in "return") becomes
    // one whose single error is that text, so a refusal is never read as an
    // empty success.
    static QString EnvolverRespostaLoteRps(const QString &retorno);

protected:
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    // The count alone (X002, X003): the system numbers the batch itself and
    // takes a batch of any size up to its maximum.
    void ConferirEnvio(TNFSeEmiteResponse &r, int quantidade) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    // The ABRASF list when there is one, then every "erros/erro" as an error
    // and every "avisos/aviso" as an alert.
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    // The system identifies the shop by its access key (the hash of the
    // user data): without it nothing goes out.
    bool ChaveInformada(TNFSeWebserviceResponse &r);
    // The notes of a "RespostaLoteRps" loaded and saved; false (with its
    // error) when the reply holds none. With `codigo`, the response takes
    // the last note's id, number, date and (there) verification code.
    bool lerNotas(const vx::dfe::TVIVoXmlNode *resposta, TNFSeWebserviceResponse &r, QString *codigo);
};

// The NFSeBrasil RPS: the layout's RPS, identified by its number alone, with
// the note's other information as "Observacoes" in "Servico" (the municipal
// tax code before the CNAE), and the taker's e-mail and telephone straight
// in "Tomador" (no "Contato" group), no country code in its address and no
// identification for a taker abroad (UF "EX").
class TNFSeW_NFSeBrasil : public TNFSeW_ABRASFv1
{
public:
    TNFSeW_NFSeBrasil(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    bool GerarXml() override;

protected:
    void Configuracao() override;
    void DefinirIDRps() override;

private:
    void ajustarServico(vx::dfe::TVIVoXmlNode &inf);
    void ajustarTomador(vx::dfe::TVIVoXmlNode &inf);
};

// The NFSeBrasil NFS-e: ABRASF-like, with DD/MM/YYYY dates, the RPS number
// as "NumeroRps" and values written the Brazilian way. It is brought to the
// layout's form and then read by the layout's one field table.
class TNFSeR_NFSeBrasil : public TNFSeR_ABRASFv1
{
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    bool LerXml() override;

    // A value as the system writes it, in the layout's form: with a comma,
    // dots are thousands ("1.234,56" is 1234.56); without one, a dot is the
    // decimal point ("12.50" is 12.5). "R$" and blanks go; an empty text
    // stays empty.
    static QString ValorNoPadrao(const QString &valor);
    // A DD/MM/YYYY date (with an optional time after it) as YYYY-MM-DD; any
    // other text unchanged.
    static QString DataNoPadrao(const QString &data);
    // The system's NFS-e in the layout's form.
    static QString NoPadraoDoLeiaute(const QString &xml);
};

} // namespace vx::nfse
