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

// The default table (the ABRASF codes) of each enumeration whose codes the
// city systems write their own way; a provider overrides its hook
// (TVIVoNFSeXProvider::...ToStr and StrTo...) only where its system differs.
namespace codigos {
std::span<const CodigoDoProvedor<TSituacaoLoteRps>> SituacaoLoteRps();
std::span<const CodigoDoProvedor<TnfseSimNao>> SimNao();
std::span<const CodigoDoProvedor<TnfseSimNaoOpc>> SimNaoOpc();
std::span<const CodigoDoProvedor<TnfseRegimeEspecialTributacao>> RegimeEspecialTributacao();
std::span<const CodigoDoProvedor<TnfseSituacaoTributaria>> SituacaoTributaria();
std::span<const CodigoDoProvedor<TnfseResponsavelRetencao>> ResponsavelRetencao();
std::span<const CodigoDoProvedor<TTipoPessoa>> TipoPessoa();
std::span<const CodigoDoProvedor<TnfseExigibilidadeISS>> ExigibilidadeISS();
std::span<const CodigoDoProvedor<TTipoRPS>> TipoRPS();
std::span<const CodigoDoProvedor<TSituacaoTrib>> SituacaoTrib();
std::span<const CodigoDoProvedor<TTributacao>> Tributacao();
std::span<const CodigoDoProvedor<TTipoDeducao>> TipoDeducao();
std::span<const CodigoDoProvedor<TDeducaoPor>> DeducaoPor();
std::span<const CodigoDoProvedor<TTipoTributacaoRPS>> TipoTributacaoRPS();
std::span<const CodigoDoProvedor<TnfseCondicaoPagamento>> CondicaoPag();
std::span<const CodigoDoProvedor<TStatusRPS>> StatusRPS();
// The texts of the description hooks, read as code tables (the text is
// the "code"; a value without a row has none).
std::span<const CodigoDoProvedor<TnfseNaturezaOperacao>> DescricoesDaNaturezaOperacao();
std::span<const CodigoDoProvedor<TTributacao>> DescricoesDaTributacao();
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
