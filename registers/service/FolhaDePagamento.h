#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vx {
class Session;
class TT_CONFIG;
}

namespace vx::registers {

// The settings the payroll reads: the pay day, the accounts of each kind of
// payable, the social-security ceiling and the income-tax deduction per
// dependant.
struct ConfiguracaoDaFolha
{
    int diaPagamento = 5;
    int cdEncargoSalario = 0, cdContaFerias = 0, cdContaDecTerc = 0, cdContaIrrf = 0, cdContaInss = 0;
    int primeiroMesDecTerc = 11, segundoMesDecTerc = 12;
    Currency teto, deducaoDependente;

    static ConfiguracaoDaFolha De(const TT_CONFIG &config);
};

// A payroll charge (t_encargoCalculo) with its rate or its family quota.
struct EncargoDaFolha
{
    int autocod = 0, codred = 0;
    Currency de, ate;
    std::optional<double> aliquota;
    std::optional<Currency> cota;
    bool incidir = false;
    // Its account is in the chart of accounts: only such charges are paid,
    // while the income-tax bands are read whatever the chart holds.
    bool noPlanoDeContas = true;
};

struct HoraExtraDaFolha
{
    int autocod = 0, codred = 0;
    double aliquota = 0, horas = 0;
};

struct DependenteDaFolha
{
    QDate nascimento;
    bool deficiente = false;
};

// One employee of the run as the work list holds him.
struct FuncionarioDaFolha
{
    int cdcli = 0;
    QString decli, matricula;
    Currency salario;
    int dias = 0;
    QDate admissao;
    int banco = 0;
    QString conta;
    QList<DependenteDaFolha> dependentes;
    QList<HoraExtraDaFolha> horas;
};

// A payroll payable (t_pagFunc) before it is written.
struct ContaDaFolha
{
    int codred = 0;
    int prioridade = 0; // 1 net salary, 2 overtime and provisions, 3 charges, 4 income tax
    QDate vencimento;
    Currency valor;
    int banco = 0;
    QString conta;
    bool operator==(const ContaDaFolha &) const = default;
};

// The bank record the run's charges and tax are paid from.
struct BancoDaFolha
{
    int cdban = 0;
    QString conta;
};

struct ResultadoDaFolha
{
    int contas = 0;
    QStringList semDias; // "Colaborador … Não Possui Horas Trabalhadas"
};

// The monthly payroll: the work list of a company, each employee's days and
// overtime, and the run that turns them into payables. Amounts are exact
// and each payable is rounded to the cent; a run is written whole or not
// at all, and a company's month is run once.
class FolhaDePagamento
{
public:
    FolhaDePagamento(Session &session, QString usuario) : m_session(session), m_usuario(std::move(usuario)) {}

    // Day `dia` of this month, or of the next one; a day the month lacks is
    // its last day, and a Sunday moves to the Monday. A Monday of the month
    // after is refused: the run would count as that month's, whose own run
    // it would then block, and its days as that month's days.
    static QDate Vencimento(const QDate &hoje, int dia, bool proximoMes);
    // Whole years from `nascimento` to `hoje`.
    static int Idade(const QDate &nascimento, const QDate &hoje);
    // The vacation provision's due date from the admission.
    static QDate VencimentoDasFerias(const QDate &admissao, const QDate &vencimento);
    // The payables of one employee, in the order they are written.
    static QList<ContaDaFolha> Calcular(const FuncionarioDaFolha &f, const QList<EncargoDaFolha> &encargos,
                                        const ConfiguracaoDaFolha &c, const QDate &vencimento, const QDate &hoje,
                                        const BancoDaFolha &banco);

    // The company's employees in service with an open period, into the
    // user's work list (the list emptied first).
    void CarregarFuncionarios(int cdemp);
    QList<FuncionarioDaFolha> Funcionarios(int cdemp);
    void ExcluirTemporarios(int cdemp);
    // The employee's overtime rows, one per overtime kind the first time.
    QList<HoraExtraDaFolha> HorasExtras(int cdemp, int cdcli);
    // Days worked and overtime hours, together.
    void GravarDiasEHoras(int cdemp, int cdcli, int dias, const QList<HoraExtraDaFolha> &horas);

    using Progresso = std::function<void(int feito, int total)>;
    ResultadoDaFolha Gerar(int cdemp, int cdEmpPg, const BancoDaFolha &banco, const ConfiguracaoDaFolha &c,
                           const QDate &hoje, bool proximoMes, const Progresso &progresso = {});

private:
    QList<EncargoDaFolha> encargos();

    Session &m_session;
    QString m_usuario;
};

// A payroll payable still open, as the write-off lists it.
struct ContaDaBaixa
{
    int autocod = 0, cdEmpPg = 0, cdemp = 0, cdcli = 0, cdBanco = 0, codred = 0, prioridade = 0;
    QString decli, matricula, decta;
    Currency valor;
    QDate ventit;
};

struct ResumoDaBaixa
{
    QString decta;
    int prioridade = 0;
    Currency total;
};

struct FiltroDaBaixa
{
    std::optional<QDate> ini, fin;
    int cdemp = 0, codred = 0, cdcli = 0;
};

// The write-off of payroll payables into the cash book.
class BaixaDaFolha
{
public:
    explicit BaixaDaFolha(Session &session) : m_session(session) {}

    QList<ContaDaBaixa> Listar(const FiltroDaBaixa &filtro);
    QList<ResumoDaBaixa> Resumo(const FiltroDaBaixa &filtro);
    // Every payable settled, with its write-off and its cash-book debit, in
    // one transaction; a payable another terminal settled meanwhile refuses
    // the whole write-off.
    void Baixar(const QList<ContaDaBaixa> &contas, int banco, const QString &usuario, const QDate &hoje, int coddin);

private:
    QString condicao(const FiltroDaBaixa &f, QVariantList &v) const;
    Session &m_session;
};

} // namespace vx::registers
