/*
 * Computes a company's monthly payroll and later settles the resulting payables in the cash book.
 * CarregarFuncionarios fills a work list kept per company and user, GravarDiasEHoras stores the
 * days and overtime typed for each employee, and Gerar reads both back and hands each employee to
 * Calcular. Calcular touches no database; it returns the payables, which Gerar inserts into
 * t_pagFunc with status 'A'. BaixaDaFolha lists or sums the rows still in 'A', and Baixar moves
 * them to 'Q' while writing the write-off and the cash-book entry.
 */
#include "registers/service/FolhaDePagamento.h"

#include "core/db/Session.h"
#include "core/entities/TT_CONFIG.h"
#include "core/util/Error.h"
#include "core/db/ValoresSql.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// The rate of a 13th-salary provision is a twelfth, not a percentage.
constexpr double UmDozeAvos = 0.083333;

// Dates are written and compared as midnight of their day, which lets the month check in Gerar use
// plain >= and < bounds.
QVariant Dia(const QDate &d)
{
    return sql::momento(QDateTime(d, QTime(0, 0)));
}

// Day 31 in a 30-day month gives the 30th, and day 0 gives the 1st. The month itself must be 1 to
// 12: an invalid one has zero days, and the clamp would get an upper bound below its lower one.
QDate DiaDoMes(int ano, int mes, int dia)
{
    const QDate primeiro(ano, mes, 1);
    return QDate(ano, mes, std::clamp(dia, 1, primeiro.daysInMonth()));
}

// Halves move away from zero: 10.125 gives 10.13 and -10.125 gives -10.13.
Currency Centavos(double valor)
{
    return Currency::fromDouble(valor).roundedHalfAwayFromZero(2);
}

// Tells by what to divide amount times rate: 8 gives 100 and 0.08 gives 1, so both charge 80.00 on
// 1000.00.
int Divisor(double aliquota)
{
    if (std::abs(aliquota - UmDozeAvos) < 1e-9)
        return 1;
    // A rate above 1 is a percentage; one up to 1 is already a fraction.
    return aliquota > 1 ? 100 : 1;
}

} // namespace

ConfiguracaoDaFolha ConfiguracaoDaFolha::De(const TT_CONFIG &config)
{
    ConfiguracaoDaFolha c;
    // The default replaces a null or blank field only. Text that is not a number becomes 0, and a
    // stored 0 stays 0.
    auto inteiro = [&](const char16_t *campo, int padrao) {
        const QVariant v = config.field(QStringView(campo));
        return v.isNull() || v.toString().trimmed().isEmpty() ? padrao : v.toInt();
    };
    c.diaPagamento = inteiro(u"DIAPAGAMENTO", 5);
    c.cdEncargoSalario = inteiro(u"CDENCARGOSALARIO", 0);
    c.cdContaFerias = inteiro(u"CDCONTAFERIAS", 0);
    c.cdContaDecTerc = inteiro(u"CDCONTADECTERCSALARIO", 0);
    c.cdContaIrrf = inteiro(u"CDCONTAIRRF", 0);
    c.cdContaInss = inteiro(u"CDCONTAINSS", 0);
    c.primeiroMesDecTerc = inteiro(u"PRIMEIROMESPAGDECTERCSALARIO", 11);
    c.segundoMesDecTerc = inteiro(u"SEGUNDOMESPAGDECTERCSALARIO", 12);
    c.teto = Currency::fromVariant(config.field(u"TETOCONTRIBUICAOINSS"));
    c.deducaoDependente = Currency::fromVariant(config.field(u"DEDUCAOIRPFDEPENDENTE"));
    return c;
}

