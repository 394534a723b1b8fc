/*
 * Queries receivables for the summary tabs, the joint list of titles and cheques, and the totals
 * per carrier. Filter conditions come as SQL text with their values, and both are appended in step
 * so that placeholders and bindings agree. The summaries are grouped by the database, whereas the
 * joint list and the carrier totals are sorted and added up in memory. Small helpers hide the
 * differences between SQLite and the other dialect in date handling.
 */
#include "finance/receivables/ResumosDeReceber.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"

#include <QMap>
#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

namespace {

// Cuts a timestamp down to its day, so that titles due on one day at different times fall into the
// same group.
QString diaDe(const Dialect &d, const QString &x)
{
    return d.isSQLite() ? u"date(%1)"_s.arg(x) : u"CAST(%1 AS DATE)"_s.arg(x);
}

// On SQLite whatever isn't "MONTH" is taken as the year. strftime returns text such as "03", and
// the cast makes it 3, the number NomeDoMesPorExtenso expects.
QString parteDaData(const Dialect &d, const char *parte, const QString &x)
{
    if (d.isSQLite())
        return u"CAST(strftime('%1', %2) AS INTEGER)"_s.arg(QString::fromLatin1(parte) == u"MONTH"_s ? u"%m"_s : u"%Y"_s, x);
    return u"CAST(EXTRACT(%1 FROM %2) AS INTEGER)"_s.arg(QString::fromLatin1(parte), x);
}

// The sale a title of these statements belongs to: the one numbered as the
// title, of the title's company of sale.
QString juncaoDaVendaDoTitulo()
{
    // Expects T_REC under the alias A and offers the sale as V, which the salesperson condition in
    // condicoesDosTitulos refers to.
    return u" LEFT JOIN T_VENDAS V ON V.NRVEN_V = A.NRTIT AND V.CDEMP_V = A.EMPVEN"_s;
}

// Says whether the order number box takes part: the list of titles applies it, the totals per
// carrier leave it out.
enum class ComPedido { Nao, Sim };

// The title conditions shared by "Títulos e Cheques" and its report's totals
// per carrier: those of the summary tabs plus the salesperson of the sale
// (V joined), the own number and the title number, both exact; the list
// also takes the order number.
CondicoesSql condicoesDosTitulos(const Dialect &d, const FiltroDaConsulta &f, ComPedido pedido)
{
    CondicoesSql c;
    // Names the alias V, so a caller that passes a salesperson must also add juncaoDaVendaDoTitulo
    // to its FROM.
    if (f.vendedor > 0)
        c.add(u" AND V.CDVEN_V = ?"_s, {f.vendedor});
    const CondicoesSql r = CondicoesDaConsulta(d, f, AlcanceDoFiltro::Resumo);
    c.add(r.texto, r.valores);
    if (pedido == ComPedido::Sim && !f.pedido.trimmed().isEmpty())
        c.add(u" AND A.NRVEN = ?"_s, {NumeroDaCaixa(f.pedido, u"Pedido"_s)});
    if (!f.nossoNumero.trimmed().isEmpty())
        c.add(u" AND A.NOSSONUM = ?"_s, {f.nossoNumero.trimmed()});
    if (!f.titulo.trimmed().isEmpty())
        c.add(u" AND A.NRTIT = ?"_s, {NumeroDaCaixa(f.titulo, u"Título"_s)});
    return c;
}

} // namespace

