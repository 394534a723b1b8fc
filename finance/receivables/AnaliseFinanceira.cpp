#include "finance/receivables/AnaliseFinanceira.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"
#include "finance/receivables/CondicoesSql.h"
#include "finance/receivables/HoraDoServidor.h"

#include <QMap>
#include <QSet>
#include <QRegularExpression>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

namespace {

QVariant inicio(const QDate &d)
{
    return sql::bind(d.startOfDay());
}

// The end bound of a period: the start of the day after its last day, so
// every moment of that day is inside.
QVariant depoisDe(const QDate &d)
{
    return sql::bind(d.addDays(1).startOfDay());
}

QString diaDe(const Dialect &d, const QString &x)
{
    return d.isSQLite() ? u"date(%1)"_s.arg(x) : u"CAST(%1 AS DATE)"_s.arg(x);
}

// Each company's figure of each day.
using PorDiaEEmpresa = QMap<QDate, QMap<int, Currency>>;

// Runs "SELECT day, amount, company … GROUP BY 1, 3" and keeps each
// company's day, in cents: amounts stored with more places still give each
// company's day the figure it shows when chosen alone, so the day of every
// company is the sum of theirs, and the running balance and the totals add
// up the rows.
void somarPorDia(Session &s, const QString &texto_, const QVariantList &valores, PorDiaEEmpresa &destino)
{
    QSqlQuery q = s.exec(texto_, valores);
    while (q.next())
        destino[sql::dateTime(q.value(0)).date()][q.value(2).toInt()] +=
            sql::money(q.value(1)).roundedHalfAwayFromZero(2);
}

// The day of every company read.
Currency doDia(const PorDiaEEmpresa &m, const QDate &dia)
{
    Currency total;
    for (const Currency &c : m.value(dia))
        total += c;
    return total;
}

// The cash-money payment types of the configuration (CODDIN: one code or
// several, separated by anything that is not a digit).
QList<int> tiposDeDinheiro(Session &s)
{
    const QString coddin = s.scalar(u"SELECT CODDIN FROM T_CONFIG ORDER BY 1"_s).toString();
    QList<int> out;
    for (const QString &parte : coddin.split(QRegularExpression(u"\\D+"_s), Qt::SkipEmptyParts))
        out << parte.toInt();
    return out;
}

// The cash-book entries that count as "Avulso", over the entries of
// `alias`: an entry with no print kind is cash, whether the kind is missing
// or stored blank; so is one whose transfer flag was never set, which reads
// as "N" (as the entries written without it, the payroll's among them). The
// day figures and the day detail read this one condition, so the detail
// lists the entries its day figure adds up.
QString lancamentoAvulso(const QString &alias)
{
    return u"COALESCE(TRIM(%1.TPIMP), '') = '' AND COALESCE(UPPER(TRIM(%1.TRANSFSN)), '') IN ('N', '')"_s.arg(alias);
}

// The cash net of the cash-money entries, per day, within [de, ate].
void caixaPorDia(Session &s, int cdemp, const QDate &de, const QDate &ate, PorDiaEEmpresa &destino,
                 bool creditosSemHistorico = false)
{
    const QList<int> tipos = tiposDeDinheiro(s);
    if (tipos.isEmpty())
        return;
    QStringList marcas;
    QVariantList v{inicio(de), depoisDe(ate)};
    for (int t : tipos) {
        marcas << u"?"_s;
        v << t;
    }
    const QString credito = creditosSemHistorico ? u"F.STATUS = 'C'"_s : u"F.STATUS = 'C' AND F.HISTO IS NOT NULL"_s;
    QString t = u"SELECT %1, SUM(CASE WHEN %3 THEN F.VALOR "
                "WHEN F.STATUS = 'D' THEN -F.VALOR ELSE 0 END), F.CDEMP FROM T_FLUXOCX F "
                "WHERE F.DATALAN >= ? AND F.DATALAN < ? AND %4 AND F.CDTPG IN (%2)"_s.arg(
                    diaDe(s.dialect(), u"F.DATALAN"_s), marcas.join(u", "_s), credito, lancamentoAvulso(u"F"_s));
    if (cdemp > 0) {
        t += u" AND F.CDEMP = ?"_s;
        v << cdemp;
    }
    somarPorDia(s, t + u" GROUP BY 1, F.CDEMP"_s, v, destino);
}

void porEmpresa(QString &t, QVariantList &v, const char *coluna, int cdemp)
{
    if (cdemp > 0) {
        t += u" AND %1 = ?"_s.arg(QString::fromLatin1(coluna));
        v << cdemp;
    }
}

} // namespace

