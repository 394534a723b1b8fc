#include "fiscal/nfse/providers/SimplISS/RegimesSimplISS.h"

#include "fiscal/nfse/core/CodigosDoProvedor.h"

#include <array>

namespace vx::nfse::simpliss {

namespace {

using R = TnfseRegimeEspecialTributacao;

struct Regime
{
    CodigoDoProvedor<R> codigo;
    const char16_t *descricao;
};

const std::array<Regime, 13> kRegimes = {{
    {{u"", R::retNenhum}, u""},
    {{u"1", R::retMicroempresaMunicipal}, u"1 - Microempresa municipal"},
    {{u"2", R::retEstimativa}, u"2 - Estimativa"},
    {{u"3", R::retSociedadeProfissionais}, u"3 - Sociedade de profissionais"},
    {{u"4", R::retCooperativa}, u"4 - Cooperativa"},
    {{u"5", R::retMicroempresarioIndividual}, u"5 - Microempresário Individual (MEI)"},
    {{u"6", R::retMicroempresarioEmpresaPP}, u"6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"},
    {{u"7", R::retTribFaturamentoVariavel}, u"7 - Tributação por Faturamento (Variável)"},
    {{u"8", R::retFixo}, u"8 - Fixo"},
    {{u"9", R::retIsencao}, u"9 - Isenção"},
    {{u"10", R::retImune}, u"10 - Imune"},
    {{u"11", R::retExigibSuspensaJudicial}, u"11 - Exigibilidade suspensa por decisão judicial"},
    {{u"12", R::retExigibSuspensaAdm}, u"12 - Exigibilidade suspensa por procedimento administrativo"},
}};

std::array<CodigoDoProvedor<R>, kRegimes.size()> tabela()
{
    std::array<CodigoDoProvedor<R>, kRegimes.size()> t{};
    for (std::size_t i = 0; i < kRegimes.size(); ++i)
        t[i] = kRegimes[i].codigo;
    return t;
}

const std::array<CodigoDoProvedor<R>, kRegimes.size()> kTabela = tabela();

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
    for (const Regime &r : kRegimes)
        if (r.codigo.valor == t)
            return QString::fromUtf16(r.descricao);
    return {};
}

} // namespace vx::nfse::simpliss
