/*
 * Lists the entries of the store registers, imports the marked ones into the cash book and builds
 * the printed conference. ListarCaixaDasLojas turns the filter into one query whose conditions and
 * bound values grow side by side; the entries it returns are what the import and the report take
 * as input. The link between the two books is the ST column of T_CXDOC: the import reads it before
 * writing each entry and sets it to "S" afterwards, within a single transaction.
 */
#include "finance/payables/CaixaDasLojas.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "finance/receivables/CondicoesSql.h"
#include "finance/receivables/LivroCaixa.h"

#include <QFont>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

namespace sql = procedures::sql;

} // namespace

QList<EntradaDoCaixaDaLoja> ListarCaixaDasLojas(Session &session, const FiltroDoCaixaDasLojas &f)
{
    // Values are bound by position, so they follow the order of the placeholders in the text: the
    // default carrier in the SELECT list, then the dates and company, then whatever the conditions
    // below append.
    QVariantList valores{f.carteiraPadrao, sql::bind(f.de), sql::bind(f.ate), f.cdemp};
    // The register's conference shows each entry's own carrier.
    const QString carteira = f.codabe ? u"D.CDBAN"_s : u"COALESCE(NULLIF(D.CDBAN, 0), ?)"_s;
    // With a register set, the SELECT list has no placeholder; leaving the default carrier in
    // would shift each later value by one.
    if (f.codabe)
        valores.removeFirst();
    QString onde = u" WHERE A.DATABE >= ? AND A.DATABE <= ? AND A.CODEMP = ?"_s;
    // "Caixa:" chooses among the cashiers of the period, so it looks past
    // the counter's own register.
    const bool porCaixa = f.porUsuario || !f.usuario.trimmed().isEmpty();
    if (f.codabe && !porCaixa) {
        onde += u" AND A.CODABE = ?"_s;
        valores << *f.codabe;
    }
    // Listing by cashier leaves `visao` aside: credits and debits both appear, provided the entry
    // has a payment type.
    if (porCaixa) {
        onde += u" AND D.CDTPG IS NOT NULL AND D.CDTPG <> 0"_s;
        if (!f.usuario.trimmed().isEmpty()) {
            onde += u" AND A.CODUSU = ?"_s;
            valores << f.usuario.trimmed();
        }
    } else if (f.visao != FiltroDoCaixaDasLojas::Visao::Ambos) {
        onde += u" AND D.STATUS = ?"_s;
        valores << (f.visao == FiltroDoCaixaDasLojas::Visao::Creditos ? u"C"_s : u"D"_s);
    }
    // The opening must exist for the entry's register and company, while a missing account or
    // payment type only leaves its name blank. NRLAN closes both orderings, so ties come out in
    // the same order each time.
    QSqlQuery q = session.exec(
        u"SELECT D.NRLAN, D.ST, D.CODCX, A.DATABE, D.NRDOC, D.CODRED, P.DECTA, D.HISTO, D.VALOR, D.STATUS, D.CDTPG, "
        "T.DETPG, D.TIPO, D.CODORDEM, D.EMPORDEM, %1 FROM T_CXDOC D "
        "JOIN T_CXABE A ON A.CODABE = D.CODCX AND A.CODEMP = D.CDEMP "
        "LEFT JOIN T_PLACON P ON P.CODRED = D.CODRED LEFT JOIN T_TPGTO T ON T.CDTPG = D.CDTPG"_s
                .arg(carteira)
            // An entry without a payment type (or state) sorts first on
            // every engine, not first on one and last on another.
            + onde
            + (f.ordemPorStatus ? u" ORDER BY COALESCE(D.STATUS, ''), COALESCE(D.ST, ''), D.NRLAN"_s
                                : u" ORDER BY COALESCE(T.DETPG, ''), COALESCE(D.STATUS, ''), COALESCE(D.ST, ''), D.NRLAN"_s),
        valores);
    QList<EntradaDoCaixaDaLoja> out;
    while (q.next()) {
        EntradaDoCaixaDaLoja e;
        // Columns are read by position: a column added to the SELECT must be read at the same
        // place here.
        int i = 0;
        e.nrlan = q.value(i++).toLongLong();
        e.st = q.value(i++).toString().trimmed();
        e.codcx = q.value(i++).toInt();
        e.databe = sql::dateTime(q.value(i++)).date();
        e.nrdoc = q.value(i++).toString().trimmed();
        e.codred = q.value(i++).toInt();
        e.decta = q.value(i++).toString().trimmed();
        e.histo = q.value(i++).toString().trimmed();
        e.valor = Currency::fromVariant(q.value(i++));
        e.status = q.value(i++).toString().trimmed();
        e.cdtpg = q.value(i++).toInt();
        e.detpg = q.value(i++).toString().trimmed();
        e.tipo = q.value(i++).toString().trimmed();
        e.codordem = q.value(i++).toInt();
        e.empordem = q.value(i++).toInt();
        e.cdban = q.value(i++).toInt();
        out << e;
    }
    return out;
}

