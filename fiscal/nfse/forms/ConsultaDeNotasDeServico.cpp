/*
 * Searches the stored service invoices by optional filters, totals the rows found and lays them
 * out as a printable listing. The query returns plain rows that the other two functions work on
 * without the database. The report computes its summary from the same rows it prints, so the two
 * agree. Filter texts that should be numbers are checked while the query is being built, and a bad
 * one throws before anything is read.
 */
#include "fiscal/nfse/forms/ConsultaDeNotasDeServico.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/Report.h"
#include "core/util/Error.h"

#include <QFont>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::nfe {

namespace {

namespace sql = procedures::sql;

qlonglong numeroDe(const QString &texto, const QString &campo)
{
    bool ok = false;
    // Letters, decimals and values beyond 64 bits fail here, so "12a" raises the message instead
    // of searching for 12. Blank text would fail too, which is why callers test for it first.
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw Error(u"\"%1\" não é um número válido para %2."_s.arg(texto.trimmed(), campo));
    return n;
}

} // namespace

QList<LinhaDaNotaDeServico> ConsultarNotasDeServico(Session &session, const FiltroDasNotasDeServico &f)
{
    // Each condition and its value are added together, because the placeholders are bound by
    // position. Company 1 with invoice 25 gives "N.CDEMP = ? AND N.NUMNF = ?" with the values 1
    // and 25; with no filter there is no WHERE at all.
    QStringList onde;
    QVariantList valores;
    if (f.cdemp) {
        onde << u"N.CDEMP = ?"_s;
        valores << *f.cdemp;
    }
    if (f.inicio) {
        onde << u"N.EMIS >= ?"_s;
        valores << sql::bind(f.inicio->startOfDay());
    }
    // Up to the end of the last day: an invoice issued that afternoon is in.
    if (f.fim) {
        onde << u"N.EMIS < ?"_s;
        // The limit is exclusive: a last day of 31 January becomes "before 1 February at 00:00",
        // which takes in any time on the 31st.
        valores << sql::bind(f.fim->addDays(1).startOfDay());
    }
    if (!f.cliente.trimmed().isEmpty()) {
        onde << u"N.CDCLI = ?"_s;
        valores << numeroDe(f.cliente, u"Cliente"_s);
    }
    if (!f.nota.trimmed().isEmpty()) {
        onde << u"N.NUMNF = ?"_s;
        valores << numeroDe(f.nota, u"Nota"_s);
    }
    if (!f.st.trimmed().isEmpty()) {
        onde << u"N.ST = ?"_s;
        valores << f.st.trimmed();
    }
    if (!f.servico.trimmed().isEmpty()) {
        // EXISTS keeps an invoice to a single row even when the service appears on several of its
        // lines; a join would repeat it and inflate the totals.
        onde << u"EXISTS (SELECT 1 FROM T_ITNFSV I WHERE I.CODNF = N.AUTOCOD AND I.CDITEM = ?)"_s;
        valores << numeroDe(f.servico, u"Serviço"_s);
    }
    // The customer's name by its code alone, as the invoice keeps it.
    const QString texto =
        u"SELECT N.CDEMP, N.EMIS, N.NUMNF, N.NRVEN, N.CDCLI, "
        "(SELECT MIN(C.DECLI) FROM T_CLI C WHERE C.CDCLI = N.CDCLI), N.VLSERV, N.DESCINC, N.VLNF, N.VLRISS, N.ST, "
        "N.CDUSU, N.HOSTNAME, N.AUTOCOD FROM T_NFSV N"_s
        + (onde.isEmpty() ? QString() : u" WHERE "_s + onde.join(u" AND "_s)) + u" ORDER BY N.EMIS, N.NUMNF, N.AUTOCOD"_s;
    // The order by date, number and AUTOCOD keeps the sequence stable when invoices share a date
    // and number.
    QSqlQuery q = session.exec(texto, valores);
    QList<LinhaDaNotaDeServico> linhas;
    while (q.next()) {
        LinhaDaNotaDeServico l;
        // The index advances through the columns in the order of the SELECT, so a column added or
        // moved there needs the same change here. The amounts follow that order too: total is
        // VLSERV, valor is VLNF.
        int i = 0;
        l.emp = q.value(i++).toInt();
        l.emissao = sql::dateTime(q.value(i++));
        l.nota = q.value(i++).toInt();
        l.pedido = q.value(i++).toInt();
        l.codigo = q.value(i++).toInt();
        l.nome = q.value(i++).toString().trimmed();
        l.total = Currency::fromVariant(q.value(i++));
        l.desconto = Currency::fromVariant(q.value(i++));
        l.valor = Currency::fromVariant(q.value(i++));
        l.iss = Currency::fromVariant(q.value(i++));
        l.st = q.value(i++).toString().trimmed();
        l.usuario = q.value(i++).toString().trimmed();
        l.host = q.value(i++).toString().trimmed();
        l.autocod = q.value(i++).toInt();
        linhas << l;
    }
    return linhas;
}