QDate FolhaDePagamento::Vencimento(const QDate &hoje, int dia, bool proximoMes)
{
    // Only the year and month of this date are used, so it does not matter that addMonths turns 31
    // January into the last day of February.
    const QDate mes = proximoMes ? hoje.addMonths(1) : hoje;
    const QDate d = DiaDoMes(mes.year(), mes.month(), dia);
    if (d.dayOfWeek() != Qt::Sunday)
        return d;
    // Pay day 31 in a month whose 30th is its last day and a Sunday ends here, since the Monday
    // would be the 1st of the next month.
    if (d.addDays(1).month() != d.month())
        throw Error(u"Vencimento inválido: %1 é domingo e o dia seguinte já é de outro mês. Altere o dia de pagamento."_s
                        .arg(d.toString(u"dd/MM/yyyy"_s)));
    return d.addDays(1);
}

// An invalid birth date gives age 0, so Calcular counts that dependant as under 14. Someone born
// on 29 February completes the year on 1 March when the year has no 29th.
int FolhaDePagamento::Idade(const QDate &nascimento, const QDate &hoje)
{
    if (!nascimento.isValid())
        return 0;
    int anos = hoje.year() - nascimento.year();
    if (hoje.month() < nascimento.month() || (hoje.month() == nascimento.month() && hoje.day() < nascimento.day()))
        --anos;
    return anos;
}

QDate FolhaDePagamento::VencimentoDasFerias(const QDate &admissao, const QDate &vencimento)
{
    // Just the year is worked out here; the month and day are those of the admission. Admitted on
    // 15 March with the due date 100 days later: meses is 3 + 1 = 4 and anos is 0, so the result
    // is 15 March of the next year. After 400 days meses is 14 and anos is 1, which gives the year
    // after that.
    const qint64 dias = admissao.daysTo(vencimento);
    int meses = int(std::trunc(double(dias) / 30.4375)) + 1;
    if (meses % 12 == 0)
        meses = 0;
    const int anos = int(std::trunc(double(dias) / 365.25));
    const int ano = admissao.year() + anos + (meses % 10 != 0 ? 1 : 0);
    // 29 February of a year that has none falls on the 28th.
    return DiaDoMes(ano, admissao.month(), admissao.day());
}

