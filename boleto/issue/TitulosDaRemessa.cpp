/*
 * Reads the titles and batches behind the remittance screens, stores a title's protest choice and
 * lays out the borderô. The title queries share one column list and one row reader, and differ
 * only in their conditions and order. Both batch searches hand their conditions to a common query,
 * which then fills in the bank account's details. Conditions and bound values are collected in two
 * parallel lists, so each "?" must be added in the same order as its value.
 */
#include "boleto/issue/TitulosDaRemessa.h"

#include "core/db/Session.h"
#include "core/report/Context.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::boleto {

namespace {

// `tituloDe` reads these by position, so a change in the order here must be made there too; new
// columns belong at the end. Queries using the list must name the title table R and the client
// table C.
const QString ColunasDosTitulos =
    u"R.AUTOCOD, R.NOSSONUM, R.PROTESTOSN, R.CODLOTE, R.NRTIT, R.SEQTIT, R.CODCLI, R.CODEMP, R.DTREG, R.VENTIT, "
    "R.VALTIT, C.DECLI, C.CNPJ_CPFCLI, R.DIGITONUM, R.EMTBOR"_s;

// A search starts each title with protest "S", whatever is stored; the other listings pass false
// and show the stored PROTESTOSN. An empty EMTBOR is shown as "N", the state of a title not yet
// sent.
TituloDaRemessa tituloDe(const QSqlQuery &q, bool daPesquisa)
{
    TituloDaRemessa t;
    t.linha.autocod = q.value(0).toInt();
    t.linha.nossonum = q.value(1).toString().trimmed();
    t.linha.protestosn = daPesquisa ? u"S"_s : q.value(2).toString().trimmed();
    t.linha.marcada = true;
    t.codlote = q.value(3).toInt();
    t.nrtit = q.value(4).toInt();
    t.seqtit = q.value(5).toInt();
    t.codcli = q.value(6).toInt();
    t.codemp = q.value(7).toInt();
    t.dtreg = q.value(8).toDateTime().date();
    t.ventit = q.value(9).toDateTime().date();
    t.valtit = Currency::fromVariant(q.value(10));
    t.decli = q.value(11).toString();
    t.cnpjcpf = q.value(12).toString();
    t.digitonum = q.value(13).toString().trimmed();
    t.emtbor = q.value(14).toString().trimmed().isEmpty() ? u"N"_s : q.value(14).toString().trimmed();
    return t;
}

} // namespace

// Offers the accounts that issue boletos and have at least one open title in the period, by due or
// registration date. Both dates are required here, unlike in the title search.
QStringList PortadoresDaRemessa(Session &session, const QDate &ini, const QDate &fin, bool porVencimento)
{
    if (!ini.isValid())
        throw Error(u"Data inicial inválida!"_s);
    if (!fin.isValid())
        throw Error(u"Data final inválida!"_s);
    const QString data = porVencimento ? u"R.VENTIT"_s : u"R.DTREG"_s;
    // The carrier code of the titles is a number: the accounts are matched
    // here by the bank-number rule, which skips codes that are no number.
    QStringList out;
    QSqlQuery contas = session.exec(u"SELECT CDBAN, DEBAN FROM T_BCO WHERE EMITEBOL = 'S' ORDER BY CDBAN"_s);
    // The accounts are copied and the query finished before the loop, which runs a count of its
    // own for each one.
    QList<QPair<QString, QString>> lista;
    while (contas.next())
        lista.append({contas.value(0).toString().trimmed(), contas.value(1).toString().trimmed()});
    contas.finish();
    for (const auto &[cdban, deban] : lista) {
        bool ok = false;
        const int codigo = cdban.toInt(&ok);
        if (!ok)
            continue;
        // The period covers whole days: from 00:00:00 of the first to 23:59:59 of the last, so a
        // title with a time of day on the last date is still counted.
        const int abertos = session.scalar(u"SELECT COUNT(*) FROM T_REC R WHERE R.STATIT = 'A' AND R.CODPOR = ? AND "_s
                                               + data + u" >= ? AND "_s + data + u" <= ?"_s,
                                           {codigo, QDateTime(ini, QTime(0, 0)), QDateTime(fin, QTime(23, 59, 59))})
                                .toInt();
        if (abertos > 0) {
            const QString item = cdban + u" - "_s + deban;
            if (!out.contains(item))
                out << item;
        }
    }
    return out;
}

