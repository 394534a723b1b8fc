/*
 * Turns card sales recorded in another sales system into receivable titles here.
 * VendasDoOutroSistemaNoBanco reads the orders, one line per order, payment type and company, over
 * a connection of its own. FaturamentoDeCartoes first narrows them in elegiveis, which looks at
 * eligible types, sales already marked in T_TRANSFREC and titles made elsewhere. FaturarPedido
 * then repeats those checks inside a transaction, because the list may be stale by the time an
 * order is reached. In that transaction it writes the T_TRANSFREC mark and the T_REC titles, whose
 * amounts, fees and due dates come from ParcelasDoCartao.
 */
#include "finance/receivables/FaturamentoDeCartoes.h"

#include "core/db/ConnectionInfo.h"
#include "core/db/Session.h"
#include "core/procedures/ReceivableProcedures.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "core/util/Setting.h"
#include "finance/receivables/HoraDoServidor.h"

#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

namespace sql = procedures::sql;

// What billing reads of an eligible payment type.
struct TipoDoCartao
{
    // Starts the fields in the column order of TiposElegiveis, which lerTipo reads by position.
    // The carrier and account stay QVariant so that a database null reaches the title as a null
    // and not as 0.
    int cdtpg = 0;
    Currency taxa;
    int intervalo = 0;
    QVariant portador, conta;
    QString clienteDaOperadora;
};

// Types billed this way: integrated into receivables, instalments by the
// card's own count.
const QString TiposElegiveis = u"SELECT CDTPG, TAXA_ADM, INTDIASCART, FORTAXA, CODRED, CDCLICART FROM T_TPGTO "
                               "WHERE QUITPG = 'S' AND DUP_POR_PARCCND = 'C'"_s;

// The titles of a sale that this billing did not make (every status
// counts). This billing's own titles are known by the title number its
// mark of the sale keeps: their origin code is no mark of theirs, since a
// title typed or changed in the receivables screen carries the same "IN".
const QString TitulosDeOutraOrigem = u"NOT EXISTS (SELECT 1 FROM T_TRANSFREC F WHERE F.NRVEN = T_REC.NRVEN AND "
                                     "F.NRTIT = T_REC.NRTIT)"_s;

// Expects a query already standing on a row of TiposElegiveis. The positions 0 to 5 follow that
// SELECT, so a column added or moved there must be moved here too.
TipoDoCartao lerTipo(const QSqlQuery &q)
{
    TipoDoCartao t;
    t.cdtpg = q.value(0).toInt();
    t.taxa = sql::money(q.value(1));
    t.intervalo = q.value(2).toInt();
    t.portador = q.value(3);
    t.conta = q.value(4);
    t.clienteDaOperadora = q.value(5).toString().trimmed();
    return t;
}

// Positions in the list ConfiguracaoDoOutroSistema returns, used as its index by
// ConexaoDoOutroSistema. The two orders must stay equal: a setting inserted in the middle of one
// alone would, for example, read the port as the database name.
enum Chave { Driver, Servidor, Banco, Porta, Usuario, Senha };

} // namespace

// Splits the total and its fee at cents so that both sums come out exact, whatever the rounding.
// With 100.00 in 3 instalments at 2.5%, the values are 33.33, 33.33 and 33.34, and the fees 0.83,
// 0.83 and 0.84, which add up to the fee of 2.50 on the whole order.
QList<ParcelaDoCartao> ParcelasDoCartao(Currency total, int parcelas, Currency taxaPercentual, int intervalo,
                                       const QDate &emissao)
{
    // Zero instalments would divide by zero below.
    if (parcelas < 1)
        throw Error(u"O pedido não tem parcelas a faturar."_s);
    const Currency cem = Currency::fromInt(100);
    // The order's fee is rounded once on the full total and is the figure the instalment fees must
    // add up to.
    const Currency taxaTotal = (total * taxaPercentual / cem).roundedHalfAwayFromZero(2);
    const Currency valor = (total / parcelas).roundedHalfAwayFromZero(2);
    QList<ParcelaDoCartao> out;
    Currency somaValor, somaTaxa;
    QDate vencimento = emissao;
    for (int k = 1; k <= parcelas; ++k) {
        ParcelaDoCartao p;
        p.seqtit = k;
        // The last instalment is what the earlier ones leave, so a rounding difference never gets
        // lost. With a single instalment, k equals parcelas at once and it takes the whole total
        // and the whole fee.
        p.valor = k < parcelas ? valor : total - somaValor;
        p.taxa = k < parcelas ? (p.valor * taxaPercentual / cem).roundedHalfAwayFromZero(2) : taxaTotal - somaTaxa;
        // Each due date builds on the one before, and the first already lies one interval after
        // the sale. With 30 days and a sale on 10 January, the first falls on 9 February.
        vencimento = vencimento.addDays(intervalo);
        p.vencimento = vencimento;
        somaValor += p.valor;
        somaTaxa += p.taxa;
        out << p;
    }
    return out;
}