// Works from its arguments alone: d is the due date of the run and sets the length of the month,
// while hoje decides the dependants' ages and the date of the 13th-salary provision. The steps
// build on each other: base and overtime make the gross, charges on the gross make the net, and
// the income tax is taken from that net.
QList<ContaDaFolha> FolhaDePagamento::Calcular(const FuncionarioDaFolha &f, const QList<EncargoDaFolha> &encargos,
                                               const ConfiguracaoDaFolha &c, const QDate &d, const QDate &hoje,
                                               const BancoDaFolha &banco)
{
    QList<ContaDaFolha> contas;
    // Payables made here carry the employee's own bank and account and may have their own due
    // date. Those of daFolha carry the bank of the run and always fall due on d.
    auto doFuncionario = [&](int codred, int prioridade, const QDate &vencimento, Currency valor) {
        contas << ContaDaFolha{codred, prioridade, vencimento, valor, f.banco, f.conta};
    };
    auto daFolha = [&](int codred, int prioridade, Currency valor) {
        contas << ContaDaFolha{codred, prioridade, d, valor, banco.cdban, banco.conta};
    };

    // Base pay for the days worked.
    const int diasNoMes = d.daysInMonth();
    // A full month takes the salary untouched, so no rounding can alter it. Otherwise 3100.00 for
    // 10 days of a 31-day month gives 31000 / 31 = 1000.00.
    const Currency base = f.dias == diasNoMes ? f.salario : (f.salario * f.dias / diasNoMes).roundedHalfAwayFromZero(2);

    // Dependants: all count for the income tax, those under 14 or disabled
    // for the family quota.
    const int n = int(f.dependentes.size());
    // Counts the family quotas still to be paid; the charge loop below uses it up. A disabled
    // dependant counts at any age.
    int q = 0;
    for (const DependenteDaFolha &dep : f.dependentes)
        if (Idade(dep.nascimento, hoje) < 14 || dep.deficiente)
            ++q;

    // Overtime: a 220-hour month, each kind with its extra percentage.
    const double horaNormal = f.salario.toDouble() / 220.0;
    Currency extras;
    // Every overtime kind read is paid as overtime above and never again as a
    // charge on the gross, whatever the order of the kinds.
    QList<int> tiposDeHora;
    for (const HoraExtraDaFolha &h : f.horas) {
        if (h.horas > 0) {
            // A salary of 2200.00 makes the normal hour 10.00; 4 hours at 50 percent extra pay 4 *
            // 15 = 60.00. Rounding each kind before adding keeps the gross equal to the sum of the
            // payables.
            const Currency v = Centavos(h.horas * (horaNormal + horaNormal * h.aliquota / 100.0));
            extras += v;
            doFuncionario(h.codred, 2, d, v);
        }
        // Recorded even with zero hours: the band of an overtime kind ends at 0, so under the
        // ceiling the charge loop would otherwise pick it up.
        tiposDeHora << h.codred;
    }
    const Currency bruto = base + extras;

    // Charges of the gross's band (and, under the ceiling, those whose band
    // ends at 0); above the ceiling those whose band ends at it.
    const bool acimaDoTeto = bruto > c.teto;
    // With a ceiling of 8000 and a gross of 9000, a band of 4000 to 8000 does not hold the gross
    // but is taken because it ends at the ceiling. A gross equal to the ceiling still counts as
    // under it.
    const Currency fimDaFaixa = acimaDoTeto ? c.teto : Currency();
    Currency descontos;
    for (const EncargoDaFolha &e : encargos) {
        // Income tax is skipped here because it needs the net, which is known only after this
        // loop.
        if (!e.noPlanoDeContas || e.codred == c.cdContaIrrf || tiposDeHora.contains(e.codred))
            continue;
        if (!((e.de <= bruto && e.ate >= bruto) || e.ate == fimDaFaixa))
            continue;
        // A missing rate becomes -1 and so takes the same path as a zero or negative one: the
        // charge is treated as a family quota.
        const double aliquota = e.aliquota.value_or(-1);
        if (aliquota <= 0) {
            const Currency cota = e.cota.value_or(Currency());
            // One payable per qualifying dependant. As q runs down to 0, a later quota charge that
            // also matches pays nothing, so no dependant is paid twice. A charge with no quota
            // leaves q as it was. The quotas are payables of their own and change neither gross
            // nor net.
            for (; q > 0 && cota > Currency(); --q)
                doFuncionario(e.codred, 2, d, cota.roundedHalfAwayFromZero(2));
            continue;
        }
        const int divisor = Divisor(aliquota);
        if (e.codred == c.cdContaDecTerc) {
            // Runs from January to June use the first configured month and those from July on the
            // second, both in the year of hoje. The clamp keeps a bad setting from giving DiaDoMes
            // a month that does not exist.
            const int mes = hoje.month() > 6 ? c.segundoMesDecTerc : c.primeiroMesDecTerc;
            // The provision is taken on the full monthly salary, whatever the days worked or the
            // overtime. At 0.083333, a salary of 3000.00 provides 250.00.
            doFuncionario(e.codred, 2, DiaDoMes(hoje.year(), std::clamp(mes, 1, 12), c.diaPagamento),
                          Centavos(aliquota * f.salario.toDouble() / divisor));
            continue;
        }
        if (e.codred == c.cdContaFerias) {
            doFuncionario(e.codred, 2, VencimentoDasFerias(f.admissao, d),
                          Centavos(aliquota * f.salario.toDouble() / divisor));
            continue;
        }
        // Only the social-security account is capped. With a ceiling of 8000 and a gross of 9000,
        // a rate of 10 charges 800.00 there and 900.00 on any other account.
        const Currency sobre = e.codred == c.cdContaInss && acimaDoTeto ? c.teto : bruto;
        const Currency valor = Centavos(sobre.toDouble() * aliquota / divisor);
        daFolha(e.codred, 3, valor);
        // Every charge that gets this far becomes a payable, but only those marked as falling on
        // the salary lower the net.
        if (e.incidir)
            descontos += valor;
    }
    Currency liquido = bruto - descontos;

    // Withholding income tax: the first band of its account that holds the net.
    for (const EncargoDaFolha &e : encargos) {
        // The rate test also guards the dereference of e.aliquota below, since a missing rate
        // counts as 0 and is skipped.
        if (e.codred != c.cdContaIrrf || e.aliquota.value_or(0) <= 0 || e.de > liquido || e.ate < liquido)
            continue;
        // The band is chosen by the net before this deduction. With a net of 3000.00, two
        // dependants at 190.00 and a rate of 7.5, the base is 2620.00, the tax 196.50 and the
        // final net 2803.50.
        const Currency baseDoImposto = liquido - c.deducaoDependente * n;
        const Currency imposto = Centavos(baseDoImposto.toDouble() * *e.aliquota / 100.0);
        if (imposto > Currency()) {
            daFolha(c.cdContaIrrf, 4, imposto);
            liquido -= imposto;
        }
        // Leaves after the first matching band even when the deduction brought the tax to zero or
        // below, so at most one tax payable exists.
        break;
    }
    // Must come last, after the tax has lowered the net. Gerar looks for this account to tell
    // whether a month has been run.
    doFuncionario(c.cdEncargoSalario, 1, d, liquido);
    return contas;
}

