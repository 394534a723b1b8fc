/*
 * Runs the item searches of the order screen and remembers the last text searched by description
 * and by manufacturer. Pesquisar and Refinar each build a request, primeiraPagina completes and
 * runs it, and the grid then shows the shared m_resultados. Connection and context are asked of
 * Fontes for every page, so a change of customer counts from the next one.
 */
#include "sales/forms/PesquisaNaTelaDePedido.h"

#include "core/util/DialogService.h"
#include "core/util/Error.h"
#include "sales/forms/PartesDaTelaDePedido.h"

#include <QLineEdit>

namespace vx::sales {

using namespace pedidos;

PesquisaNaTelaDePedido::PesquisaNaTelaDePedido(ParteDaEntrada &entrada, ParteDaGrade &grade,
                                               ResultadosDaPesquisa &resultados, Fontes fontes)
    : m_entrada(entrada), m_grade(grade), m_resultados(resultados), m_fontes(std::move(fontes))
{
}

QString &PesquisaNaTelaDePedido::anterior(const QLineEdit *campo)
{
    return campo == m_entrada.DBEdit187 ? m_descricaoAnterior : m_fabricanteAnterior;
}

PesquisaNaTelaDePedido::Desfecho PesquisaNaTelaDePedido::Pesquisar(CampoDaPesquisa campo)
{
    const bool descricao = campo == CampoDaPesquisa::Descricao;
    QLineEdit *e = descricao ? m_entrada.DBEdit187 : m_entrada.Edit2;
    QString &ultima = anterior(e);
    if (e->text().trimmed().isEmpty())
        e->setText(ultima);
    if (e->text().trimmed().isEmpty())
        return Desfecho::Nada;
    // Kept before the search runs, through the reference to the member, so a search that fails or
    // finds nothing can still be repeated with Enter.
    ultima = e->text();
    PedidoDePesquisa pedido;
    pedido.campo = campo;
    pedido.regras = pedido.texto = e->text();
    if (!primeiraPagina(pedido))
        return Desfecho::Nada;
    if (m_resultados.itens().isEmpty())
        return Desfecho::NaoEncontrado;
    // The manufacturer's text leaves the field once its results are there; RetomarTexto can still
    // bring it back from the kept copy.
    if (!descricao)
        m_entrada.Edit2->clear();
    m_grade.MostrarResultados();
    return Desfecho::Mostrados;
}

void PesquisaNaTelaDePedido::Refinar(RefinamentoDaPesquisa refinamento, const QString &texto)
{
    PedidoDePesquisa pedido;
    // The rules come from the description last searched, the text from what the field holds now,
    // so the two may differ.
    pedido.regras = m_descricaoAnterior;
    pedido.texto = m_entrada.DBEdit187->text();
    pedido.refinamento = refinamento;
    pedido.textoDoRefinamento = texto;
    if (primeiraPagina(pedido))
        m_grade.MostrarResultados();
}

bool PesquisaNaTelaDePedido::primeiraPagina(PedidoDePesquisa pedido)
{
    pedido.filtro = m_fontes.filtro();
    // The one source that may be left unset; the others are called unconditionally.
    if (m_fontes.ordenarPorSaldo)
        pedido.ordenarPorSaldo = m_fontes.ordenarPorSaldo();
    try {
        m_resultados.Comecar(m_fontes.conexao(), pedido, m_fontes.contexto());
    } catch (const Error &erro) {
        MensagemDoErro(erro);
        return false;
    }
    return true;
}

void PesquisaNaTelaDePedido::Mais()
{
    try {
        if (const std::optional<int> primeira = m_resultados.Mais(m_fontes.conexao(), m_fontes.contexto()))
            m_grade.MostrarMaisResultados(*primeira);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
}

QString PesquisaNaTelaDePedido::Anterior(const QLineEdit *campo) const
{
    return campo == m_entrada.DBEdit187 ? m_descricaoAnterior : m_fabricanteAnterior;
}

void PesquisaNaTelaDePedido::RetomarTexto(QLineEdit *campo)
{
    campo->setText(anterior(campo));
    campo->selectAll();
}

const ItemDaConsulta *PesquisaNaTelaDePedido::Atual() const
{
    // With -1 for no highlighted row, that case is not taken for the first result, row 0.
    return m_grade.EmPesquisa() ? m_resultados.item(m_grade.linhaAtual(-1)) : nullptr;
}

} // namespace vx::sales