// Only configures the session; no connection is made until aberta() is first called, so a failure
// to connect shows up on the first read and not here.
VendasDoOutroSistemaNoBanco::VendasDoOutroSistemaNoBanco(const TVendrixDbConnectionInfo &conexao)
    : m_session(std::make_unique<Session>())
{
    TVendrixDbConnectionInfo info = conexao;
    ConfiguraFDConnection(info, m_session.get());
}

// Defined here because the header only forward-declares Session, and unique_ptr needs the complete
// type to delete it.
VendasDoOutroSistemaNoBanco::~VendasDoOutroSistemaNoBanco() = default;

// Both reads go through here, so that neither depends on the other having opened the connection. A
// session that is no longer open is opened again.
Session &VendasDoOutroSistemaNoBanco::aberta()
{
    if (!m_session->isOpen())
        m_session->open();
    return *m_session;
}

// Builds the WHERE clause and the bound values side by side: each condition adds its placeholder
// and its value together, since the placeholders are matched by position. An empty filter reads
// every order.
QList<PedidoDoOutroSistema> VendasDoOutroSistemaNoBanco::Pedidos(const FiltroDoOutroSistema &f)
{
    // A condition that holds for every row lets each filter below start with AND, whichever of
    // them are set.
    QString onde = u" WHERE 1 = 1"_s;
    QVariantList valores;
    if (f.de) {
        onde += u" AND t.emissao >= ?"_s;
        valores << sql::bind(*f.de);
    }
    if (f.ate) {
        onde += u" AND t.emissao <= ?"_s;
        valores << sql::bind(*f.ate);
    }
    if (f.empresa) {
        onde += u" AND t.empresa = ?"_s;
        valores << *f.empresa;
    }
    if (f.pedido) {
        onde += u" AND t.cdpedido = ?"_s;
        valores << *f.pedido;
    }
    // COUNT(*) gives the number of instalments, one per titulo row, which relies on TPPG having
    // one row per CDTPPG: a second would double the count and the sum. The LEFT JOIN keeps orders
    // whose type has no name, and MAX lets the name be selected without grouping by it.
    QSqlQuery q = aberta().exec(u"SELECT t.cdpedido, t.cdmod, t.empresa, MAX(p.TIPO), SUM(t.total), COUNT(*) "
                                "FROM titulo t LEFT JOIN TPPG p ON p.CDTPPG = t.cdmod"_s
                                    + onde
                                    + u" GROUP BY t.cdpedido, t.cdmod, t.empresa ORDER BY t.cdpedido, t.cdmod"_s,
                                valores);
    QList<PedidoDoOutroSistema> out;
    while (q.next()) {
        PedidoDoOutroSistema p;
        p.pedido = q.value(0).toLongLong();
        p.cdmod = q.value(1).toInt();
        p.empresa = q.value(2).toInt();
        p.tipo = q.value(3).toString().trimmed();
        // Brought to cents here, so that ParcelasDoCartao splits an amount that cents can express.
        p.total = Currency::fromVariant(q.value(4)).roundedHalfAwayFromZero(2);
        p.parcelas = q.value(5).toInt();
        out << p;
    }
    return out;
}