void FolhaDePagamento::ExcluirTemporarios(int cdemp)
{
    m_session.command(u"DELETE FROM t_tempFuncionerio WHERE cdemp = ? AND cdUsu = ?"_s, {cdemp, m_usuario});
}

// Emptying and refilling share one transaction, so the list is replaced as a whole. The join gives
// one row per open salary period, so an employee needs exactly one to be listed once. Days start
// at 0, and Gerar passes over an employee until they are filled in.
void FolhaDePagamento::CarregarFuncionarios(int cdemp)
{
    Transaction t(m_session);
    ExcluirTemporarios(cdemp);
    m_session.command(
        u"INSERT INTO t_tempFuncionerio (cdemp, cdUsu, cdcli, cdBanco, conta, decli, matricula, salario, admisao, "
        "DiasTrabalhado) SELECT c.cdemp, ?, c.cdcli, f.cdBanco, f.conta, c.decli, f.matricula, i.salario, f.admisao, 0 "
        "FROM t_cli c JOIN t_funcionario f ON f.cdcli = c.cdcli AND f.cdemp = c.cdemp "
        "JOIN t_salarioFuncionario s ON s.cdcli = c.cdcli AND s.cdemp = c.cdemp AND s.dataFinal IS NULL "
        "JOIN t_insulmoSalarioFuncionario i ON i.autocod = s.cdSalario WHERE c.cdemp = ? AND f.demisao IS NULL"_s,
        {m_usuario, cdemp});
    t.commit();
}

// Dependants and overtime stay empty in these records; Gerar adds them before it calls Calcular.
QList<FuncionarioDaFolha> FolhaDePagamento::Funcionarios(int cdemp)
{
    QSqlQuery q = m_session.exec(u"SELECT cdcli, decli, matricula, salario, DiasTrabalhado, admisao, cdBanco, conta "
                                 "FROM t_tempFuncionerio WHERE cdemp = ? AND cdUsu = ? ORDER BY decli, cdcli"_s,
                                 {cdemp, m_usuario});
    QList<FuncionarioDaFolha> r;
    while (q.next()) {
        FuncionarioDaFolha f;
        f.cdcli = q.value(0).toInt();
        f.decli = q.value(1).toString().trimmed();
        f.matricula = q.value(2).toString().trimmed();
        f.salario = Currency::fromVariant(q.value(3));
        f.dias = q.value(4).toInt();
        f.admissao = sql::lerMomento(q.value(5)).date();
        f.banco = q.value(6).toInt();
        f.conta = q.value(7).toString().trimmed();
        r << f;
    }
    return r;
}