QString NomeDoMesPorExtenso(int mes)
{
    static const char *const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Month 1 is entry 0 of the table. A title without a due date reads as month 0 and gets an
    // empty name instead of an access outside the array.
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

// Runs one grouped query per tab and reads it into a common row type. The two switches belong
// together: the second reads by index the columns the first one selects.
TabelaDeResumo ResumirTitulos(Session &session, TipoDeResumo tipo, const FiltroDaConsulta &filtro)
{
    const Dialect &d = session.dialect();
    const CondicoesSql c = CondicoesDaConsulta(d, filtro, AlcanceDoFiltro::Resumo);
    // What is still owed: 100.00 with 30.00 paid counts 70.00. Without the COALESCE, a title with
    // no payment recorded would give NULL and be skipped by SUM.
    const QString aberto = u"SUM(A.VALTIT - COALESCE(A.PCTIT, 0))"_s;
    QString texto_;
    switch (tipo) {
    case TipoDeResumo::Vendedor:
        // Position 3 is the open amount, so the largest comes first; MIN gives the earliest due
        // date. Titles without a known salesperson are kept by the LEFT JOIN in a row with an
        // empty name.
        texto_ = u"SELECT W.CDVEN, W.DEVEN, %1, COUNT(A.AUTOCOD), MIN(%2) FROM T_REC A "
                 "LEFT JOIN T_VENDE W ON W.CDVEN = A.VENCLI WHERE A.STATIT = 'A'%3 "
                 "GROUP BY W.CDVEN, W.DEVEN ORDER BY 3 DESC, 1"_s.arg(aberto, diaDe(d, u"A.VENTIT"_s), c.texto);
        break;
    case TipoDeResumo::Mensal:
        // Ordered by year and then month, so December of one year comes before January of the
        // next.
        texto_ = u"SELECT %1, %2, %3, COUNT(*) FROM T_REC A WHERE A.STATIT = 'A'%4 GROUP BY 1, 2 ORDER BY 2, 1"_s.arg(
            parteDaData(d, "MONTH", u"A.VENTIT"_s), parteDaData(d, "YEAR", u"A.VENTIT"_s), aberto, c.texto);
        break;
    case TipoDeResumo::Diario:
        // The distinct count takes a customer with three titles due that day once, while COUNT(*)
        // takes all three.
        texto_ = u"SELECT %1, %2, COUNT(*), COUNT(DISTINCT A.CODCLI) FROM T_REC A WHERE A.STATIT = 'A'%3 "
                 "GROUP BY 1 ORDER BY 1"_s.arg(diaDe(d, u"A.VENTIT"_s), aberto, c.texto);
        break;
    case TipoDeResumo::Clientes:
        texto_ = u"SELECT B.CDCLI, B.DECLI, %1, COUNT(*) FROM T_REC A "
                 "LEFT JOIN T_CLI B ON B.CDCLI = A.CODCLI AND B.CDEMP = A.EMPCLI WHERE A.STATIT = 'A'%2 "
                 "GROUP BY B.CDCLI, B.DECLI ORDER BY 2, 1"_s.arg(aberto, c.texto);
        break;
    case TipoDeResumo::Portador:
        texto_ = u"SELECT C.CDBAN, C.DEBAN, %1, COUNT(*) FROM T_REC A%2 WHERE A.STATIT = 'A'%3 "
                 "GROUP BY C.CDBAN, C.DEBAN ORDER BY 2 DESC, 1"_s.arg(aberto, JuncaoDoPortador(u"C"_s, u"A.CODPOR"_s),
                                                                      c.texto);
        break;
    }
    TabelaDeResumo t;
    t.tipo = tipo;
    QSqlQuery q = session.exec(texto_, c.valores);
    while (q.next()) {
        LinhaDeResumo l;
        switch (tipo) {
        case TipoDeResumo::Vendedor:
            l.codigo = TextoDaCelula(q.value(0));
            l.nome = TextoDaCelula(q.value(1));
            l.total = sql::money(q.value(2));
            l.qtde = q.value(3).toLongLong();
            l.data = sql::dateTime(q.value(4)).date();
            break;
        case TipoDeResumo::Mensal:
            l.mes = q.value(0).toInt();
            l.ano = q.value(1).toInt();
            l.nome = NomeDoMesPorExtenso(l.mes);
            l.total = sql::money(q.value(2));
            l.qtde = q.value(3).toLongLong();
            break;
        case TipoDeResumo::Diario:
            l.data = sql::dateTime(q.value(0)).date();
            l.total = sql::money(q.value(1));
            l.qtde = q.value(2).toLongLong();
            l.clientes = q.value(3).toLongLong();
            break;
        case TipoDeResumo::Clientes:
        case TipoDeResumo::Portador:
            l.codigo = TextoDaCelula(q.value(0));
            l.nome = TextoDaCelula(q.value(1));
            l.total = sql::money(q.value(2));
            l.qtde = q.value(3).toLongLong();
            break;
        }
        // The totals are added up from the rows themselves, so they agree with what is listed. The
        // daily customer counts are not summed, as one customer may appear on several days.
        t.titulos += l.qtde;
        t.normal += l.total;
        t.linhas << l;
    }
    return t;
}

// Reads titles and cheques with two queries into one list of a common row type, then sorts and
// totals them together.
TitulosECheques ConsultarTitulosECheques(Session &session, const FiltroDaConsulta &f, bool mostrarQuitados)
{
    const Dialect &d = session.dialect();
    TitulosECheques out;
    const QVariant ini = f.ini ? sql::bind(f.ini->startOfDay()) : QVariant();
    // The upper bound is the start of the following day, compared with "<": an end of 31 March
    // takes in everything before midnight of 1 April, whatever the time stored. These two bounds
    // serve the cheques; the title conditions make their own.
    const QVariant fim = f.fin ? sql::bind(f.fin->addDays(1).startOfDay()) : QVariant();
    {
        CondicoesSql c;
        // Without the settled ones, just "A" and "C" are listed; with them, everything but "X".
        c.add(mostrarQuitados ? u" AND A.STATIT <> 'X'"_s : u" AND A.STATIT IN ('A', 'C')"_s);
        const CondicoesSql r = condicoesDosTitulos(d, f, ComPedido::Sim);
        c.add(r.texto, r.valores);
        QSqlQuery q = session.exec(
            u"SELECT A.NRTIT, A.SEQTIT, A.CODCLI, %1, A.DTREG, A.VALTIT, A.VENTIT, C.DEBAN, A.PCTIT, A.STATIT, A.PRG "
            "FROM T_REC A LEFT JOIN T_CLI B ON B.CDCLI = A.CODCLI AND B.CDEMP = A.EMPCLI%2 "
            "%3 WHERE 1 = 1"_s.arg(f.porFantasia ? u"B.FANTCLI"_s : u"B.DECLI"_s, JuncaoDoPortador(u"C"_s, u"A.CODPOR"_s),
                                   juncaoDaVendaDoTitulo())
                + c.texto,
            c.valores);
        while (q.next()) {
            LinhaTituloCheque l;
            l.documento = TextoDaCelula(q.value(0));
            l.sequencia = q.value(1).toInt();
            l.codcli = q.value(2).toInt();
            l.decli = TextoDaCelula(q.value(3));
            l.emissao = sql::dateTime(q.value(4));
            l.valor = sql::money(q.value(5));
            l.vencimento = sql::dateTime(q.value(6)).date();
            l.banco = TextoDaCelula(q.value(7));
            l.porConta = sql::money(q.value(8));
            l.status = TextoDaCelula(q.value(9));
            l.prg = TextoDaCelula(q.value(10));
            out.linhas << l;
        }
    }
    {
        // T_CHEQUES has column names of its own, so its conditions are written out here. The
        // order, own number and title number boxes are not applied to cheques.
        CondicoesSql c;
        c.add(mostrarQuitados ? u" AND A.STATUS <> 'X'"_s : u" AND A.STATUS IN ('A', 'C')"_s);
        if (f.vendedor > 0)
            c.add(u" AND V.CDVEN_V = ?"_s, {f.vendedor});
        if (f.cdemp > 0)
            c.add(u" AND A.CDEMP = ?"_s, {f.cdemp});
        if (!f.cliente.trimmed().isEmpty())
            c.add(u" AND A.CDCLI = ?"_s, {NumeroDaCaixa(f.cliente, u"Cliente"_s)});
        if (f.codpor > 0)
            c.add(u" AND A.PORT = ?"_s, {f.codpor});
        // One choice of column serves both ends of the period.
        const QString coluna = f.porEmissao ? u"A.EMISSAO"_s : u"A.VENCTO"_s;
        if (f.ini)
            c.add(u" AND %1 >= ?"_s.arg(coluna), {ini});
        if (f.fin)
            c.add(u" AND %1 < ?"_s.arg(coluna), {fim});
        if (f.vlini)
            c.add(u" AND A.VALOR >= ?"_s, {sql::bind(QVariant::fromValue(*f.vlini))});
        if (f.vlfin)
            c.add(u" AND A.VALOR <= ?"_s, {sql::bind(QVariant::fromValue(*f.vlfin))});
        // The cheque keeps its sale number as text, so the sale's number is cast to text for the
        // join. Cheques without a sale stay in the list unless a salesperson is asked for.
        QSqlQuery q = session.exec(
            u"SELECT A.NRCHEQUE, A.CDCLI, A.NOMECLI, A.EMISSAO, A.VALOR, A.VENCTO, C.DEBAN, A.PGCONTA, A.STATUS "
            "FROM T_CHEQUES A%1 "
            "LEFT JOIN T_VENDAS V ON CAST(V.NRVEN_V AS VARCHAR(20)) = A.NRVEN AND V.CDEMP_V = A.EMPVEN WHERE 1 = 1"_s.arg(
                JuncaoDoPortador(u"C"_s, u"A.PORT"_s))
                + c.texto,
            c.valores);
        while (q.next()) {
            LinhaTituloCheque l;
            // The prefix sets a cheque's number apart from the title numbers in the same column.
            l.documento = u"Ch "_s + TextoDaCelula(q.value(0));
            l.sequencia = 1;
            l.codcli = q.value(1).toInt();
            l.decli = TextoDaCelula(q.value(2));
            l.emissao = sql::dateTime(q.value(3));
            l.valor = sql::money(q.value(4));
            l.vencimento = sql::dateTime(q.value(5)).date();
            l.banco = TextoDaCelula(q.value(6));
            l.porConta = sql::money(q.value(7));
            l.status = TextoDaCelula(q.value(8));
            out.linhas << l;
        }
    }
    // The orders share one key type, and the parts an order doesn't use stay at equal defaults, so
    // they can't affect the comparison. By customer, rows of the same name go by value.
    const auto chave = [&f](const LinhaTituloCheque &l) -> std::tuple<QString, QDateTime, QDate, Currency> {
        switch (f.ordem) {
        case FiltroDaConsulta::Ordem::Emissao:
            return {QString(), l.emissao, {}, {}};
        case FiltroDaConsulta::Ordem::Cliente:
            return {l.decli, {}, {}, l.valor};
        case FiltroDaConsulta::Ordem::Portador:
            return {l.banco, {}, {}, {}};
        case FiltroDaConsulta::Ordem::Vencto:
            break;
        }
        return {QString(), {}, l.vencimento, {}};
    };
    // Being stable, it leaves rows with equal keys as they were read, so titles come before
    // cheques.
    std::stable_sort(out.linhas.begin(), out.linhas.end(),
                     [&](const LinhaTituloCheque &a, const LinhaTituloCheque &b) { return chave(a) < chave(b); });
    for (const LinhaTituloCheque &l : std::as_const(out.linhas)) {
        // A cheque also counts by its status below, as any title does.
        if (l.cheque())
            (l.status == u"D"_s ? out.devolvidos : out.chequesAbertos) += l.saldo();
        // A row of another status, such as "C", is listed but enters neither sum. An open cheque
        // counts in both `chequesAbertos` and `aReceber`, so those two figures overlap and must
        // not be added together.
        if (l.status == u"A"_s) {
            out.aReceber += l.saldo();
            ++out.abertos;
        } else if (l.status == u"Q"_s) {
            out.recebido += l.saldo();
            ++out.quitados;
        }
    }
    return out;
}

// Adds up the open balance per carrier in memory, because the interest is worked out title by
// title up to `hoje`. The sale is joined just when a salesperson is asked for, the one condition
// that needs it.
QList<TotalPorPortador> TotaisPorPortador(Session &session, const FiltroDaConsulta &f, const QDate &hoje)
{
    const CondicoesSql c = condicoesDosTitulos(session.dialect(), f, ComPedido::Nao);
    QSqlQuery q = session.exec(
        u"SELECT C.DEBAN, A.VALTIT, A.PCTIT, A.JURDIA, A.MULVEN, A.VENTIT, A.PERIODO, A.JUROSNOVALOR FROM T_REC A"_s
            + JuncaoDoPortador(u"C"_s, u"A.CODPOR"_s)
            + (f.vendedor > 0 ? juncaoDaVendaDoTitulo() : QString()) + u" WHERE 1 = 1"_s
            + (f.cancelados ? u" AND A.STATIT IN ('A', 'C')"_s : u" AND A.STATIT = 'A'"_s) + c.texto,
        c.valores);
    // Keyed by name, so the carriers come out alphabetically, and the stable sort below keeps that
    // order between equal totals.
    QMap<QString, Currency> porBanco;
    while (q.next()) {
        TituloDevido t;
        t.valtit = sql::money(q.value(1));
        t.jurdia = sql::money(q.value(3));
        t.mulven = sql::money(q.value(4));
        t.ventit = sql::dateTime(q.value(5)).date();
        t.periodo = q.value(6).toInt();
        const bool comJuros = TextoDaCelula(q.value(7)).compare(u"S"_s, Qt::CaseInsensitive) == 0;
        // Interest enters where the title's flag is "S", in either case; otherwise the face value
        // stands. The part paid is taken off afterwards, so 100.00 without the flag and 40.00 paid
        // adds 60.00.
        const Currency valor = comJuros ? ValorComJuros(t, hoje) : t.valtit;
        const QString banco = TextoDaCelula(q.value(0));
        // Titles with no carrier name are gathered under one label instead of an empty one.
        porBanco[banco.isEmpty() ? u"SEM PORTADOR"_s : banco] += valor - sql::money(q.value(2));
    }
    QList<TotalPorPortador> todos;
    for (auto it = porBanco.cbegin(); it != porBanco.cend(); ++it)
        todos << TotalPorPortador{it.key(), it.value()};
    std::stable_sort(todos.begin(), todos.end(),
                     [](const TotalPorPortador &a, const TotalPorPortador &b) { return b.total < a.total; });
    // Up to five carriers are returned as they are. With eight, the result has six rows: the five
    // largest and "OUTROS..." with the sum of the other three, which stays last even if it exceeds
    // those above.
    if (todos.size() <= 5)
        return todos;
    QList<TotalPorPortador> out = todos.mid(0, 5);
    TotalPorPortador outros{u"OUTROS..."_s, {}};
    for (qsizetype i = 5; i < todos.size(); ++i)
        outros.total += todos[i].total;
    out << outros;
    return out;
}

} // namespace vx::finance
