#pragma once

#include "core/report/ReportForward.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vx::finance {

// "Caixa Recebimento - Movimento Lojas": which store-register entries
// (t_cxdoc) are listed. The cash book opens it for one day, company and
// carrier; the counter's conference for its open register.
struct FiltroDoCaixaDasLojas
{
    enum class Visao { Creditos, Debitos, Ambos };
    QDateTime de, ate;
    int cdemp = 0;
    std::optional<int> codabe;  // the counter's register: only its entries, with their own carrier
    int carteiraPadrao = 0;     // CODCARTEIRA: the carrier of an entry that names none
    Visao visao = Visao::Ambos;
    // "Visualizar" lists by status and state; the opening and "Caixa:" by
    // payment type's name first.
    bool ordemPorStatus = false;
    // Listed from "Caixa:": only entries with a payment type, and of the
    // openings of `usuario` when one is chosen (the blank item names none),
    // of any register of the period, `codabe` set or not.
    bool porUsuario = false;
    QString usuario;
};

struct EntradaDoCaixaDaLoja
{
    qint64 nrlan = 0;
    QString st;  // "S" imported, "C" cancelled
    int codcx = 0;
    QDate databe;
    QString nrdoc;
    int codred = 0;
    QString decta, histo;
    Currency valor;
    QString status;  // "C" credit, "D" debit
    int cdtpg = 0;
    QString detpg, tipo;
    int codordem = 0, empordem = 0;
    int cdban = 0;
    Currency vlcre() const { return status == QStringLiteral("D") ? Currency() : valor; }
    Currency vldeb() const { return status == QStringLiteral("D") ? valor : Currency(); }
    bool importada() const { return st == QStringLiteral("S"); }
    bool cancelada() const { return st == QStringLiteral("C"); }
    // An entry of a payment order, which "Cancelar" cancels.
    bool daOrdemDePagamento() const { return tipo == QStringLiteral("CL"); }
};

// By payment type's name, status and state (by status and state alone
// for "Visualizar").
QList<EntradaDoCaixaDaLoja> ListarCaixaDasLojas(Session &session, const FiltroDoCaixaDasLojas &filtro);

// The cashiers with a register opened on that day, for "Caixa:".
QStringList CaixasDoDia(Session &session, const QDate &dia);

struct PortadorDoCaixa
{
    int cdban = 0;
    QString deban;
};
std::optional<PortadorDoCaixa> LerPortadorDoCaixa(Session &session, int cdban);

struct ResultadoDaImportacaoDoCaixa
{
    int importadas = 0;
    int ignoradas = 0;  // already imported or cancelled
};

// "Importar": each marked entry becomes a cash-book entry of the company
// `cdemp`, on its own day. An entry of another carrier is credited to
// `portador` as "TRANS CX P/ " + its name; one of the same carrier keeps
// its history and status. Every imported entry is marked "S", so it is
// never imported twice; entries already imported or cancelled are left
// out. All of it in one transaction.
ResultadoDaImportacaoDoCaixa ImportarCaixaDasLojas(Session &session, const QList<EntradaDoCaixaDaLoja> &marcadas,
                                                   const PortadorDoCaixa &portador, int cdemp, const QString &usuario,
                                                   bool administrador);

// "RELATÓRIO DE CONFERÊNCIA DO CAIXA", printed also when empty.
std::unique_ptr<report::Report> RelatorioDeConferenciaDoCaixa(const QList<EntradaDoCaixaDaLoja> &entradas, int cdemp,
                                                               const QDate &data);

} // namespace vx::finance