// Reading may write: when the employee has no rows yet, one per overtime kind is inserted with
// zero hours and the table is read again to get the new keys. Gerar relies on this too, because
// Calcular needs the kinds present to keep them out of the charges, even if nobody typed any
// hours.
QList<HoraExtraDaFolha> FolhaDePagamento::HorasExtras(int cdemp, int cdcli)
{
    auto ler = [&] {
        QSqlQuery q = m_session.exec(u"SELECT autocod, codred, aliquota, totalHoraTrabalhada FROM t_tempHoraExtra "
                                     "WHERE cdemp = ? AND cdcli = ? AND cdUsu = ? ORDER BY autocod"_s,
                                     {cdemp, cdcli, m_usuario});
        QList<HoraExtraDaFolha> r;
        while (q.next())
            r << HoraExtraDaFolha{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toDouble()};
        return r;
    };
    QList<HoraExtraDaFolha> r = ler();
    if (!r.isEmpty())
        return r;
    // The overtime kinds are the rated charges whose band is 0 to 0.
    m_session.command(u"INSERT INTO t_tempHoraExtra (codred, cdemp, cdcli, cdUsu, aliquota, totalHoraTrabalhada) "
                      "SELECT e.codred, ?, ?, ?, a.valor, 0 FROM t_encargoCalculo e "
                      "JOIN t_cotaAliquotaEncargo a ON a.autocod = e.autocod "
                      "WHERE e.salarioDe = 0 AND e.salarioAte = 0 ORDER BY e.autocod"_s,
                      {cdemp, cdcli, m_usuario});
    return ler();
}

void FolhaDePagamento::GravarDiasEHoras(int cdemp, int cdcli, int dias, const QList<HoraExtraDaFolha> &horas)
{
    Transaction t(m_session);
    m_session.command(u"UPDATE t_tempFuncionerio SET DiasTrabalhado = ? WHERE cdemp = ? AND cdcli = ? AND cdUsu = ?"_s,
                      {dias, cdemp, cdcli, m_usuario});
    // The rows are found by autocod alone, so the list must be one that HorasExtras returned for
    // this employee.
    for (const HoraExtraDaFolha &h : horas)
        m_session.command(u"UPDATE t_tempHoraExtra SET totalHoraTrabalhada = ? WHERE autocod = ?"_s,
                          {h.horas, h.autocod});
    t.commit();
}

// Both value tables are outer joined, so a charge with only a rate or only a quota still appears,
// and a null stays an empty optional that Calcular can tell from a value. The chart of accounts is
// tested with EXISTS, so several matching accounts would not repeat the charge.
QList<EncargoDaFolha> FolhaDePagamento::encargos()
{
    QSqlQuery q = m_session.exec(u"SELECT e.autocod, e.codred, e.salarioDe, e.salarioAte, e.incidirSalario, a.valor, "
                                 "s.valor, CASE WHEN EXISTS (SELECT 1 FROM t_placon p WHERE p.codred = e.codred) "
                                 "THEN 1 ELSE 0 END FROM t_encargoCalculo e "
                                 "LEFT JOIN t_cotaAliquotaEncargo a ON a.autocod = e.autocod "
                                 "LEFT JOIN t_cotaSalarioFamilia s ON s.autocod = e.autocod ORDER BY e.autocod"_s);
    QList<EncargoDaFolha> r;
    while (q.next()) {
        EncargoDaFolha e;
        e.autocod = q.value(0).toInt();
        e.codred = q.value(1).toInt();
        e.de = Currency::fromVariant(q.value(2));
        e.ate = Currency::fromVariant(q.value(3));
        e.incidir = q.value(4).toString().trimmed() == u"S"_s;
        if (!q.value(5).isNull())
            e.aliquota = q.value(5).toDouble();
        if (!q.value(6).isNull())
            e.cota = Currency::fromVariant(q.value(6));
        e.noPlanoDeContas = q.value(7).toInt() == 1;
        r << e;
    }
    return r;
}

