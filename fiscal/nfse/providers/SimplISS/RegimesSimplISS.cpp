#include "fiscal/nfse/providers/SimplISS/RegimesSimplISS.h"

#include "fiscal/nfse/core/CodigosDoProvedor.h"

#include <array>

namespace vx::nfse::simpliss {

namespace {

using R = TnfseRegimeEspecialTributacao;

const std::array<CodigoDoProvedor<R>, 13> kTabela = {{
    {u"", R::retNenhum},
    {u"1", R::retMicroempresaMunicipal},
    {u"2", R::retEstimativa},
    {u"3", R::retSociedadeProfissionais},
    {u"4", R::retCooperativa},
    {u"5", R::retMicroempresarioIndividual},
    {u"6", R::retMicroempresarioEmpresaPP},
    {u"7", R::retTribFaturamentoVariavel},
    {u"8", R::retFixo},
    {u"9", R::retIsencao},
    {u"10", R::retImune},
    {u"11", R::retExigibSuspensaJudicial},
    {u"12", R::retExigibSuspensaAdm},
}};

// The names of the table's rows, in its order; a description is the code,
// " - " and the name.
const std::array<const char16_t *, kTabela.size()> kNomes = {
    u"",
    u"Microempresa municipal",
    u"Estimativa",
    u"Sociedade de profissionais",
    u"Cooperativa",
    u"Microempresário Individual (MEI)",
    u"Microempresário e Empresa de Pequeno Porte (ME EPP)",
    u"Tributação por Faturamento (Variável)",
    u"Fixo",
    u"Isenção",
    u"Imune",
    u"Exigibilidade suspensa por decisão judicial",
    u"Exigibilidade suspensa por procedimento administrativo",
};

} // namespace

QString RegimeParaCodigo(TnfseRegimeEspecialTributacao t)
{
    return CodigoParaTexto(std::span<const CodigoDoProvedor<R>>(kTabela), t);
}

TnfseRegimeEspecialTributacao CodigoParaRegime(bool &ok, QStringView s)
{
    return TextoParaCodigo(std::span<const CodigoDoProvedor<R>>(kTabela), ok, s);
}

QString DescricaoDoRegime(TnfseRegimeEspecialTributacao t)
{
    for (std::size_t i = 1; i < kTabela.size(); ++i)
        if (kTabela[i].valor == t)
            return QString::fromUtf16(kTabela[i].codigo) + QStringLiteral(" - ") + QString::fromUtf16(kNomes[i]);
    return {};
}

} // namespace vx::nfse::simpliss
