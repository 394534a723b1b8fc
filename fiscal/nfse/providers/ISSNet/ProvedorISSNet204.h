#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

// ISSNet on ABRASF 2.04 (its row: header and message as they are in the
// "nfse:" operation). What is its own: the query of the notes' viewing
// address ("ConsultarUrlNfse"), by one criterion (NFS-e number, else RPS,
// else issue day, else competence month), after its checks (X130, X129,
// X108, X103, X104, X132); every "Links" of the reply is a summary.
class TVIVoNFSeProviderISSNet204 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderISSNet204(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                               const vx::IniFile &definicao);
    static void Registrar();

    // The query's one criterion; `hoje` bounds a competence month not over yet.
    static QString CriterioDoLink(const TInfConsultaLinkNFSe &c, const QDate &hoje);

    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;
    // The system's own texts of the operation natures 1, 2, 4, 5, 6 and 7.
    QString NaturezaOperacaoDescricao(TnfseNaturezaOperacao v) const override;

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
    // In homologation the system knows its test city only (5002704).
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
    // The batch query names the provider inside "Prestador" and, where the
    // system asks for it, the batch number after the protocol.
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    // The query by RPS, by range and of services rendered and taken go
    // inside "Pedido"; the last three end with the page asked for.
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r) override;

private:
    // The opening of a query's root: its element with the namespace of the
    // message section (the layout's when the section names none).
    QString raizDaConsulta(const QString &secao, const QString &elemento) const;
    // "<ConsultarNfse...Envio><Pedido>" + party + part + page + closings.
    void consultaNoPedido(TNFSeConsultaNFSeResponse &r, const QString &secao, const QString &raiz,
                          const QString &parte, const QString &filtro);
    // The services rendered (as "Prestador") or taken (as "Consulente") in a period.
    void consultaDeServicos(TNFSeConsultaNFSeResponse &r, bool tomados);
};

// The ISSNet 2.04 reader: the replies' tag prefixes and line breaks go
// before the layout reads them.
class TNFSeR_ISSNet204 : public TNFSeR_ABRASFv2
{
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    QString NormatizarXml(const QString &xml) const override;
};

// The ISSNet 2.04 RPS: the service's country for a taker abroad when the
// service is exported or chargeable; for a Simples Nacional provider (or an
// individual micro-entrepreneur) the city parameters "TagAliquotaObrigSN"
// and "TagValorISSObrigSN" make the rate and the ISS value always written.
class TNFSeW_ISSNet204 : public TNFSeW_ABRASFv2
{
public:
    using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
    bool GerarXml() override;
};

} // namespace vx::nfse
