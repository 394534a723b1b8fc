#pragma once

#include "sales/cash/comandas/PagamentoDaComanda.h"
#include "sales/cash/comandas/TDMComanda.h"
#include "sales/counter/GravacaoDoPdv.h"

#include "core/dm/GravacaoDaVenda.h"
#include "core/util/Clock.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales {

// What the closing of a tab reads of the session, the register and the settings.
struct ContextoDoFechamento
{
    EmpresaDoPdv empresa;               // the logged company's costing settings
    QList<FaixaDeMarkup> faixas;        // its commission by markup
    QMap<int, TipoDePagamento> tipos;   // by code
    int CODDIN = 0, CODPGSCOM = 0, CODCONS = 0, VENDPDV = 0;
    int vendedorDoUsuario = 0;          // the logged user's seller, 0 when none
    QString usuario;                    // the logged user's code
    int caixa = 0;                      // the open register's CODABE
    QString hostname, ip;
    QString cpf;                        // the CPF on the invoice, digits; empty when none was asked
    QDateTime agora;
};

// The whole sale of a tab as one plan for the whole-sale writer: the tab's
// items with their costing, raw materials and formula lines (their own and
// their complements'), no stock of their own (the launch moved it), the
// payment lines with their card titles, the tab closed, its call-backs
// answered, its saved receipts and their titles made the sale's, its launch
// movements tied to the sale, and the final values of the sale row.
VendaCompleta MontarVendaDaComanda(Session &session, const Comanda &comanda, const PagamentoDaComanda &pagamento,
                                   const ContextoDoFechamento &ctx, const QString &idTerminal);

// Writes the tab's sale in one call of the whole-sale writer: all or nothing.
// A tab without items, already closed or not paid in full is refused
// (vx::Error). A retry with the same id after a lost acknowledgement finds
// the sale written before; after a failure the same id writes it anew.
VendaGravada FecharComanda(Session &session, const Comanda &comanda, const PagamentoDaComanda &pagamento,
                           const ContextoDoFechamento &ctx, const QString &idTerminal,
                           const Clock &clock = SystemClock::instance());

// Esc with saving: the lines become receipts of the open tab (t_pgcaixa
// TIPO "C", NRVEN the tab's key) and, when `comTitulos`, card lines get
// their receivable titles (no sale yet: sale number 0), all in one
// transaction. The closing later moves both to the sale.
void SalvarRecebimentos(Session &session, const Comanda &comanda, const QList<LinhaDePagamento> &linhas,
                        const ContextoDoFechamento &ctx, bool comTitulos);

} // namespace vx::sales