// The selections and the due date are checked before the transaction opens, so these errors come
// before any write. From there on, an exception at any employee leaves before the commit.
ResultadoDaFolha FolhaDePagamento::Gerar(int cdemp, int cdEmpPg, const BancoDaFolha &banco,
                                         const ConfiguracaoDaFolha &c, const QDate &hoje, bool proximoMes,
                                         const Progresso &progresso)
{
    if (cdemp <= 0)
        throw Error(u"Selecionar Empresa Funcionario"_s);
    if (cdEmpPg <= 0)
        throw Error(u"Selecionar Empresa Responsável Pelo Pagamento"_s);
    if (banco.cdban <= 0)
        throw Error(u"Selecionar Banco"_s);
    const QDate d = Vencimento(hoje, c.diaPagamento, proximoMes);

    Transaction t(m_session);
    // A month is paid once: its net salaries, still there, refuse a second run.
    const QDate inicio(d.year(), d.month(), 1);
    // Net salaries make a reliable mark because Vencimento keeps their due date inside the month
    // of the run, while vacation and 13th-salary provisions can fall in other months. The range
    // runs from the 1st up to, but not including, the 1st of the next month.
    if (m_session
            .scalar(u"SELECT COUNT(*) FROM t_pagFunc WHERE cdemp = ? AND codred = ? AND venTit >= ? AND venTit < ?"_s,
                    {cdemp, c.cdEncargoSalario, Dia(inicio), Dia(inicio.addMonths(1))})
            .toInt()
        > 0)
        throw Error(u"A folha de %1 desta empresa já foi gerada."_s.arg(d.toString(u"MM/yyyy"_s)));

    const QList<EncargoDaFolha> todos = encargos();
    QList<FuncionarioDaFolha> funcionarios = Funcionarios(cdemp);
    ResultadoDaFolha r;
    for (int i = 0; i < funcionarios.size(); ++i) {
        FuncionarioDaFolha &f = funcionarios[i];
        // Called inside the open transaction, before each employee and also for those skipped for
        // having no days. The call after the loop reports the full total.
        if (progresso)
            progresso(i, int(funcionarios.size()));
        // The employee is reported and the rest of the run goes on. Once any net salary of the
        // month is written, a second run is refused, so those listed here cannot be added by
        // running again.
        if (f.dias == 0) {
            r.semDias << u"Colaborador %1 Não Possui Horas Trabalhadas"_s.arg(f.decli);
            continue;
        }
        // The days were checked against the month of the due date as it was
        // when typed; the next-month box may have moved the run to a shorter
        // month since, and more days than the month has would pay more than
        // the monthly salary. Nothing of the run is written then.
        if (f.dias > d.daysInMonth())
            throw Error(u"Colaborador %1 com %2 dias trabalhados, mais que os %3 dias de %4."_s.arg(
                f.decli, QString::number(f.dias), QString::number(d.daysInMonth()), d.toString(u"MM/yyyy"_s)));
        QSqlQuery dq = m_session.exec(u"SELECT dataNascimento, deficiente FROM t_dependenteFuncionario "
                                      "WHERE cdemp = ? AND cdcli = ? ORDER BY autocod"_s,
                                      {cdemp, f.cdcli});
        while (dq.next())
            f.dependentes << DependenteDaFolha{sql::lerMomento(dq.value(0)).date(),
                                               dq.value(1).toString().trimmed() == u"S"_s};
        // Days and hours come from the stored work list, so anything typed must have gone through
        // GravarDiasEHoras first.
        f.horas = HorasExtras(cdemp, f.cdcli);
        for (const ContaDaFolha &conta : Calcular(f, todos, c, d, hoje, banco)) {
            // Status 'A' is what BaixaDaFolha selects on. The bank and account are those Calcular
            // chose, the employee's or the run's.
            m_session.command(u"INSERT INTO t_pagFunc (cdEmpPg, codred, cdemp, cdcli, cdBanco, conta, ValTit, venTit, "
                              "UsuSta, registro, prioridadeOrdenacao, StaTit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A')"_s,
                              {cdEmpPg, conta.codred, cdemp, f.cdcli, conta.banco, conta.conta,
                               conta.valor.toVariant(), Dia(conta.vencimento), m_usuario, Dia(hoje), conta.prioridade});
            ++r.contas;
        }
    }
    if (progresso)
        progresso(int(funcionarios.size()), int(funcionarios.size()));
    t.commit();
    return r;
}