// ---- Trial balance -------------------------------------------------------

int LinhaDoBalancete::profundidade() const
{
    const QChar c = classe.isEmpty() ? QChar(u'A') : classe.at(0).toUpper();
    return std::clamp(int(c.unicode() - u'A'), 0, 4);
}

QString LinhaDoBalancete::descricaoIndentada() const
{
    return QString(2 * profundidade(), u' ') + decta;
}

Balancete STP_RELCONTA(Session &session, int cdemp, const QString &tipoCons, int codconta, const QDate &ini,
                       const QDate &fin)
{
    const QString tipo = tipoCons.trimmed().toUpper();
    if (tipo != u"A"_s && tipo != u"B"_s && tipo != u"C"_s)
        throw Error(u"Tipo de consulta do balancete desconhecido: %1."_s.arg(tipoCons));
    if (!ini.isValid() || !fin.isValid())
        throw Error(u"É necessário informar a data inicial e data final para a pesquisa!"_s);
    const bool doCaixa = tipo == u"A"_s;
    // The payables query sends 2 when no account is chosen: the whole chart,
    // even where the chart has an account 2 (the starter chart's sales).
    if (tipo == u"B"_s && codconta == 2)
        codconta = 0;
    QString raiz;
    if (codconta != 0)
        raiz = TextoDaCelula(session.scalar(u"SELECT CODCTA FROM T_PLACON WHERE CODRED = ?"_s, {codconta}));
    QMap<int, Currency> porConta;
    {
        QString t;
        QVariantList v{inicio(ini), depoisDe(fin)};
        if (tipo == u"A"_s) {
            t = u"SELECT F.CODRED, SUM(CASE WHEN F.STATUS = 'C' THEN F.VALOR WHEN F.STATUS = 'D' THEN -F.VALOR "
                "ELSE 0 END) FROM T_FLUXOCX F WHERE F.DATALAN >= ? AND F.DATALAN < ? "
                "AND COALESCE(F.TRANSFSN, 'N') <> 'S'"_s;
            porEmpresa(t, v, "F.CDEMP", cdemp);
            t += u" GROUP BY F.CODRED"_s;
        } else if (tipo == u"B"_s) {
            // What is still open on the titles falling due in the period.
            t = u"SELECT P.CODRED, SUM(COALESCE(P.VALTIT, 0) - COALESCE(P.PCTIT, 0)) FROM T_PAG P "
                "WHERE P.STATIT = 'A' AND P.VENTIT >= ? AND P.VENTIT < ?"_s;
            porEmpresa(t, v, "P.CDEMP", cdemp);
            t += u" GROUP BY P.CODRED"_s;
        } else {
            // What was paid in the period, by the account of each payment,
            // in the company where it was paid: the company the paid list
            // shows it under (a title of one company may be paid in another).
            t = u"SELECT B.CODRED, SUM(B.VALOR) FROM T_PAGB B WHERE B.DTBAI >= ? AND B.DTBAI < ?"_s;
            porEmpresa(t, v, "B.CDEMP", cdemp);
            t += u" GROUP BY B.CODRED"_s;
        }
        QSqlQuery q = session.exec(t, v);
        while (q.next())
            porConta[q.value(0).toInt()] += sql::money(q.value(1));
    }
    // A chosen account without a code has no branch of the chart: it is
    // that account alone, as the lists filtered by it show.
    const bool contaSemCodigo = codconta != 0 && raiz.isEmpty();
    if (contaSemCodigo)
        porConta = {{codconta, porConta.value(codconta)}};
    QString t = u"SELECT CODRED, CODCTA, DECTA, TIPO, CLASSE, DEBCRE, CUSTOP, RESTRITA FROM T_PLACON "
                "WHERE CODCTA IS NOT NULL"_s;
    QVariantList v;
    if (!raiz.isEmpty()) {
        t += u" AND CODCTA LIKE %1"_s.arg(session.dialect().concat({u"?"_s, u"'%'"_s}));
        v << raiz;
    }
    Balancete b;
    if (!contaSemCodigo) {
        QSqlQuery q = session.exec(t + u" ORDER BY CODCTA, CODRED"_s, v);
        while (q.next()) {
            LinhaDoBalancete l;
            l.codred = q.value(0).toInt();
            l.codcta = TextoDaCelula(q.value(1));
            l.decta = TextoDaCelula(q.value(2));
            // An account the shop left without a type sums into the one
            // above it as an analytic account does: it is listed as one, so
            // the analytic totals hold its amount as its summary does.
            l.tipo = TextoDaCelula(q.value(3)).toUpper() == u"S"_s ? u"S"_s : u"A"_s;
            l.classe = TextoDaCelula(q.value(4)).toUpper();
            l.debcred = TextoDaCelula(q.value(5)).toUpper();
            l.custOp = MarcaSim(q.value(6));
            l.restrita = MarcaSim(q.value(7));
            l.valor = porConta.value(l.codred);
            if (l.tipo != u"S"_s || l.valor.isZero()) {
                b.linhas << l;
                continue;
            }
            // An amount booked on the summary account itself belongs to no
            // account below it: it gets an analytic row of its own, one
            // level down, so it counts in the analytic totals and in the
            // sums of this account and those above it.
            LinhaDoBalancete propria = l;
            l.valor = {};
            b.linhas << l;
            propria.tipo = u"A"_s;
            const QChar nivel = l.classe.isEmpty() ? QChar(u'A') : l.classe.at(0);
            propria.classe = nivel < QChar(u'E') ? QString(QChar(nivel.unicode() + 1)) : u"E"_s;
            b.linhas << propria;
        }
    }
    // A synthetic account sums the analytic accounts whose code begins with
    // its own.
    for (LinhaDoBalancete &s : b.linhas) {
        if (s.tipo != u"S"_s)
            continue;
        for (const LinhaDoBalancete &a : std::as_const(b.linhas))
            if (a.tipo != u"S"_s && a.codcta.startsWith(s.codcta))
                s.valor += a.valor;
    }
    // A payment or title whose account has no code in the chart, is not in
    // it or has none at all is still money of the period: over the whole
    // chart it gets an analytic row of its own, so the totals the callers
    // read match the lists of the same rows.
    if (raiz.isEmpty()) {
        QSet<int> listadas;
        for (const LinhaDoBalancete &l : std::as_const(b.linhas))
            listadas.insert(l.codred);
        for (auto it = porConta.cbegin(); it != porConta.cend(); ++it) {
            if (listadas.contains(it.key()) || it.value().isZero())
                continue;
            LinhaDoBalancete l;
            l.codred = it.key();
            l.tipo = u"A"_s;
            l.valor = it.value();
            QSqlQuery c = session.exec(
                u"SELECT DECTA, DEBCRE, CUSTOP, RESTRITA FROM T_PLACON WHERE CODRED = ?"_s, {it.key()});
            if (c.next()) {
                l.decta = TextoDaCelula(c.value(0));
                l.debcred = TextoDaCelula(c.value(1)).toUpper();
                l.custOp = MarcaSim(c.value(2));
                l.restrita = MarcaSim(c.value(3));
            } else {
                l.decta = it.key() == 0 ? u"SEM CONTA"_s : u"CONTA %1 NÃO CADASTRADA"_s.arg(it.key());
            }
            // Without a side of its own, the cash book's net tells it: money
            // that came in is revenue, money that went out an expense.
            if (doCaixa && l.debcred != u"C"_s && l.debcred != u"D"_s)
                l.debcred = l.valor.isNegative() ? u"D"_s : u"C"_s;
            b.linhas << l;
        }
    }
    // The payables kinds list the accounts that carry an amount.
    if (!doCaixa)
        b.linhas.removeIf([](const LinhaDoBalancete &l) { return l.valor.isZero(); });
    for (const LinhaDoBalancete &l : std::as_const(b.linhas)) {
        if (l.tipo == u"A"_s && l.custOp)
            b.custoOperacional += l.valor;
        if (l.tipo == u"A"_s && l.restrita)
            b.restrita += l.valor;
        if (l.tipo == u"S"_s && l.profundidade() == 0)
            (l.debcred == u"C"_s ? b.totalReceita : b.totalDespesa) += l.valor;
    }
    return b;
}