// Adds up valor, the invoice's net, for the grand total as well as for the active and cancelled
// ones, so the figures can be compared. Rows of 100.00 with "A", 40.00 with "C" and 10.00 with
// another status give a total of 150.00, 100.00 active and 40.00 cancelled, with one cancelled
// invoice. The discount and ISS sums include cancelled invoices.
TotaisDasNotasDeServico TotalizarNotasDeServico(const QList<LinhaDaNotaDeServico> &linhas)
{
    TotaisDasNotasDeServico t;
    for (const LinhaDaNotaDeServico &l : linhas) {
        ++t.linhas;
        t.total += l.valor;
        t.desconto += l.desconto;
        t.iss += l.iss;
        // The status is compared exactly, in upper case and without blanks; the query has already
        // trimmed it. Any other status enters only the general sums.
        if (l.st == u"A"_s) {
            t.ativas += l.valor;
        } else if (l.st == u"C"_s) {
            t.canceladas += l.valor;
            ++t.notasCanceladas;
        }
    }
    return t;
}

// The period and company texts are printed as received and do not filter the rows; the caller must
// pass the ones used in the search. The caller owns the returned report.
std::unique_ptr<report::Report> RelatorioDasNotasDeServico(const QList<LinhaDaNotaDeServico> &linhas,
                                                            const QString &sistema, const QString &apelidoDaEmpresa,
                                                            const QString &inicio, const QString &fim,
                                                            const QDateTime &emissao)
{
    // The names here label the values of addRow by position, and the column table below refers to
    // them by name, so the three must change together. Amounts are stored as text with two
    // decimals.
    auto dados = std::make_shared<report::TableDataSource>(QStringList{
        u"EMP"_s, u"Emissao"_s, u"Nota"_s, u"Pedido"_s, u"Nome"_s, u"TOTAL"_s, u"DESCONTO"_s, u"Valor"_s, u"ST"_s,
        u"ISS"_s});
    for (const LinhaDaNotaDeServico &l : linhas)
        dados->addRow({l.emp, l.emissao.toString(u"dd/MM/yyyy"_s), l.nota, l.pedido, l.nome, l.total.toString(2),
                       l.desconto.toString(2), l.valor.toString(2), l.st, l.iss.toString(2)});
    const TotaisDasNotasDeServico t = TotalizarNotasDeServico(linhas);

    // The service invoices listing prints on Letter paper, portrait.
    auto r = std::make_unique<report::Report>(report::PageSetup::custom({215.9, 279.4}).setMargins(10, 10, 10, 10));
    r->info().title = u"Relatório de Notas Fiscais de Serviços"_s;
    r->setDataSource(dados);
    report::Band &cab = r->addBand(report::BandKind::PageHeader, u"cabecalho"_s, 28);
    cab.addLabel({0, 0, 120, 5}, sistema).setFont(report::Arial(8, true));
    cab.addLabel({0, 5, 130, 7}, u"Relatório de Notas Fiscais de Serviços"_s).setFont(report::Arial(12, true));
    cab.addLabel({120, 0, 70, 5}, u"Emissão: "_s + emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s))
        .setFont(report::Arial(8))
        .setAlignment(Qt::AlignRight);
    // The page number is known only while the report is being laid out, so this label takes a
    // function instead of fixed text.
    cab.addLabel({120, 5, 70, 5}, [](const report::Context &c) { return u"Página# "_s + QString::number(c.page()); })
        .setFont(report::Arial(8))
        .setAlignment(Qt::AlignRight);
    cab.addLabel({0, 12, 120, 5}, u"Empresa: "_s + apelidoDaEmpresa).setFont(report::Arial(9));
    cab.addLabel({0, 17, 120, 5}, u"Período entre: "_s + inicio + u" e "_s + fim).setFont(report::Arial(9));
    struct Coluna
    {
        double x, w;
        const char *titulo, *campo;
        bool direita;
    };
    // One table drives both the headings and the detail cells, which keeps them aligned. The last
    // column starts at 178 and is 12 wide, ending at 190, where the rules end too; that fits the
    // 195.9 left by the 215.9 page after two margins of 10.
    static const Coluna colunas[] = {
        {0, 10, "Emp", "EMP", false},          {10, 20, "Emissão", "Emissao", false},
        {30, 16, "Nota", "Nota", true},         {47, 16, "Pedido", "Pedido", true},
        {65, 50, "Cliente", "Nome", false},     {115, 20, "Total", "TOTAL", true},
        {135, 16, "Desconto", "DESCONTO", true}, {151, 20, "Valor", "Valor", true},
        {172, 6, "ST", "ST", false},            {178, 12, "ISS", "ISS", true},
    };
    report::Band &detalhe = r->addBand(report::BandKind::Detail, u"detalhe"_s, 5);
    for (const Coluna &c : colunas) {
        const Qt::Alignment a = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        // The headings need UTF-8 because "Emissão" has an accent; the field names below are plain
        // ASCII.
        cab.addLabel({c.x, 23, c.w, 5}, QString::fromUtf8(c.titulo)).setFont(report::Arial(8, true)).setAlignment(a);
        detalhe.addLabel({c.x, 0, c.w, 5}, report::field(QString::fromLatin1(c.campo))).setFont(report::Arial(7)).setAlignment(a);
    }
    cab.addLine({0, 27.5}, {190, 27.5});
    report::Band &resumo = r->addBand(report::BandKind::Summary, u"resumo"_s, 22);
    resumo.addLine({0, 0.5}, {190, 0.5});
    // Writes one label and its right-aligned amount on the right half of the summary; the counts
    // and the ISS total go on the left half.
    const auto linha = [&resumo](double y, const QString &rotulo, const QString &valor) {
        resumo.addLabel({100, y, 50, 5}, rotulo).setFont(report::Arial(8, true));
        resumo.addLabel({150, y, 40, 5}, valor).setFont(report::Arial(8)).setAlignment(Qt::AlignRight);
    };
    resumo.addLabel({0, 1.5, 90, 5}, u"Notas: %1"_s.arg(t.linhas)).setFont(report::Arial(8, true));
    linha(1.5, u"TOTAL:"_s, t.total.toString(2));
    linha(5.5, u"ATIVAS:"_s, t.ativas.toString(2));
    linha(9.5, u"CANCELADAS:"_s, t.canceladas.toString(2));
    linha(13.5, u"OUTRAS:"_s, t.outras().toString(2));
    linha(17.5, u"DESCONTO:"_s, t.desconto.toString(2));
    resumo.addLabel({0, 5.5, 90, 5}, u"Canceladas: %1"_s.arg(t.notasCanceladas)).setFont(report::Arial(8, true));
    resumo.addLabel({0, 9.5, 90, 5}, u"TOTAL DO ISS: "_s + t.iss.toString(2)).setFont(report::Arial(8, true));
    return r;
}

} // namespace vx::nfe