// ---------------------------------------------------------------- write-off

QString BaixaDaFolha::condicao(const FiltroDaBaixa &f, QVariantList &v) const
{
    // Each condition adds its value to v at the same moment, so placeholders and values stay in
    // the same order. The caller's query must name t_pagFunc as p and have no placeholders before
    // this text.
    QString e = u" WHERE p.StaTit = 'A'"_s;
    if (f.ini) {
        e += u" AND p.venTit >= ?"_s;
        v << sql::momento(QDateTime(*f.ini, QTime(0, 0)));
    }
    if (f.fin) {
        e += u" AND p.venTit <= ?"_s;
        // The end bound is the last second of the day, so payables due on the final day are
        // included.
        v << sql::momento(QDateTime(*f.fin, QTime(23, 59, 59)));
    }
    // A key of 0 or less means no filter on that column. The column names are fixed literals; only
    // the values are bound.
    const QList<std::pair<const char16_t *, int>> chaves{{u"p.cdemp", f.cdemp}, {u"p.codred", f.codred}, {u"p.cdcli", f.cdcli}};
    for (const auto &[coluna, valor] : chaves)
        if (valor > 0) {
            e += u" AND "_s + QString::fromUtf16(coluna) + u" = ?"_s;
            v << valor;
        }
    return e;
}

// An account absent from the chart still lists its payable, with an empty decta, whereas a payable
// without its client or employee row is left out. The bank shown is the employee's current one,
// not the bank stored in the payable.
QList<ContaDaBaixa> BaixaDaFolha::Listar(const FiltroDaBaixa &f)
{
    QVariantList v;
    const QString onde = condicao(f, v);
    QSqlQuery q = m_session.exec(
        u"SELECT p.autocod, p.cdEmpPg, p.cdemp, p.cdcli, fu.cdBanco, p.codred, p.prioridadeOrdenacao, c.decli, "
        "fu.matricula, pc.decta, p.ValTit, p.venTit FROM t_pagFunc p JOIN t_cli c ON c.cdcli = p.cdcli AND c.cdemp = p.cdemp "
        "JOIN t_funcionario fu ON fu.cdcli = p.cdcli AND fu.cdemp = p.cdemp LEFT JOIN t_placon pc ON pc.codred = p.codred"_s
            + onde + u" ORDER BY c.decli, p.prioridadeOrdenacao, p.autocod"_s,
        v);
    QList<ContaDaBaixa> r;
    while (q.next()) {
        ContaDaBaixa b;
        // The order of these pointers must match the first seven columns of the SELECT; the
        // columns after them are read by position from 7 on.
        int *inteiros[] = {&b.autocod, &b.cdEmpPg, &b.cdemp, &b.cdcli, &b.cdBanco, &b.codred, &b.prioridade};
        for (int i = 0; i < 7; ++i)
            *inteiros[i] = q.value(i).toInt();
        b.decli = q.value(7).toString().trimmed();
        b.matricula = q.value(8).toString().trimmed();
        b.decta = q.value(9).toString().trimmed();
        b.valor = Currency::fromVariant(q.value(10));
        b.ventit = sql::lerMomento(q.value(11)).date();
        r << b;
    }
    return r;
}

