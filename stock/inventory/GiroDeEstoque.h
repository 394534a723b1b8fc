#pragma once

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

struct FiltroDoGiro
{
    std::optional<qint64> empresa; // none: every store
    std::optional<qint64> grupo, fornecedor, produto;
    QString fabricante, descricao;
    QDate inicio, fim;
    bool mostrarSemSaldo = true;
    bool semMovimentacao = true;
    bool vendedorEspecial = false;
    bool mostrarDesativados = false;
    bool mostrarIndisponiveis = true;
};

// A page of a list: the rows after the key of the last one shown (its
// description and code), so that a large catalogue comes a page at a time.
struct PaginaDoGiro
{
    int quantidade = 500;
    std::optional<QPair<QString, qint64>> depoisDe;
    bool fim = false; // set in `seguinte`: no page after this one
};

// A product of tab "Geral": what entered from suppliers, what was sold and
// its balance in the period.
struct LinhaDoGiro
{
    qint64 cditem = 0;
    QString deitem, undven, mrcitem;
    QString ultimaEntrada; // "dd/mm/yyyy"
    Currency saldoUltEnt, compra, custo, preco, markup, entradas, saidas, saldo;
};
// `seguinte`, when given, gets where the next page starts: the last product
// read, also when the rule of "Itens sem movimentação" left it out.
QList<LinhaDoGiro> GiroDosProdutos(Session &session, const FiltroDoGiro &filtro, const PaginaDoGiro &pagina = {},
                                   PaginaDoGiro *seguinte = nullptr);

// A product of tab "Inativos": in stock, last entry more than 180 days
// before the server's clock and no sale in the period.
struct ItemInativo
{
    qint64 cditem = 0;
    QString deitem, undven, mrcitem;
    Currency valcmp, custo, preco, markup, sldAtual;
    QDateTime dataUltEnt, ultimaVenda;
};
QList<ItemInativo> ItensInativos(Session &session, const FiltroDoGiro &filtro, const PaginaDoGiro &pagina = {});

} // namespace vx::stock
