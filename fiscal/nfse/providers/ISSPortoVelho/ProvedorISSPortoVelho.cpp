/*
 * Translates the special tax regime between the program's values and Porto Velho's codes and
 * texts, leaving everything else to the ABRASF v2 layout. One table holds code, value and
 * description together, and a second, derived from it, serves the lookups in both directions.
 */
#include "fiscal/nfse/providers/ISSPortoVelho/ProvedorISSPortoVelho.h"

#include "fiscal/nfse/core/CodigosDoProvedor.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <array>

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

using R = TnfseRegimeEspecialTributacao;

struct Regime
{
    CodigoDoProvedor<R> codigo;
    const char16_t *descricao;
};

// A new regime needs its row and a larger array size here; the derived table follows by itself. No
// regime has a row of its own, with an empty code and text.
const std::array<Regime, 9> kRegimes = {{
    {{u"", R::retNenhum}, u""},
    {{u"1", R::retMovimentoMensal}, u"1 - Movimento Mensal"},
    {{u"2", R::retEstimativa}, u"2 - Estimativa"},
    {{u"3", R::retSociedadeProfissionais}, u"3 - Sociedade de profissionais"},
    {{u"4", R::retCooperativa}, u"4 - Cooperativa"},
    {{u"6", R::retMicroempresarioEmpresaPP}, u"6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"},
    {{u"7", R::retMicroempresarioIndividual}, u"7 - Microempresário Individual (MEI)"},
    {{u"8", R::retISSQNAutonomos}, u"8 - ISSQN Profissionais Autônomos"},
    {{u"9", R::retISSQNSociedade}, u"9 - ISSQN de Sociedade de Profissionais PJ"},
}};

// The lookup functions take a span of bare code entries, which the rows above are not, so the
// codes are copied out in the same order.
std::array<CodigoDoProvedor<R>, kRegimes.size()> tabela()
{
    std::array<CodigoDoProvedor<R>, kRegimes.size()> t{};
    for (std::size_t i = 0; i < kRegimes.size(); ++i)
        t[i] = kRegimes[i].codigo;
    return t;
}

// Keep this below kRegimes: objects at file level are initialised in the order they are defined,
// and tabela reads that array.
const std::array<CodigoDoProvedor<R>, kRegimes.size()> kTabela = tabela();

} // namespace

// The row is dereferenced at once, so the configuration must already have it when the provider is
// built.
TVIVoNFSeProviderISSPortoVelho200::TVIVoNFSeProviderISSPortoVelho200(TConfiguracoesNFSe &configuracoes,
                                                                     vx::dfe::TDFeSSL &ssl,
                                                                     const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl, definicao)
{
}

void TVIVoNFSeProviderISSPortoVelho200::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderISSPortoVelho200>(u"TVIVoNFSeProviderISSPortoVelho200"_s);
}

QString TVIVoNFSeProviderISSPortoVelho200::RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const
{
    return CodigoParaTexto(std::span<const CodigoDoProvedor<R>>(kTabela), t);
}

TnfseRegimeEspecialTributacao TVIVoNFSeProviderISSPortoVelho200::StrToRegimeEspecialTributacao(bool &ok,
                                                                                             QStringView s) const
{
    return TextoParaCodigo(std::span<const CodigoDoProvedor<R>>(kTabela), ok, s);
}

// The derived table carries no descriptions, so the search goes over the full rows; a regime
// without one gives an empty text.
QString TVIVoNFSeProviderISSPortoVelho200::RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao v) const
{
    for (const Regime &r : kRegimes)
        if (r.codigo.valor == v)
            return QString::fromUtf16(r.descricao);
    return {};
}

} // namespace vx::nfse