// Groups by the account's description and not by its code, so accounts that share a description
// and priority are summed in one line. The 1 in the ORDER BY is the first selected column, the
// description.
QList<ResumoDaBaixa> BaixaDaFolha::Resumo(const FiltroDaBaixa &f)
{
    QVariantList v;
    const QString onde = condicao(f, v);
    QSqlQuery q = m_session.exec(u"SELECT COALESCE(pc.decta, ''), p.prioridadeOrdenacao, SUM(p.ValTit) FROM t_pagFunc p "
                                 "LEFT JOIN t_placon pc ON pc.codred = p.codred"_s
                                     + onde
                                     + u" GROUP BY COALESCE(pc.decta, ''), p.prioridadeOrdenacao "
                                       "ORDER BY p.prioridadeOrdenacao, 1"_s,
                                 v);
    QList<ResumoDaBaixa> r;
    while (q.next())
        r << ResumoDaBaixa{q.value(0).toString().trimmed(), q.value(1).toInt(), Currency::fromVariant(q.value(2))};
    return r;
}

void BaixaDaFolha::Baixar(const QList<ContaDaBaixa> &contas, int banco, const QString &usuario, const QDate &hoje,
                          int coddin)
{
    // The cash-book debits name the bank they are paid from: never none, nor
    // a code that names no bank.
    if (banco <= 0)
        throw Error(u"Selecionar Banco"_s);
    if (m_session.scalar(u"SELECT COUNT(*) FROM t_bco WHERE cdban = ?"_s, {QString::number(banco)}).toInt() == 0)
        throw Error(u"Banco %1 não cadastrado."_s.arg(banco));
    Transaction t(m_session);
    // The month is not padded but the year has four digits: in March 2031 payable 57 gets the
    // document number 57_32031.
    const QString sufixo = u"_%1%2"_s.arg(hoje.month()).arg(hoje.year(), 4, 10, QChar(u'0'));
    for (const ContaDaBaixa &c : contas) {
        // The status test and the change are one statement, so of two terminals settling the same
        // payable only one gets a count of 1. The other throws before the commit, and a payable
        // repeated in the list does the same on its second turn.
        if (m_session.command(u"UPDATE t_pagFunc SET StaTit = 'Q' WHERE autocod = ? AND StaTit = 'A'"_s, {c.autocod}) != 1)
            throw Error(u"A conta %1 de %2 já foi baixada. Pesquise os títulos de novo."_s.arg(c.autocod).arg(c.decli));
        // The write-off and the cash-book entry are both dated by the payable's due date; hoje is
        // kept only as the day of registration.
        m_session.command(u"INSERT INTO t_pagBFunc (cdEmpPg, codPag, dtbai, codusu, codpor, dtregistro) "
                          "VALUES (?, ?, ?, ?, ?, ?)"_s,
                          {c.cdEmpPg, c.autocod, Dia(c.ventit), usuario, banco, Dia(hoje)});
        // The amount and account come from the list passed in, not from a new read of t_pagFunc. A
        // coddin of 0 is stored as a null integer.
        m_session.command(u"INSERT INTO t_fluxocx (cdemp, codusu, datalan, numdoc, codred, cdtpg, histo, valor, status, "
                          "codpor, datareg, fechamov) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'D', ?, ?, 'N')"_s,
                          {c.cdemp, usuario, Dia(c.ventit), QString::number(c.autocod) + sufixo, c.codred,
                           coddin ? QVariant(coddin) : QVariant(QMetaType::fromType<int>()), c.decli,
                           c.valor.toVariant(), banco, Dia(hoje)});
    }
    t.commit();
}

} // namespace vx::registers