QString VendasDoOutroSistemaNoBanco::Cupom(qint64 pedido)
{
    // MAX without GROUP BY gives one row even when the order has no invoice; the value is then
    // null and becomes an empty string.
    const QVariant v = aberta().scalar(u"SELECT MAX(ncupom) FROM nota WHERE PEDIDO = ?"_s, {pedido});
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Built once on the first call and shared afterwards, so the reference stays valid for callers
// that keep it.
const QList<Setting> &ConfiguracaoDoOutroSistema()
{
    static const QList<Setting> s{
        {.group = u"OutroSistema"_s, .key = u"Driver"_s, .fallback = u"PostgreSQL"_s,
         .label = u"Driver do banco do outro sistema"_s},
        {.group = u"OutroSistema"_s, .key = u"Servidor"_s, .label = u"Servidor do outro sistema"_s},
        {.group = u"OutroSistema"_s, .key = u"Banco"_s, .fallback = u"Quilmor"_s,
         .label = u"Banco de dados do outro sistema"_s},
        {.group = u"OutroSistema"_s, .key = u"Porta"_s, .label = u"Porta do outro sistema"_s},
        {.group = u"OutroSistema"_s, .key = u"Usuario"_s, .label = u"Usuário do outro sistema"_s},
        {.group = u"OutroSistema"_s, .key = u"Senha"_s, .kind = Setting::Kind::Secret,
         .label = u"Senha do outro sistema"_s},
    };
    return s;
}

TVendrixDbConnectionInfo ConexaoDoOutroSistema()
{
    const QList<Setting> &s = ConfiguracaoDoOutroSistema();
    TVendrixDbConnectionInfo info;
    info.Driver = DriverDoTexto(s[Driver].text());
    info.Server = s[Servidor].text();
    info.Database = s[Banco].text();
    info.Port = s[Porta].text();
    info.UserName = s[Usuario].text();
    info.Password = s[Senha].text();
    // SQLite works on a file and needs no server; for the other drivers an empty server stops
    // here, with the path of the setting to fill in.
    if (info.Driver != tddSQLite && info.Server.isEmpty())
        throw Error(u"O servidor do banco de vendas do outro sistema não está configurado (%1)."_s.arg(
            s[Servidor].path()));
    return info;
}

FaturamentoDeCartoes::FaturamentoDeCartoes(Session &session, IVendasDoOutroSistema &outro, QString usuario)
    : m_session(session), m_outro(outro), m_usuario(std::move(usuario))
{
}

// Loads the three exclusion sets with one query each and compares in memory, instead of asking the
// database for every order. The order of the input list is kept.
QList<PedidoDoOutroSistema> FaturamentoDeCartoes::elegiveis(const QList<PedidoDoOutroSistema> &pedidos)
{
    // Needed before first() below, which may not be called on an empty list.
    if (pedidos.isEmpty())
        return {};
    QSet<int> tipos;
    QSqlQuery t = m_session.exec(TiposElegiveis);
    while (t.next())
        tipos.insert(t.value(0).toInt());
    t.finish();
    // The lowest and highest order numbers bound the two queries that follow. For orders 120, 450
    // and 300 they read 120 to 450; marks of other sales in between are loaded too, but match
    // nothing in the final loop.
    qint64 menor = pedidos.first().pedido, maior = menor;
    for (const PedidoDoOutroSistema &p : pedidos) {
        menor = qMin(menor, p.pedido);
        maior = qMax(maior, p.pedido);
    }
    // Keyed by sale and payment type, so a sale paid with two cards can have one type billed and
    // the other still pending.
    QSet<QPair<qint64, int>> faturados;
    QSqlQuery f = m_session.exec(u"SELECT NRVEN, CDTPG FROM T_TRANSFREC WHERE NRVEN >= ? AND NRVEN <= ?"_s,
                                 {menor, maior});
    while (f.next())
        faturados.insert({f.value(0).toLongLong(), f.value(1).toInt()});
    f.finish();
    // A sale whose titles were made elsewhere (the order billing, the
    // counter) is in receivables already: billing its card would count it twice.
    QSet<QPair<qint64, int>> comTitulos;
    // Keyed by sale and company, unlike the marks: a title made elsewhere blocks every payment
    // type of that sale in its company.
    QSqlQuery r = m_session.exec(u"SELECT DISTINCT NRVEN, EMPVEN FROM T_REC WHERE NRVEN >= ? AND NRVEN <= ? AND "_s +
                                     TitulosDeOutraOrigem,
                                 {menor, maior});
    while (r.next())
        comTitulos.insert({r.value(0).toLongLong(), r.value(1).toInt()});
    r.finish();
    QList<PedidoDoOutroSistema> out;
    for (const PedidoDoOutroSistema &p : pedidos)
        if (tipos.contains(p.cdmod) && !faturados.contains({p.pedido, p.cdmod}) &&
            !comTitulos.contains({p.pedido, p.empresa}))
            out << p;
    return out;
}

QList<PedidoDoOutroSistema> FaturamentoDeCartoes::Consultar(const FiltroDoOutroSistema &filtro)
{
    return elegiveis(m_outro.Pedidos(filtro));
}

// Consultar runs once, before the loop and outside the try, so a failure to read the list ends the
// whole run. An Error of a single order is recorded with its reason and the loop goes on.
ResultadoDoFaturamento FaturamentoDeCartoes::Faturar()
{
    // The window is counted from the server's clock, so that every terminal
    // bills the same orders whatever its own clock says.
    const QDateTime agora = AgoraNoServidor(m_session);
    FiltroDoOutroSistema filtro;
    filtro.de = agora.addDays(-30);
    filtro.ate = agora;
    ResultadoDoFaturamento r;
    for (const PedidoDoOutroSistema &p : Consultar(filtro)) {
        try {
            // A false return means the order was billed in the meantime; it counts neither as
            // billed nor as failed.
            if (FaturarPedido(p))
                ++r.faturados;
        } catch (const Error &e) {
            r.naoFaturados << u"Pedido %1 (%2): %3"_s.arg(p.pedido).arg(p.tipo.isEmpty() ? QString::number(p.cdmod) : p.tipo,
                                                          e.message());
        }
    }
    return r;
}

// Validates everything before the first write, then takes the title number, writes the mark and
// inserts the titles. Each throw and the early return leave before tx.commit().
bool FaturamentoDeCartoes::FaturarPedido(const PedidoDoOutroSistema &p)
{
    // Read before the transaction: the other system's connection is not
    // part of it.
    const QString cupom = m_outro.Cupom(p.pedido);
    Session &s = m_session;
    Transaction tx(s);
    // Repeats the eligibility condition for this one type, so a type that is no longer set up for
    // card billing is refused even when the caller's list still holds it.
    QSqlQuery qt = s.exec(TiposElegiveis + u" AND CDTPG = ?"_s, {p.cdmod});
    if (!qt.next())
        throw Error(u"O tipo de pagamento %1 não é faturado pelo número de parcelas do cartão."_s.arg(p.cdmod));
    const TipoDoCartao tipo = lerTipo(qt);
    qt.finish();
    if (s.scalar(u"SELECT COUNT(*) FROM T_TRANSFREC WHERE NRVEN = ? AND CDTPG = ?"_s, {p.pedido, p.cdmod}).toInt() > 0)
        return false;
    // Titles whose number is in a T_TRANSFREC mark of the same sale are not counted. Without that,
    // billing the first card of a sale would block its second.
    if (s.scalar(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND EMPVEN = ? AND "_s + TitulosDeOutraOrigem,
                 {p.pedido, p.empresa})
            .toInt() > 0)
        throw Error(u"A venda %1 já tem títulos no contas a receber: o pedido não foi faturado."_s.arg(p.pedido));
    bool ok = false;
    // The titles are owed by the card operator, not by the buyer, so its customer code is
    // required. An empty or non-numeric text fails the conversion, and "0" converts but is refused
    // as well.
    const int operadora = tipo.clienteDaOperadora.toInt(&ok);
    if (!ok || operadora <= 0)
        throw Error(u"O tipo de pagamento %1 não tem o código do cliente da operadora do cartão."_s.arg(p.cdmod));
    QSqlQuery qv = s.exec(u"SELECT CDEMP_V, EMISVEN_V, CODUSU_V, DTSTAT_V, CDVEN_V, EMPCLI FROM T_VENDAS "
                          "WHERE NRVEN_V = ?"_s,
                          {p.pedido});
    if (!qv.next())
        throw Error(u"A venda %1 não foi encontrada: o pedido não foi faturado."_s.arg(p.pedido));
    const int empresa = qv.value(0).toInt();
    const QDateTime emissao = sql::dateTime(qv.value(1));
    const QVariant usuarioDaVenda = qv.value(2), dataDoStatus = qv.value(3), vendedor = qv.value(4),
                   empcli = qv.value(5);
    qv.finish();
    // Stay null when the company has no row in T_EMP, and the titles are then written without
    // those rates.
    QVariant jurdia, mulapv;
    QSqlQuery qe = s.exec(u"SELECT JURDIA, MULAPV FROM T_EMP WHERE CDEMP = ?"_s, {empresa});
    if (qe.next()) {
        jurdia = sql::moneyOrNull(qe.value(0));
        mulapv = sql::moneyOrNull(qe.value(1));
    }
    qe.finish();

    const QList<ParcelaDoCartao> parcelas =
        ParcelasDoCartao(p.total, p.parcelas, tipo.taxa, tipo.intervalo, emissao.date());
    // Taken before the mark, because the mark stores it and TitulosDeOutraOrigem later recognises
    // these titles by it. All instalments share this number and differ in SEQTIT.
    const int nrtit = procedures::nextTitleNumber(s);
    // The mark first: under its unique key a second terminal billing the
    // same sale stops here and writes nothing. It is dated by the server's
    // clock, as every terminal's marks are.
    s.command(u"INSERT INTO T_TRANSFREC (NRVEN, CDTPG, NRTIT, DATA, CODUSU) VALUES (?, ?, ?, ?, ?)"_s,
              {p.pedido, p.cdmod, nrtit, AgoraNoServidorLigado(s), m_usuario});
    // Matched by position with the values of each row below, 30 in each; a column added here needs
    // its value at the same place there.
    const QStringList colunas{u"CDTPG"_s,  u"CODEMP"_s,   u"NRTIT"_s,  u"SEQTIT"_s, u"CODCLI"_s,     u"CODPOR"_s,
                              u"CODRED"_s, u"DTREG"_s,    u"VALTIT"_s, u"VENTIT"_s, u"JURDIA"_s,     u"MULVEN"_s,
                              u"STATIT"_s, u"USUSTA"_s,   u"DTSTA"_s,  u"OBSTIT"_s, u"VENCLI"_s,     u"NUMNF"_s,
                              u"CUSTAS"_s, u"EMTBOR"_s,   u"PROTESTOSN"_s, u"NRVEN"_s, u"VLDESC"_s, u"NOSSONUM"_s,
                              u"CODLOTE"_s, u"NUMOF"_s,   u"GERADOPOR"_s, u"EMPCLI"_s, u"EMPVEN"_s,  u"PCTIT"_s};
    // An empty text, not a missing value: a null string goes to some
    // drivers as NULL.
    const QString vazio = QStringLiteral("");
    QList<QVariantList> linhas;
    // One row per instalment. Only SEQTIT, VALTIT, VENTIT and VLDESC change from row to row; the
    // titles start open, with status "A" and nothing paid in PCTIT.
    for (const ParcelaDoCartao &x : parcelas)
        linhas << QVariantList{p.cdmod,
                               empresa,
                               nrtit,
                               x.seqtit,
                               operadora,
                               tipo.portador,
                               tipo.conta,
                               sql::bind(emissao),
                               QVariant::fromValue(x.valor),
                               sql::bind(x.vencimento.startOfDay()),
                               jurdia,
                               mulapv,
                               u"A"_s,
                               usuarioDaVenda,
                               dataDoStatus,
                               u"VENDA COM CARTÃO"_s,
                               vendedor,
                               cupom.isEmpty() ? vazio : cupom,
                               QVariant::fromValue(Currency()),
                               vazio,
                               vazio,
                               p.pedido,
                               QVariant::fromValue(x.taxa),
                               vazio,
                               0,
                               u"NULL"_s,
                               u"IN"_s,
                               empcli,
                               empresa,
                               QVariant::fromValue(Currency())};
    sql::insertRows(s, u"T_REC"_s, colunas, linhas);
    // Makes the mark and the titles permanent together, so a sale is not left marked without
    // titles or the reverse.
    tx.commit();
    return true;
}

} // namespace vx::finance
