/*
 * Supplies the event values that are worked out instead of merely stored: the issuing body falls
 * back to the access key, and codes, descriptions and titles come from the table of events, looked
 * up by type on each call.
 */
#include "fiscal/dfe/events/EventoDFe.h"

#include "fiscal/dfe/events/TabelaDeEventos.h"

#include <QStringView>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

// The conditions of use that every correction letter carries, as the
// authority's schema expects them (no accents).
constexpr QStringView CondicoesDeUsoCCe =
    u"A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de "
    u"1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o "
    u"erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de "
    u"calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de "
    u"dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

} // namespace

void TDetEvento::setXCondUso(const QString &texto)
{
    m_condUso = texto.isEmpty() ? CondicoesDeUsoCCe.toString() : texto;
}

int TInfEvento::cOrgao() const
{
    if (m_cOrgao != 0)
        return m_cOrgao;
    bool ok = false;
    // A key starting "3524" gives 35; an empty or non-numeric start makes toInt fail, and the
    // result is 0.
    const int uf = chNFe.left(2).toInt(&ok);
    return ok ? uf : 0;
}

QString TInfEvento::DescEvento() const
{
    // Both the missing table row and the row without a description must be tested, because
    // fromUtf16 would otherwise get a null pointer.
    const TipoDeEvento *t = TabelaDeEventos::Do(tpEvento);
    return t && t->descricao ? QString::fromUtf16(t->descricao) : QString();
}

QString TInfEvento::TipoEvento() const
{
    return TpEventoToStr(tpEvento);
}

QString TInfEvento::DescricaoTipoEvento(TVIVoTipoEvento tipo)
{
    const TipoDeEvento *t = TabelaDeEventos::Do(tipo);
    if (!t || !(t->titulo || t->descricao))
        return u"Não Definido"_s;
    // The title wins where a type has both texts; the description stands in for a missing title.
    return QString::fromUtf16(t->titulo ? t->titulo : t->descricao);
}

} // namespace vx::dfe
