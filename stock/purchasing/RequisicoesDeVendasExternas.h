#pragma once

#include "core/util/Clock.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// The filters of "ITENS REQUISITADOS PELO MÓDULO DE VENDAS EXTERNAS"; a
// blank text sets no filter.
struct FiltroDasRequisicoes
{
    QString preVenda;
    bool vendaExterna = false; // the number is the external order's
    QString empresa, vendedor, cliente, grupo, fornecedor, produto, fabricante, codigo;
    int empresaCadastro = 1;   // "Empresa Cad:", for the customer and the supplier
    std::optional<QDate> de, ate;
    bool mostrarBaixadas = false;
};

// One product of the requisition lines: what is still outstanding.
struct ItemRequisitado
{
    int cditem = 0, empitem = 1;
    QString deitem, undven, codDoFab, mrcitem;
    Currency solicitado, qtembitem, saldo, pesobr, valcmp;
};
QList<ItemRequisitado> ListarItensRequisitados(Session &session, const FiltroDasRequisicoes &filtro);

// "Baixar": the requisition lines of the products given (code and company)
// that the filters select become "Q" with the moment, in one transaction:
// the open lines, and with "Mostrar requisições Baixadas" the lines written
// off before too, which take the new moment. Returns the lines written.
int BaixarRequisicoes(Session &session, const FiltroDasRequisicoes &filtro,
                      const QList<std::pair<int, int>> &produtos, const Clock &relogio = SystemClock::instance());

// "Requisições do Item: ": the product's open lines in the period.
struct LinhaDaRequisicaoExterna
{
    int cdemp = 0, nrven = 0, cditem = 0, nrvenext = 0;
    QString decli, deitem, st, deven;
    Currency qtdeSol, qtdeAte;
    QDateTime data;
};
QList<LinhaDaRequisicaoExterna> DetalhesDaRequisicao(Session &session, int cditem, int empitem,
                                               const std::optional<QDate> &de, const std::optional<QDate> &ate);

} // namespace vx::stock