QString TextoDoCustoOperacional(const Balancete &b)
{
    if (b.custoOperacional.isZero())
        return u"0,00"_s;
    const Currency custo = Currency() - b.custoOperacional;
    // Without revenue there is no share of it to give, but the cost is still
    // the period's: it is shown alone, never as 0,00 or a previous figure.
    if (b.totalReceita.isZero())
        return custo.toString(2);
    const Currency percentual = (custo * Currency::fromInt(100) / b.totalReceita).roundedHalfAwayFromZero(2);
    return custo.toString(2) + u"   ("_s + percentual.toString(2, false) + u"%)"_s;
}

QString TextoDaContaRestrita(const Balancete &b)
{
    return (Currency() - b.restrita).toString(2);
}

// ---- Account statement ---------------------------------------------------

Extrato ConsultarExtrato(Session &session, const FiltroDoExtrato &f)
{
    QString t = u"SELECT F.DATALAN, F.CODUSU, F.NUMDOC, F.HISTO, F.VALOR, C.DEBAN, D.DETPG, F.STATUS, F.TRANSFSN "
                "FROM T_FLUXOCX F%1 LEFT JOIN T_TPGTO D ON D.CDTPG = F.CDTPG WHERE 1 = 1"_s.arg(
                    JuncaoDoPortador(u"C"_s, u"F.CODPOR"_s));
    if (!f.comTransferencias)
        t += u" AND COALESCE(F.TRANSFSN, 'N') <> 'S'"_s;
    QVariantList v;
    if (f.conta) {
        QSqlQuery q = session.exec(u"SELECT CODCTA, TIPO FROM T_PLACON WHERE CODRED = ?"_s, {*f.conta});
        if (!q.next())
            return {};
        const QString codcta = TextoDaCelula(q.value(0));
        const bool sintetica = TextoDaCelula(q.value(1)).toUpper() == u"S"_s;
        q.finish();
        // A transfer account is marked "S" in either case, as the chart's
        // screen reads it.
        t += u" AND F.CODRED IN (SELECT CODRED FROM T_PLACON WHERE UPPER(TRIM(COALESCE(TRANSF, 'N'))) <> 'S' "
             "AND CODCTA LIKE ?)"_s;
        v << (sintetica ? codcta + u"%"_s : codcta);
    } else {
        // All accounts: still none of the transfer accounts, whose entries
        // only move money between carriers; an entry without an account stays.
        t += u" AND NOT EXISTS (SELECT 1 FROM T_PLACON P WHERE P.CODRED = F.CODRED AND P.TRANSF = 'S')"_s;
    }
    if (f.ini) {
        t += u" AND F.DATALAN >= ?"_s;
        v << inicio(*f.ini);
    }
    if (f.fin) {
        t += u" AND F.DATALAN < ?"_s;
        v << depoisDe(*f.fin);
    }
    if (!f.documento.trimmed().isEmpty()) {
        // The document holds the text typed itself, whatever its case: a "%"
        // or "_" typed is that character, never a wildcard.
        t += u" AND "_s + session.dialect().ciLike(u"F.NUMDOC"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << LikeContendo(f.documento);
    }
    porEmpresa(t, v, "F.CDEMP", f.cdemp);
    if (f.codpor > 0) {
        t += u" AND F.CODPOR = ?"_s;
        v << f.codpor;
    }
    if (!f.historico.isEmpty()) {
        t += u" AND F.HISTO LIKE ? ESCAPE '\\'"_s;
        v << LikeComecandoOuContendo(f.historico);
    }
    Extrato e;
    QSqlQuery q = session.exec(t + u" ORDER BY F.DATALAN, F.HISTO"_s, v);
    while (q.next()) {
        LinhaDoExtrato l{sql::dateTime(q.value(0)), TextoDaCelula(q.value(1)), TextoDaCelula(q.value(2)), TextoDaCelula(q.value(3)),
                         TextoDaCelula(q.value(5)), TextoDaCelula(q.value(6)), TextoDaCelula(q.value(7)).toUpper(), TextoDaCelula(q.value(8)),
                         sql::money(q.value(4))};
        if (l.transfsn.toUpper() != u"S"_s) {
            if (l.status == u"C"_s)
                e.creditos += l.valor;
            else if (l.status == u"D"_s)
                e.debitos += l.valor;
        }
        e.linhas << l;
    }
    return e;
}

// ---- Cash flow -----------------------------------------------------------

Currency FluxoDeCaixa::creditos() const
{
    Currency c;
    for (const LinhaDoFluxo &l : linhas)
        c += l.aReceber + l.aVista;
    return c;
}

Currency FluxoDeCaixa::debitos() const
{
    Currency c;
    for (const LinhaDoFluxo &l : linhas)
        c += l.aPagar;
    return c;
}

QString MesDoFluxo(int mes)
{
    static const char *const nomes[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                        "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(nomes[mes - 1]) : QString();
}

FluxoDeCaixa FluxoDiario(Session &s, const FiltroDoFluxo &f)
{
    if (!f.ini.isValid() || !f.fin.isValid())
        throw Error(u"Informe as datas inicial e final do fluxo de caixa."_s);
    const Dialect &d = s.dialect();
    PorDiaEEmpresa recebido, pago, aReceber, aPagar, caixa, vencimentos;
    const auto porDia = [&](const QString &tabela, const char *data, const char *valor, const char *empresa,
                            const QString &extra, const QDate &de, PorDiaEEmpresa &destino) {
        QString t = u"SELECT %1, SUM(%2), %6 FROM %3 WHERE %4 >= ? AND %4 < ?%5"_s.arg(
            diaDe(d, QString::fromLatin1(data)), QString::fromLatin1(valor), tabela, QString::fromLatin1(data), extra,
            QString::fromLatin1(empresa));
        QVariantList v{inicio(de), depoisDe(f.fin)};
        porEmpresa(t, v, empresa, f.cdemp);
        somarPorDia(s, t + u" GROUP BY 1, %1"_s.arg(QString::fromLatin1(empresa)), v, destino);
    };
    porDia(u"T_RECB"_s, "DTBAI", "VALOR", "CDEMP", {}, f.ini, recebido);
    porDia(u"T_PAGB"_s, "DTBAI", "VALOR", "CDEMP", {}, f.ini, pago);
    caixaPorDia(s, f.cdemp, f.ini, f.fin, caixa, f.creditosSemHistorico);
    // A later day's cash is the average day of each company, in cents as
    // every other figure of its day, added: so it is what the companies
    // show chosen alone, added, and the running balance and the totals add
    // up the rows.
    Currency media;
    if (!f.consolidado && f.fin >= f.hoje) {
        const QDate de = std::max(f.ini, f.hoje);
        porDia(u"T_REC"_s, "VENTIT", "VALTIT - COALESCE(PCTIT, 0)", "CODEMP", u" AND STATIT = 'A'"_s, de, aReceber);
        porDia(u"T_PAG"_s, "VENTIT", "VALTIT - COALESCE(PCTIT, 0)", "CDEMP", u" AND STATIT = 'A'"_s, de, aPagar);
        PorDiaEEmpresa ultimos;
        caixaPorDia(s, f.cdemp, f.hoje.addDays(-30), f.hoje, ultimos, f.creditosSemHistorico);
        QMap<int, Currency> soma;
        for (const QMap<int, Currency> &dia : std::as_const(ultimos))
            for (auto it = dia.cbegin(); it != dia.cend(); ++it)
                soma[it.key()] += it.value();
        for (const Currency &c : std::as_const(soma))
            media += (c / Currency::fromInt(30)).roundedHalfAwayFromZero(2);
    }
    if (f.diasDosVencimentos) {
        porDia(u"T_REC"_s, "VENTIT", "0", "CODEMP", u" AND COALESCE(STATIT, 'A') <> 'C'"_s, f.ini, vencimentos);
        porDia(u"T_PAG"_s, "VENTIT", "0", "CDEMP", u" AND COALESCE(STATIT, 'A') <> 'C'"_s, f.ini, vencimentos);
    }
    QMap<QDate, bool> dias;
    for (const auto *m : {&recebido, &pago, &aReceber, &aPagar, &caixa, &vencimentos})
        for (auto it = m->cbegin(); it != m->cend(); ++it)
            dias[it.key()] = true;
    FluxoDeCaixa out;
    Currency acumulado;
    for (auto it = dias.cbegin(); it != dias.cend(); ++it) {
        const QDate dia = it.key();
        if (dia < f.ini || dia > f.fin)
            continue;
        LinhaDoFluxo l;
        l.data = dia;
        l.aReceber = doDia(recebido, dia) + doDia(aReceber, dia);
        l.aPagar = doDia(pago, dia) + doDia(aPagar, dia);
        l.aVista = !f.consolidado && dia > f.hoje ? media : doDia(caixa, dia);
        l.saldo = l.aReceber + l.aVista - l.aPagar;
        acumulado += l.saldo;
        l.acumulado = acumulado;
        out.linhas << l;
    }
    return out;
}

FluxoDeCaixa FluxoMensal(Session &s, const FiltroDoFluxo &f)
{
    const FluxoDeCaixa diario = FluxoDiario(s, f);
    FluxoDeCaixa out;
    for (const LinhaDoFluxo &dia : diario.linhas) {
        const QDate mes(dia.data.year(), dia.data.month(), 1);
        if (out.linhas.isEmpty() || out.linhas.last().data != mes)
            out.linhas << LinhaDoFluxo{mes, {}, {}, {}, {}, {}};
        LinhaDoFluxo &l = out.linhas.last();
        l.aReceber += dia.aReceber;
        l.aPagar += dia.aPagar;
        l.aVista += dia.aVista;
        l.saldo += dia.saldo;
        l.acumulado = dia.acumulado;
    }
    return out;
}

// ---- Day detail ----------------------------------------------------------

QList<LinhaDoDetalhe> DetalheDoDia(Session &session, ModoDoDetalhe modo, const QDate &dia)
{
    QString t;
    switch (modo) {
    case ModoDoDetalhe::RVencer:
        t = u"SELECT R.AUTOCOD, R.CODEMP, C.DECLI, R.NRTIT, R.SEQTIT, R.VALTIT, R.VENTIT FROM T_REC R "
            "JOIN T_CLI C ON C.CDCLI = R.CODCLI AND C.CDEMP = R.EMPCLI WHERE R.STATIT = 'A' AND R.VENTIT >= ? "
            "AND R.VENTIT < ?"_s;
        break;
    case ModoDoDetalhe::RQuitados:
        t = u"SELECT B.AUTOCOD, B.CDEMP, C.DECLI, R.NRTIT, R.SEQTIT, B.VALOR, B.DTBAI FROM T_RECB B "
            "JOIN T_REC R ON R.AUTOCOD = B.CODREC AND R.CODEMP = B.EMPREC "
            "JOIN T_CLI C ON C.CDCLI = R.CODCLI AND C.CDEMP = R.EMPCLI WHERE B.DTBAI >= ? AND B.DTBAI < ?"_s;
        break;
    case ModoDoDetalhe::PVencer:
        t = u"SELECT P.AUTOCOD, P.CDEMP, F.DEFOR, P.CDTIT, P.SEQTIT, P.VALTIT, P.VENTIT FROM T_PAG P "
            "JOIN T_FOR F ON F.CDFOR = P.CDFOR AND F.CDEMP = P.EMPFOR WHERE P.STATIT = 'A' AND P.VENTIT >= ? "
            "AND P.VENTIT < ?"_s;
        break;
    case ModoDoDetalhe::PQuitadas:
        t = u"SELECT B.AUTOCOD, B.CDEMP, F.DEFOR, P.CDTIT, P.SEQTIT, B.VALOR, B.DTBAI FROM T_PAGB B "
            "JOIN T_PAG P ON P.AUTOCOD = B.CODPAG AND P.CDEMP = B.EMPPAG "
            "JOIN T_FOR F ON F.CDFOR = P.CDFOR AND F.CDEMP = P.EMPFOR WHERE B.DTBAI >= ? AND B.DTBAI < ?"_s;
        break;
    case ModoDoDetalhe::Avulso:
        t = u"SELECT F.NRLAN, F.CDEMP, F.HISTO, F.NUMDOC, F.STATUS, F.VALOR, F.DATALAN FROM T_FLUXOCX F WHERE %1 "
            "AND F.DATALAN >= ? AND F.DATALAN < ?"_s.arg(lancamentoAvulso(u"F"_s));
        break;
    }
    QList<LinhaDoDetalhe> out;
    QSqlQuery q = session.exec(t + u" ORDER BY 1"_s, {inicio(dia), depoisDe(dia)});
    while (q.next())
        out << LinhaDoDetalhe{q.value(0).toInt(), q.value(1).toInt(), TextoDaCelula(q.value(2)), TextoDaCelula(q.value(3)),
                              TextoDaCelula(q.value(4)), sql::money(q.value(5)), sql::dateTime(q.value(6)).date()};
    return out;
}

Currency TotalDoDetalhe(ModoDoDetalhe modo, const QList<LinhaDoDetalhe> &linhas)
{
    Currency total;
    for (const LinhaDoDetalhe &l : linhas)
        total += modo == ModoDoDetalhe::Avulso && l.parcela.toUpper() == u"D"_s ? Currency() - l.valor : l.valor;
    return total;
}

namespace {

// Per mode, in the order of ModoDoDetalhe: the window caption, the total's
// label and the right that lets a user move dates.
struct TextosDoDetalhe
{
    const char16_t *titulo, *rotulo, *direito;
};
constexpr TextosDoDetalhe Textos[] = {
    {u"Contas a Receber a Vencer", u"Total a Receber: R$ ", u"Alterar Lançamento de Conta a Receber"},
    {u"Contas a Receber Quitados", u"Total Recebido: R$ ", u"Contas a Receber - Recebidas"},
    {u"Contas a Pagar a Vencer", u"Total a Pagar: R$ ", u"Lançamento de Contas a Pagar"},
    {u"Contas a Pagar Quitados", u"Total Pago: R$ ", u"Contas Pagas -  Extornar"},
    {u"Lançamentos do Livro Caixa", u"Saldo do Avulso: R$ ", u"Financeiro - Livro Caixa - Alterar, Excluir"},
};

const TextosDoDetalhe &textos(ModoDoDetalhe modo)
{
    return Textos[std::clamp(int(modo), 0, int(std::size(Textos)) - 1)];
}

} // namespace

QString TituloDoDetalhe(ModoDoDetalhe modo)
{
    return QString::fromUtf16(textos(modo).titulo);
}

QString RotuloDoTotal(ModoDoDetalhe modo)
{
    return QString::fromUtf16(textos(modo).rotulo);
}

QString DireitoDoDetalhe(ModoDoDetalhe modo)
{
    return QString::fromUtf16(textos(modo).direito);
}

void AlterarDataDoDetalhe(Session &session, ModoDoDetalhe modo, const LinhaDoDetalhe &l, const QDate &nova)
{
    if (!nova.isValid())
        throw Error(u"Informe uma data válida."_s);
    const QVariant venc = sql::bind(nova.startOfDay());
    int n = 0;
    switch (modo) {
    case ModoDoDetalhe::RVencer:
        n = session.command(u"UPDATE T_REC SET DTSTA = ?, VENTIT = ? WHERE AUTOCOD = ? AND CODEMP = ?"_s,
                            {AgoraNoServidorLigado(session), venc, l.chave, l.empresa});
        break;
    case ModoDoDetalhe::RQuitados:
        n = session.command(u"UPDATE T_RECB SET DTBAI = ? WHERE AUTOCOD = ? AND CDEMP = ?"_s, {venc, l.chave, l.empresa});
        break;
    case ModoDoDetalhe::PVencer:
        n = session.command(u"UPDATE T_PAG SET VENTIT = ? WHERE AUTOCOD = ? AND CDEMP = ?"_s, {venc, l.chave, l.empresa});
        break;
    case ModoDoDetalhe::PQuitadas:
        n = session.command(u"UPDATE T_PAGB SET DTBAI = ? WHERE AUTOCOD = ? AND CDEMP = ?"_s, {venc, l.chave, l.empresa});
        break;
    case ModoDoDetalhe::Avulso:
        n = session.command(u"UPDATE T_FLUXOCX SET DATALAN = ? WHERE NRLAN = ? AND CDEMP = ?"_s,
                            {venc, l.chave, l.empresa});
        break;
    }
    if (n != 1)
        throw Error(u"O registro não existe mais; nada foi alterado."_s);
}

} // namespace vx::finance
