#pragma once

#include "fiscal/nfse/codes/NFSeTipos.h"

#include <QString>
#include <QStringView>

#include <span>

namespace vx::nfse {

// One row of a provider's code table: the code a city system writes and
// the value it stands for.
template <class E> struct CodigoDoProvedor
{
    const char16_t *codigo;
    E valor;
};

// The two ways through a code table, with the ties every provider keeps:
// to a code, the last row of the value wins (none: empty); from a code, the
// first row whose code matches without regard to case wins, and without one
// `ok` is false and the first row's value comes back.
template <class E> QString CodigoParaTexto(std::span<const CodigoDoProvedor<E>> tabela, E valor)
{
    QString r;
    for (const auto &linha : tabela)
        if (linha.valor == valor)
            r = QString::fromUtf16(linha.codigo);
    return r;
}
template <class E> E TextoParaCodigo(std::span<const CodigoDoProvedor<E>> tabela, bool &ok, QStringView s)
{
    for (const auto &linha : tabela)
        if (s.compare(QStringView(linha.codigo), Qt::CaseInsensitive) == 0) {
            ok = true;
            return linha.valor;
        }
    ok = false;
    return tabela.empty() ? E{} : tabela.front().valor;
}

// The enumerations whose codes the city systems write their own way, and
// the default table of each (the ABRASF codes). A provider overrides a
// hook only where its system differs.
#define VX_NFSE_CODIGOS(X)                                                                                        \
    X(SituacaoLoteRps, TSituacaoLoteRps) X(SimNao, TnfseSimNao) X(SimNaoOpc, TnfseSimNaoOpc)                   \
    X(RegimeEspecialTributacao, TnfseRegimeEspecialTributacao) X(SituacaoTributaria, TnfseSituacaoTributaria) \
    X(ResponsavelRetencao, TnfseResponsavelRetencao) X(TipoPessoa, TTipoPessoa)                               \
    X(ExigibilidadeISS, TnfseExigibilidadeISS) X(TipoRPS, TTipoRPS) X(SituacaoTrib, TSituacaoTrib)            \
    X(Tributacao, TTributacao) X(TipoDeducao, TTipoDeducao) X(DeducaoPor, TDeducaoPor)                        \
    X(TipoTributacaoRPS, TTipoTributacaoRPS) X(CondicaoPag, TnfseCondicaoPagamento) X(StatusRPS, TStatusRPS)

namespace codigos {
#define VX_NFSE_DECLARAR_TABELA(nome, E) std::span<const CodigoDoProvedor<E>> nome();
VX_NFSE_CODIGOS(VX_NFSE_DECLARAR_TABELA)
#undef VX_NFSE_DECLARAR_TABELA
// The empty code of "Não", read but never written.
std::span<const CodigoDoProvedor<TnfseSimNao>> SimNaoLeitura();
// The table a code is read with: the written one, but for "Não".
template <class E> std::span<const CodigoDoProvedor<E>> Leitura(std::span<const CodigoDoProvedor<E>> t) { return t; }
inline std::span<const CodigoDoProvedor<TnfseSimNao>> Leitura(std::span<const CodigoDoProvedor<TnfseSimNao>>)
{
    return SimNaoLeitura();
}
} // namespace codigos

} // namespace vx::nfse
