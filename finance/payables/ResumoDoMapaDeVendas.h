#pragma once

#include "core/procedures/CashSummary.h"
#include "core/report/ReportForward.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vx::finance {

// "Resumo de Mapa de Vendas": which register openings are listed.
struct FiltroDasAberturas
{
    std::optional<int> cdemp;
    std::optional<int> codabe;
    QString usuario;
    std::optional<QDate> de, ate;  // opening date, whole days
};

// A register opening with its balances.
struct AberturaDoCaixa
{
    int codabe = 0;
    QString codusu;
    int codemp = 0;
    QDateTime databe, datfec;  // datfec invalid while the register is open
    Currency salabe, salsai, salcrecli;
    // Its payments of sales of salespeople who count in billing, plus its
    // payments of no sale (tabs, rentals, receipts of titles).
    Currency salfcx1;
    // Its credit entries that are not the day's sales entry.
    Currency outrasEnt;
    bool aberta() const { return !datfec.isValid(); }
    Currency vendas() const { return salfcx1; }
    Currency saldoDoDia() const { return salabe + salfcx1 + outrasEnt - salsai; }
};

// Highest opening first.
QList<AberturaDoCaixa> AberturasDoCaixa(Session &session, const FiltroDasAberturas &filtro);
// The users who opened a register, for "Usuário:".
QStringList UsuariosDasAberturas(Session &session);

// "CAIXA DINHEIRO": what should be in the drawer in the configuration's
// cash type: the cash payments of counted sales of the company, the opening
// balance, the cash entries with a carrier that are not the day's cash
// sales entry and the cash receipts of titles, less the cash exits.
Currency CaixaEmDinheiro(Session &session, const AberturaDoCaixa &abertura);

// "Resumo Mapa de Vendas": the summary lines grouped by account; without
// `verAcumulado` the earlier days and the month are left out.
std::unique_ptr<report::Report> RelatorioDoResumoDoMapa(const QList<procedures::ResumoCaixaLinha> &linhas,
                                                        const AberturaDoCaixa &abertura, const QString &empresa,
                                                        bool verAcumulado, Currency caixaEmDinheiro);

} // namespace vx::finance