// Lists open titles that already have an own number for the chosen carrier; one without a number
// does not appear, whatever the filters. The inner join also leaves out a title whose client row
// does not exist.
QList<TituloDaRemessa> PesquisarTitulosDaRemessa(Session &session, const FiltroDaRemessa &f)
{
    if (f.portador.trimmed().isEmpty())
        throw Error(u"Você deve escolher um portador para esta seleção!!!"_s);
    bool ok = false;
    // The code is taken from the front of the box's text: "237 - BRADESCO" gives "237 ", then 237.
    const int codpor = f.portador.left(4).trimmed().toInt(&ok);
    if (!ok)
        throw Error(u"Informe o código do banco!"_s);
    QStringList onde{u"R.STATIT = 'A'"_s, u"COALESCE(R.NOSSONUM, '') <> ''"_s, u"R.CODPOR = ?"_s};
    QVariantList v{codpor};
    // The null test matters: a single null CEP in the subquery would keep NOT IN from being true
    // for any row.
    if (f.cepInvalido)
        onde << u"C.CEPCLI NOT IN (SELECT CEP FROM T_CEP WHERE CEP IS NOT NULL)"_s;
    // Counts from the end of tomorrow: with today the 10th, titles due from the 12th on remain.
    if (f.vencimentoAposAmanha) {
        onde << u"R.VENTIT > ?"_s;
        v << QDateTime(f.hoje.addDays(1), QTime(23, 59, 59));
    }
    // The invoice is found through the sale's number and company; a cancelled one, ST "C", does
    // not count.
    if (f.comNfe)
        onde << u"EXISTS (SELECT 1 FROM T_NFS N WHERE N.NRVEN = R.NRVEN AND N.CDEMP = R.EMPVEN AND "
                "COALESCE(N.ST, '') <> 'C')"_s;
    // An empty EMTBOR passes in both modes. "S" appears only with `jaGerados`, and "N" only
    // without it.
    onde << (f.jaGerados ? u"COALESCE(R.EMTBOR, '') IN ('', 'S')"_s : u"COALESCE(R.EMTBOR, '') <> 'S'"_s);
    const QString data = f.porVencimento ? u"R.VENTIT"_s : u"R.DTREG"_s;
    // An invalid date leaves that end of the period open instead of raising an error.
    if (f.ini.isValid()) {
        onde << data + u" >= ?"_s;
        v << QDateTime(f.ini, QTime(0, 0));
    }
    if (f.fin.isValid()) {
        onde << data + u" <= ?"_s;
        v << QDateTime(f.fin, QTime(23, 59, 59));
    }
    QSqlQuery q = session.exec(u"SELECT "_s + ColunasDosTitulos
                                   + u" FROM T_REC R JOIN T_CLI C ON C.CDCLI = R.CODCLI AND C.CDEMP = R.EMPCLI WHERE "_s
                                   + onde.join(u" AND "_s) + u" ORDER BY C.DECLI, R.NUMNF, R.SEQTIT, R.AUTOCOD"_s,
                               v);
    QList<TituloDaRemessa> out;
    while (q.next())
        out << tituloDe(q, true);
    return out;
}

// The open status is part of the UPDATE, so a title settled since it was listed changes nothing
// and is reported.
void GravarProtesto(Session &session, int autocod, const QString &protesto)
{
    if (session.command(u"UPDATE T_REC SET PROTESTOSN = ? WHERE AUTOCOD = ? AND STATIT = 'A'"_s,
                        {protesto.trimmed(), autocod})
        != 1)
        throw Error(u"O título %1 não está mais em aberto: o protesto não foi gravado."_s.arg(autocod));
}

// Whatever part of the batch is no longer open counts as received: 1000.00 with 300.00 still open
// gives 700.00. A cancelled batch must be zero explicitly, because its titles were freed and the
// subtraction would show its whole value as received.
Currency LoteDaRemessa::recebido() const
{
    return qtdtit == 0 || status.trimmed() == u"C"_s ? Currency() : vallot - valorAbertos;
}

namespace {

QList<LoteDaRemessa> lotes(Session &session, QStringList onde, QVariantList v);

} // namespace

