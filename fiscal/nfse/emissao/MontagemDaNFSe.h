#pragma once

#include "fiscal/nfse/codes/NFSeTipos.h"
#include "fiscal/nfse/emissao/CargaDaNotaDeServico.h"
#include "fiscal/nfse/emissao/TotaisDaNotaDeServico.h"
#include "fiscal/nfse/model/NFSe.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vx::nfse {

// What a city system asks of the service invoice the screen builds: the
// RPS series in each environment, the provision series, the nature of the
// operation, the codes it fixes, and whether one RPS may carry services of
// different codes. One row per system; systems without a row take the
// first (catch-all) row.
struct ValoresDoSistema
{
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    QString SerieRpsProducao;
    QString SerieRpsHomologacao;
    QString SeriePrestacao;
    TnfseNaturezaOperacao Natureza = TnfseNaturezaOperacao::no1;
    std::optional<QString> CodigoCnae;                // empty: the line's service code
    std::optional<QString> CodigoTributacaoMunicipio; // empty: the line's service code
    bool VariosServicos = false;
};
const ValoresDoSistema &ValoresDoSistemaNaEmissao(TnfseProvedor provedor);

// The company's register as the document reads it.
struct EmpresaDaNFSe
{
    QString cnpj, inscMun, razao, fantasia, endereco, numero, bairro, estado, cep, fone, email, regFisc, regEspTr;
    QString ibge; // the company's city (EmitIBGE)
    // The company's state registration (IEEMP), which the DANFSe prints;
    // read from the register when the caller leaves it empty.
    QString inscEst;
};

struct LinhaDaNFSe
{
    ItemDaNotaDeServico item; // the stored line
    QString cnae;             // of the product register
    QString defat;            // the product's text for the service description
};

struct DadosDaMontagem
{
    QString numero;
    QString lote;
    CabecalhoDaNotaDeServico nota;
    std::vector<LinhaDaNFSe> linhas;
    ClienteDaNota tomador;
    EmpresaDaNFSe empresa;
    QString cidadeDoServico; // IBGE of the city the screen holds
    QString destIbge;        // IBGE of the taker's city
    TnfseProvedor provedor = TnfseProvedor::proNenhum;
    // Whether the selected system takes lines of several service codes in
    // one RPS (its definition's PermiteMaisDeUmServico); unset, the row of
    // the system's values decides.
    std::optional<bool> variosServicos;
    bool producao = true;
    bool retemIss = false;
    Currency aliquotaPis, aliquotaCofins;
    QString condicaoDePagamento; // the payment condition's name
    int versaoPadraoNacional = 0;
    // The provider's text of a regime; unset when no provider is selected.
    std::function<QString(TnfseRegimeEspecialTributacao)> textoDoRegimeNoProvedor;
    QDateTime agora;
    // Draws the 8-digit document code; the system's random source by default.
    std::function<int()> sorteio;
};

// The stored invoice `numnf` of company `cdemp` with its lines, their
// products, the taker and its city, for MontarNFSe. The caller adds what the
// component and the register decide (provider, environment, rates, regime
// texts). Refuses, with a message, a missing invoice, line product or taker.
DadosDaMontagem LerDadosDaMontagem(Session &session, int cdemp, int numnf, const EmpresaDaNFSe &empresa);

// The document of a stored service invoice, every field from its rows, the
// register and the city system's values. Refuses, with a message: a number
// that is not an integer, an unknown or unaccepted special regime, lines of
// different service codes on a system that takes one per RPS.
TNFSe MontarNFSe(const DadosDaMontagem &dados);

// T_EMP.REGESPTR as a regime: "Regime especial de tributação "%s" inválido
// no cadastro da empresa." for an unknown code, "O regime especial "%s" do
// cadastro da empresa não é compatível com o provedor/layout da NFS-e
// configurado." for one the provider or the national layout does not take.
TnfseRegimeEspecialTributacao
RegimeEspecialDaEmpresa(const QString &regEspTr,
                        const std::function<QString(TnfseRegimeEspecialTributacao)> &textoDoRegimeNoProvedor,
                        int versaoPadraoNacional);
bool RegimeEspecialCompativel(TnfseRegimeEspecialTributacao regime,
                              const std::function<QString(TnfseRegimeEspecialTributacao)> &textoDoRegimeNoProvedor,
                              int versaoPadraoNacional);

// The taker's kind from its document and city: a CPF is a person, a CNPJ a
// company of the issuer's city or of another, no document an unidentified
// person.
TTipoPessoa TipoDoTomador(const QString &cpfCnpj, const QString &ibgeDoTomador, const QString &ibgeDoEmitente);

// The street type of an address as its first word gives it ("AVENIDA BRASIL"
// is an "AVENIDA", "AV. PAULISTA" too), in full and upper case; "RUA" when
// the address does not begin with a known type (the register keeps none).
QString TipoDoLogradouro(const QString &endereco);

// The 8-digit document code: drawn until it differs from the number.
int CodigoDoDocumento(int numero, const std::function<int()> &sorteio = {});

} // namespace vx::nfse