QStringList CaixasDoDia(Session &session, const QDate &dia)
{
    // The end is exclusive, so an opening at any hour counts: for 10 March, from 00:00 that day up
    // to but not including 00:00 on the 11th. A cashier with two openings appears once.
    QSqlQuery q = session.exec(u"SELECT DISTINCT CODUSU FROM T_CXABE WHERE DATABE >= ? AND DATABE < ? ORDER BY CODUSU"_s,
                               {sql::bind(dia.startOfDay()), sql::bind(dia.addDays(1).startOfDay())});
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

std::optional<PortadorDoCaixa> LerPortadorDoCaixa(Session &session, int cdban)
{
    // The register keeps the code as typed ("0341"): the number names it.
    QSqlQuery q = session.exec(u"SELECT CDBAN, DEBAN FROM T_BCO WHERE %1 ORDER BY COD DESC"_s.arg(
                                   PortadorDoCodigo(u"T_BCO"_s, u"?"_s)),
                               {QString::number(cdban)});
    // Several codes may match the number; the first in descending COD order is taken.
    if (!q.next())
        return std::nullopt;
    // The code comes back as a number, so "0341" gives 341 and can be compared with an entry's
    // `cdban`.
    return PortadorDoCaixa{q.value(0).toString().trimmed().toInt(), q.value(1).toString().trimmed()};
}

ResultadoDaImportacaoDoCaixa ImportarCaixaDasLojas(Session &session, const QList<EntradaDoCaixaDaLoja> &marcadas,
                                                   const PortadorDoCaixa &portador, int cdemp, const QString &usuario,
                                                   bool administrador)
{
    ResultadoDaImportacaoDoCaixa r;
    Transaction tx(session);
    for (const EntradaDoCaixaDaLoja &e : marcadas) {
        // Read again under the transaction: another terminal may have
        // imported it since the list was read.
        const QString st = session.scalar(u"SELECT ST FROM T_CXDOC WHERE NRLAN = ?"_s, {e.nrlan}).toString().trimmed();
        // An entry listed twice in `marcadas` is also stopped here: the second time it already
        // reads "S" and counts as ignored.
        if (st == u"S"_s || st == u"C"_s) {
            ++r.ignoradas;
            continue;
        }
        LancamentoNoCaixa l;
        l.cdemp = cdemp;
        l.codusu = usuario;
        l.datalan = e.databe;
        l.numdoc = e.nrdoc;
        l.codred = e.codred;
        l.cdtpg = e.cdtpg;
        l.valor = e.valor;
        l.administrador = administrador;
        // With `portador` 7, an entry of carrier 3 is booked on 7 as a transfer, and one of
        // carrier 7 goes in under its own history.
        if (e.cdban != portador.cdban) {
            l.histo = u"TRANS CX P/ "_s + portador.deban;
            l.codpor = portador.cdban;
            l.status = u"C"_s;
        } else {
            l.histo = e.histo;
            l.codpor = e.cdban;
            // A status other than "D" counts as credit, the same rule as in vlcre() and vldeb().
            l.status = e.status == u"D"_s ? u"D"_s : u"C"_s;
        }
        GravarNoLivroCaixa(session, l);
        // The condition repeats the check made above, so a change by another terminal between the
        // two updates no row. The error then leaves before the commit, and the cash-book entries
        // written so far are not kept. An entry deleted meanwhile ends the same way. COALESCE is
        // needed because a null ST would fail NOT IN and the row would never match.
        if (session.command(u"UPDATE T_CXDOC SET ST = 'S' WHERE NRLAN = ? AND COALESCE(ST, 'N') NOT IN ('S', 'C')"_s,
                            {e.nrlan})
            != 1)
            throw Error(u"O lançamento %1 do caixa da loja foi alterado por outro terminal; nada foi importado."_s.arg(
                e.nrlan));
        ++r.importadas;
    }
    tx.commit();
    return r;
}

std::unique_ptr<report::Report> RelatorioDeConferenciaDoCaixa(const QList<EntradaDoCaixaDaLoja> &entradas, int cdemp,
                                                               const QDate &data)
{
    // These names must keep the order of the values given to addRow and match the `campo` of the
    // columns below.
    auto dados = std::make_shared<report::TableDataSource>(QStringList{
        u"codcx"_s, u"nrdoc"_s, u"decta"_s, u"histo"_s, u"detpg"_s, u"valor"_s, u"status"_s});
    Currency creditos, debitos;
    for (const EntradaDoCaixaDaLoja &e : entradas) {
        dados->addRow({e.codcx, e.nrdoc, e.decta, e.histo, e.detpg, e.valor.toString(2), e.status});
        // Each entry adds to one side only, the other getting zero: a credit of 100 and a debit of
        // 30 give 100, 30 and a total of 70.
        creditos += e.vlcre();
        debitos += e.vldeb();
    }
    // Letter paper in millimetres: 10 at each side leaves 195.9 of width, which the columns
    // (ending at 194) and the rules (ending at 195) must fit.
    auto r = std::make_unique<report::Report>(report::PageSetup::custom(QSizeF(215.9, 279.4)).setMargins(10, 10, 10, 10));
    r->info().title = u"RELATÓRIO DE CONFERÊNCIA DO CAIXA"_s;
    r->setDataSource(dados);
    report::Band &cab = r->addBand(report::BandKind::PageHeader, u"cabecalho"_s, 20);
    cab.addLabel({0, 0, 150, 7}, u"RELATÓRIO DE CONFERÊNCIA DO CAIXA"_s).setFont(report::Arial(12, true));
    cab.addLabel({0, 8, 60, 5}, u"DATA: "_s + data.toString(u"dd/MM/yyyy"_s)).setFont(report::Arial(9));
    cab.addLabel({70, 8, 40, 5}, u"EMP: "_s + QString::number(cdemp)).setFont(report::Arial(9));
    const struct
    {
        double x, w;
        const char *titulo, *campo;
        bool direita;
    } colunas[] = {{0, 14, "NR CX", "codcx", false},          {14, 24, "DOCUMENTO", "nrdoc", false},
                   {38, 36, "CONTA", "decta", false},         {74, 56, "HISTÓRICO", "histo", false},
                   {130, 30, "T. PAGAMENTO", "detpg", false}, {160, 24, "VALOR", "valor", true},
                   {186, 8, "ST", "status", false}};
    report::Band &detalhe = r->addBand(report::BandKind::Detail, u"detalhe"_s, 5);
    // Heading and detail label come from the same entry, so a column moved or widened in the table
    // stays aligned in both bands.
    for (const auto &c : colunas) {
        const Qt::Alignment a = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        cab.addLabel({c.x, 14, c.w, 5}, QString::fromUtf8(c.titulo)).setFont(report::Arial(8, true)).setAlignment(a);
        detalhe.addLabel({c.x, 0, c.w, 5}, report::field(QString::fromLatin1(c.campo))).setFont(report::Arial(7)).setAlignment(a);
    }
    cab.addLine({0, 19.5}, {195, 19.5});
    report::Band &resumo = r->addBand(report::BandKind::Summary, u"resumo"_s, 16);
    resumo.addLine({0, 0.5}, {195, 0.5});
    // The amounts end at 155 + 29 = 184, the right edge of the VALOR column (160 + 24), so the
    // totals stand under the values.
    const auto linha = [&resumo](double y, const QString &rotulo, Currency v) {
        resumo.addLabel({100, y, 55, 5}, rotulo).setFont(report::Arial(8, true));
        resumo.addLabel({155, y, 29, 5}, v.toString(2)).setFont(report::Arial(8)).setAlignment(Qt::AlignRight);
    };
    linha(1.5, u"CRÉDITOS -->"_s, creditos);
    linha(6, u"DÉBITOS -->"_s, debitos);
    linha(10.5, u"TOTAL DO CAIXA"_s, creditos - debitos);
    return r;
}

} // namespace vx::finance