// The processing date always limits the search; a blank bank or batch adds no condition.
QList<LoteDaRemessa> PesquisarLotes(Session &session, const FiltroDosLotes &f)
{
    QStringList onde{u"L.DATPROSS >= ?"_s, u"L.DATPROSS <= ?"_s};
    QVariantList v{QDateTime(f.ini, QTime(0, 0)), QDateTime(f.fin, QTime(23, 59, 59))};
    if (!f.cdban.trimmed().isEmpty()) {
        onde << u"L.CDBAN = ?"_s;
        v << f.cdban.trimmed().toInt();
    }
    if (!f.codlote.trimmed().isEmpty()) {
        onde << u"L.CODLOTE = ?"_s;
        v << f.codlote.trimmed().toInt();
    }
    return lotes(session, onde, v);
}

QList<LoteDaRemessa> LotePorCodigo(Session &session, int codlote)
{
    return lotes(session, {u"L.CODLOTE = ?"_s}, {codlote});
}

// Finds titles in any status, settled ones included. The own number is compared as text, so its
// zeros on the left matter: "42" does not find "0000042". The title number is compared as an
// integer.
QList<TituloDaRemessa> TitulosPorNumero(Session &session, const QString &numero, bool porNossoNumero)
{
    const QString n = numero.trimmed();
    QSqlQuery q = session.exec(u"SELECT "_s + ColunasDosTitulos
                                   + u" FROM T_REC R JOIN T_CLI C ON C.CDCLI = R.CODCLI AND C.CDEMP = R.EMPCLI WHERE "_s
                                   + (porNossoNumero ? u"TRIM(R.NOSSONUM) = ?"_s : u"R.NRTIT = ?"_s)
                                   + u" ORDER BY R.NRTIT, R.SEQTIT"_s,
                               {porNossoNumero ? QVariant(n) : QVariant(n.toInt())});
    QList<TituloDaRemessa> out;
    while (q.next())
        out << tituloDe(q, false);
    return out;
}

namespace {

// `onde` needs at least one condition, as it is joined straight after WHERE. The batch row gives
// the count and value stored with it, while the two subqueries add up the titles still open now.
QList<LoteDaRemessa> lotes(Session &session, QStringList onde, QVariantList v)
{
    QSqlQuery q = session.exec(
        u"SELECT L.CODLOTE, L.CDBAN, L.QTDTIT, L.DIASPROT, L.DATPROSS, L.INI, L.FIN, L.VALLOT, L.CODUSU, L.STATUS, "
        "(SELECT COUNT(*) FROM T_REC R WHERE R.CODLOTE = L.CODLOTE AND R.STATIT = 'A'), "
        "(SELECT COALESCE(SUM(R.VALTIT), 0) FROM T_REC R WHERE R.CODLOTE = L.CODLOTE AND R.STATIT = 'A') "
        "FROM T_RECLOT L WHERE "_s
            + onde.join(u" AND "_s) + u" ORDER BY L.DATPROSS DESC, L.CODLOTE"_s,
        v);
    QList<LoteDaRemessa> out;
    while (q.next()) {
        LoteDaRemessa l;
        l.codlote = q.value(0).toInt();
        l.cdban = q.value(1).toInt();
        l.qtdtit = q.value(2).toInt();
        l.diasprot = q.value(3).toInt();
        l.datpross = q.value(4).toDateTime().date();
        l.ini = q.value(5).toDateTime().date();
        l.fin = q.value(6).toDateTime().date();
        l.vallot = Currency::fromVariant(q.value(7));
        l.codusu = q.value(8).toString();
        l.status = q.value(9).toString().trimmed();
        l.abertos = q.value(10).toInt();
        l.valorAbertos = Currency::fromVariant(q.value(11));
        out << l;
    }
    q.finish();
    // The account of each batch, by the bank-number rule.
    QSqlQuery contas = session.exec(u"SELECT CDBAN, DEBAN, CONTA, AGENCIA, CARTEIRA FROM T_BCO"_s);
    // T_BCO holds the code as text and the batch as a number, so the comparison is numeric: "033"
    // matches 33. Several batches may share an account, hence the pass over the whole list; a
    // batch with no matching account keeps these fields unfilled.
    while (contas.next()) {
        bool ok = false;
        const int codigo = contas.value(0).toString().trimmed().toInt(&ok);
        if (!ok)
            continue;
        for (LoteDaRemessa &l : out)
            if (l.cdban == codigo) {
                l.deban = contas.value(1).toString();
                l.conta = contas.value(2).toString();
                l.agencia = contas.value(3).toString();
                l.carteira = contas.value(4).toString();
            }
    }
    return out;
}

} // namespace

// Follows the titles' current CODLOTE, so a cancelled batch, whose titles went back to 0, lists
// none.
QList<TituloDaRemessa> TitulosDoLote(Session &session, int codlote)
{
    QSqlQuery q = session.exec(u"SELECT "_s + ColunasDosTitulos
                                   + u" FROM T_REC R JOIN T_CLI C ON C.CDCLI = R.CODCLI AND C.CDEMP = R.EMPCLI "
                                     "WHERE R.CODLOTE = ? ORDER BY C.DECLI, R.NRTIT, R.SEQTIT"_s,
                               {codlote});
    QList<TituloDaRemessa> out;
    while (q.next())
        out << tituloDe(q, false);
    return out;
}

// Builds the report from the titles it is given, without reading the database. The total is summed
// while the rows are added, so it matches the printed titles.
std::unique_ptr<report::Report> Bordero(const QList<TituloDaRemessa> &titulos, const CabecalhoDoBordero &c)
{
    using namespace report;
    auto r = std::make_unique<Report>(PageSetup::custom({210, 297}).setMargins(8, 8, 8, 8));
    r->info().title = u"BORDERÔ"_s;
    // The names pair by position with the values in `addRow` below, and the detail labels look
    // them up by name; a new column has to be added in all three places.
    const QStringList campos{u"dtreg"_s, u"nrtit"_s, u"seqtit"_s, u"decli"_s, u"cnpj_cpfcli"_s, u"ventit"_s, u"valtit"_s,
                             u"nossonum"_s};
    auto dados = std::make_shared<TableDataSource>(campos);
    Currency soma;
    for (const TituloDaRemessa &t : titulos) {
        dados->addRow({DiaLongo(t.dtreg), t.nrtit, t.seqtit, t.decli, t.cnpjcpf, DiaLongo(t.ventit),
                       DinheiroExibido(t.valtit), t.linha.nossonum + u'-' + t.digitonum});
        soma += t.valtit;
    }
    r->setDataSource(dados);
    QFont titulo(u"Arial"_s);
    titulo.setPointSize(12);
    titulo.setBold(true);
    QFont corpo(u"Arial"_s);
    corpo.setPointSize(7);
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 26);
    cab.addLabel({70, 0, 60, 7}, u"BORDERÔ"_s).setFont(titulo);
    cab.addLabel({150, 0, 44, 5}, pageText(u"Página# %1"_s)).setFont(corpo).setAlignment(Qt::AlignRight);
    cab.addLabel({0, 8, 190, 5}, u"BANCO: "_s + c.banco).setFont(corpo);
    cab.addLabel({0, 12, 190, 5}, c.linha2).setFont(corpo);
    cab.addLabel({0, 16, 190, 5}, u"PERÍODO: "_s + c.periodo).setFont(corpo);
    // Positions and widths are in millimetres and leave no gaps: the last column ends at 156 + 38
    // = 194, the page's 210 less two margins of 8.
    const struct
    {
        const char *titulo, *campo;
        double x, w;
    } colunas[] = {{"Emissão", "dtreg", 0, 16},       {"Título", "nrtit", 16, 14},      {"Sq", "seqtit", 30, 6},
                   {"Cliente", "decli", 36, 56},      {"CNPJ - CPF", "cnpj_cpfcli", 92, 28}, {"Vencto", "ventit", 120, 16},
                   {"Valor", "valtit", 136, 20},      {"Nosso Num + Dg", "nossonum", 156, 38}};
    Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    // Heading and value are placed from the same entry, so they stay aligned when a column moves.
    // Headings have accents and are read as UTF-8; field names are plain ASCII.
    for (const auto &col : colunas) {
        cab.addLabel({col.x, 21, col.w, 5}, QString::fromUtf8(col.titulo)).setFont(corpo);
        det.addLabel({col.x, 0, col.w, 4.5}, field(QString::fromLatin1(col.campo))).setFont(corpo);
    }
    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 8);
    sum.addLabel({0, 1, 40, 5}, u"QTDE TÍTULOS"_s).setFont(corpo);
    sum.addLabel({40, 1, 20, 5}, NumeroExibido(Currency::fromInt(titulos.size()), 0)).setFont(corpo);
    // Uses the position and width of the "Valor" column, so the sum prints under the amounts;
    // moving that column means changing this too.
    sum.addLabel({136, 1, 20, 5}, DinheiroExibido(soma)).setFont(corpo);
    return r;
}

} // namespace vx::boleto
