/*
 * Reads and writes tabs, with the customers, sellers, drivers and agenda appointments around them,
 * in SQL run through one Session. Results are copied out by column position, so a select list and
 * the code that reads it must change together. Looking up a customer by code also replaces
 * m_ultimoCliente, and the name and district lookups that end there share that effect. Saving an
 * appointment first settles which customer it belongs to and then writes the slot, both under one
 * Transaction. Times come partly from m_clock and partly from the server through dialect().now(),
 * as each method needs.
 */
#include "sales/cash/comandas/TDMComanda.h"

#include "core/util/Celulas.h"
#include "core/db/ValoresSql.h"

#include "core/db/Session.h"
#include "core/shell/Senhas.h"
#include "core/util/Texts.h"
#include "stock/inventory/Disponibilidade.h"

#include <QSqlQuery>

namespace vx::sales {

namespace {

Currency m(const QSqlQuery &q, int i)
{
    return Currency::fromVariant(q.value(i));
}

// A date the old system wrote as "no date" reads as none.
QDateTime momentoOuNada(const QVariant &v)
{
    // The limit is the year alone: 1899-12-30 and any day of 1900 read as none, while 1901-01-01
    // is kept. None is an invalid QDateTime, so callers test it with isValid().
    const QDateTime d = sql::lerMomento(v);
    if (!d.isValid() || d.date().year() <= 1900)
        return {};
    return d;
}

// lerComanda reads these 18 columns by position, and ComandasEmAberto splits the text at each
// comma and blank to put "C." before every name. A new column therefore goes at the end, here and
// in lerComanda, and an expression with a comma and blank inside it can't stand in this list.
const QString ColunasDaComanda = QStringLiteral(
    "AUTOCOD, CDEMP, NRCOMAN, CDCLI, EMPCLI, NOMECLI, ST, DTABERT, DTFECHA, OBSCOMANDA, CDUSU, TOTAL, TROCOPARA, "
    "VlrAcresc, MOTORISTA, DATADASAIDA, CDAGENDA, CDEMPAG");

// Needs a row that starts with ColunasDaComanda in its order; more columns may follow, as in
// ComandasEmAberto. The closing and dispatch times go through momentoOuNada because an open or
// undispatched tab may hold a placeholder date, while the opening time is taken as read.
Comanda lerComanda(const QSqlQuery &q)
{
    Comanda c;
    c.AUTOCOD = q.value(0).toLongLong();
    c.CDEMP = q.value(1).toInt();
    c.NRCOMAN = TextoDaCelula(q.value(2));
    c.CDCLI = q.value(3).toInt();
    c.EMPCLI = q.value(4).toInt();
    c.NOMECLI = TextoDaCelula(q.value(5));
    c.ST = TextoDaCelula(q.value(6));
    c.DTABERT = sql::lerMomento(q.value(7));
    c.DTFECHA = momentoOuNada(q.value(8));
    c.OBSCOMANDA = TextoDaCelula(q.value(9));
    c.CDUSU = TextoDaCelula(q.value(10));
    c.TOTAL = m(q, 11);
    c.TROCOPARA = m(q, 12);
    c.VlrAcresc = m(q, 13);
    c.MOTORISTA = TextoDaCelula(q.value(14));
    c.DATADASAIDA = momentoOuNada(q.value(15));
    c.CDAGENDA = q.value(16).toInt();
    c.CDEMPAG = q.value(17).toInt();
    return c;
}

} // namespace

// Lists a company's open tabs, oldest first, with the item count and the total worked out from the
// item lines instead of the stored TOTAL. The joins are inner ones, so a tab without items, or
// without its customer's row, is not listed. An empty number lists all that remain.
QList<ComandaDaLista> ComandasEmAberto(Session &session, int cdemp, const QString &numero)
{
    // Bound as '' (never NULL, which would match nothing): every number.
    const bool todos = numero.isEmpty();
    // T_COMANDA shares column names such as CDCLI with the joined tables, so each name needs the
    // "C." prefix. The prefixed list serves twice, in the select and in the GROUP BY, since every
    // plain column beside COUNT and SUM must be grouped.
    QStringList colunas = ColunasDaComanda.split(QStringLiteral(", "));
    for (QString &c : colunas)
        c.prepend(QStringLiteral("C."));
    QSqlQuery q = session.exec(
        QStringLiteral("SELECT %1, L.DECLI, COUNT(I.CODCOMAN), SUM(I.QTDITEM * I.PRECO) FROM T_COMANDA C "
                       "JOIN T_CLI L ON L.CDCLI = C.CDCLI JOIN T_COMANDAIT I ON I.CODCOMAN = C.AUTOCOD "
                       "WHERE C.ST = 'A' AND C.CDEMP = ? AND (? = '' OR C.NRCOMAN = ?) "
                       "GROUP BY %1, L.DECLI ORDER BY C.DTABERT, C.AUTOCOD")
            .arg(colunas.join(QStringLiteral(", "))),
        {cdemp, todos ? QStringLiteral("") : numero, todos ? QStringLiteral("") : numero});
    QList<ComandaDaLista> lista;
    // The extra columns follow the tab's own. With 18 names in the list, the customer's name is
    // column 18, the count 19 and the sum 20, and these move along by themselves when a column is
    // added.
    const int base = int(colunas.size());
    while (q.next()) {
        ComandaDaLista l;
        l.comanda = lerComanda(q);
        l.decli = q.value(base).toString().trimmed();
        l.itens = q.value(base + 1).toInt();
        l.total = Currency::fromVariant(q.value(base + 2));
        lista << l;
    }
    return lista;
}

QString MensagemDeSaldo(int cditem, const QString &deitem, Currency pedida, Currency disponivel)
{
    // The code is filled in first and the three texts together in one call, so a description that
    // itself holds "%3" is left as it is and not replaced by the quantity.
    return QStringLiteral("3-Não Existe Saldo Disponível Para Este Item!\rCod.: %1 Desc.: %2\r\rQtde Solicitada: %3"
                          "\r\rQtde Disponível: %4")
        .arg(cditem)
        .arg(deitem, pedida.toString(), disponivel.toString());
}

// Gives hours, minutes and seconds, the hours running on past a day: 3725 seconds give "01:02:05"
// and 90000 give "25:00:00". A missing time gives zeros, and so does a start later than `agora`,
// as when two clocks differ a little.
QString TempoDecorrido(const QDateTime &desde, const QDateTime &agora)
{
    if (!desde.isValid() || !agora.isValid())
        return QStringLiteral("00:00:00");
    qint64 s = desde.secsTo(agora);
    if (s < 0)
        s = 0;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QChar(u'0'))
        .arg((s / 60) % 60, 2, 10, QChar(u'0'))
        .arg(s % 60, 2, 10, QChar(u'0'));
}

TDMComanda::TDMComanda(Session &session, const Clock &clock) : m_session(session), m_clock(clock) {}

// Finds the tab by its key alone, without the company. No row gives nullopt, so a caller can tell
// a tab that is gone from one with empty fields.
std::optional<Comanda> TDMComanda::LerComanda(qint64 autocod)
{
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT %1 FROM T_COMANDA WHERE AUTOCOD = ?").arg(ColunasDaComanda),
                                 {autocod});
    if (!q.next())
        return std::nullopt;
    return lerComanda(q);
}

// Receipts of a tab are the T_PGCAIXA rows whose NRVEN holds the tab's key and whose TIPO is 'C'.
// PegadadosDaComanda and ExcluirComanda use the same pair of conditions; a change to one must
// reach all three, or the amount shown and the check before a delete would disagree.
Currency TDMComanda::Recebido(qint64 comanda)
{
    return Currency::fromVariant(m_session.scalar(
        QStringLiteral("SELECT SUM(VALOR) FROM T_PGCAIXA WHERE NRVEN = ? AND TIPO = 'C'"), {comanda}));
}

// Brings the caller's tab up to date from the database and stores the recalculated total. The
// total is the sum of quantity times price over the item lines, so two lines of 2 x 5.00 and 1 x
// 3.00 write 13.00 to TOTAL. A blank tab number ends in nullopt before any query runs.
std::optional<ComandaAtualizada> TDMComanda::PegadadosDaComanda(const Comanda &comanda)
{
    if (comanda.NRCOMAN.trimmed().isEmpty())
        return std::nullopt;
    // Starts as a copy of the caller's tab, so fields the query doesn't read keep their values.
    // When the query finds nothing, for instance because the tab has no items yet, that copy goes
    // back as it came and no update is made.
    ComandaAtualizada r{comanda, {}, {}};
    // The receipts are summed in a subselect and not joined: with three item lines, a joined
    // receipt of 10.00 would be counted three times and come out as 30.00.
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT SUM(I.QTDITEM * I.PRECO), C.DTABERT, C.MOTORISTA, C.TROCOPARA, C.DATADASAIDA, "
                       "L.BAICLI, C.NRCOMAN, C.NOMECLI, C.OBSCOMANDA, "
                       "(SELECT SUM(P.VALOR) FROM T_PGCAIXA P WHERE P.NRVEN = C.AUTOCOD AND P.TIPO = 'C') "
                       "FROM T_COMANDA C JOIN T_CLI L ON L.CDCLI = C.CDCLI JOIN T_COMANDAIT I ON I.CODCOMAN = C.AUTOCOD "
                       "WHERE C.CDEMP = ? AND C.AUTOCOD = ? "
                       "GROUP BY C.AUTOCOD, C.DTABERT, C.MOTORISTA, C.TROCOPARA, C.DATADASAIDA, L.BAICLI, C.NRCOMAN, "
                       "C.NOMECLI, C.OBSCOMANDA"),
        {comanda.CDEMP, comanda.AUTOCOD});
    if (!q.next())
        return r;
    Comanda &c = r.comanda;
    c.TOTAL = m(q, 0);
    c.DTABERT = sql::lerMomento(q.value(1));
    c.MOTORISTA = TextoDaCelula(q.value(2));
    c.TROCOPARA = m(q, 3);
    // An unset time in the row doesn't wipe out one the caller's tab already carries.
    const QDateTime saida = momentoOuNada(q.value(4));
    if (saida.isValid())
        c.DATADASAIDA = saida;
    r.bairro = TextoDaCelula(q.value(5));
    c.NRCOMAN = TextoDaCelula(q.value(6));
    c.NOMECLI = TextoDaCelula(q.value(7));
    c.OBSCOMANDA = TextoDaCelula(q.value(8));
    r.recebido = m(q, 9);
    // All values are copied by now; the select is closed before the update runs on the same
    // session.
    q.finish();
    // A dispatch time never set stays unset: it is not part of the update.
    m_session.command(QStringLiteral("UPDATE T_COMANDA SET TOTAL = ?, DTABERT = ?, MOTORISTA = ?, TROCOPARA = ?, "
                                     "NRCOMAN = ?, NOMECLI = ?, OBSCOMANDA = ? WHERE AUTOCOD = ?"),
                      {sql::dinheiro(c.TOTAL), sql::momento(c.DTABERT), c.MOTORISTA, sql::dinheiro(c.TROCOPARA),
                       c.NRCOMAN, c.NOMECLI, c.OBSCOMANDA, c.AUTOCOD});
    return r;
}

// Marks one item line with the print status `st`; GetGruposdeItensDaComanda goes on offering the
// line's group until the mark is 'S'. A database Error is turned into a text that starts with
// "Erro: " instead of leaving the method, so callers must look at the answer. "OK" says that the
// statement ran, not how many lines it changed.
QString TDMComanda::AtualizaStatusdaImpressaoDoItem(qint64 item, int cditem, const QString &st, const Comanda &comanda)
{
    try {
        m_session.command(QStringLiteral("UPDATE T_COMANDAIT SET IMPRIMIU = ? WHERE AUTOCOD = ? AND CDITEM = ? AND "
                                         "CDEMP = ? AND CODCOMAN = ? AND NRCOMAN = ?"),
                          {st, item, cditem, comanda.CDEMP, comanda.AUTOCOD, comanda.NRCOMAN});
        return QStringLiteral("OK");
    } catch (const Error &e) {
        return QStringLiteral("Erro: ") + e.message();
    }
}

// Finds which item groups still have something to print: the group needs a separation printer, and
// at least one of its lines on this tab must not be marked 'S'. DISTINCT gives one row per group,
// however many of its lines are waiting. A line never marked has a null IMPRIMIU, which needs its
// own test because a comparison with null is not true.
QList<GrupoParaImprimir> TDMComanda::GetGruposdeItensDaComanda(qint64 codComanda, const QString &nrComanda, int cdemp)
{
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT DISTINCT G.CDGRU, COALESCE(G.IMPRESSORADASEPARACAO, '') FROM T_COMANDAIT C "
                       "JOIN T_ITENS I ON I.CDITEM = C.CDITEM JOIN T_GRITENS G ON G.CDGRU = I.CDGRUIT "
                       "WHERE C.CODCOMAN = ? AND C.CDEMP = ? AND TRIM(C.NRCOMAN) = ? "
                       "AND (C.IMPRIMIU IS NULL OR TRIM(C.IMPRIMIU) <> 'S') "
                       "AND TRIM(COALESCE(G.IMPRESSORADASEPARACAO, '')) <> '' ORDER BY G.CDGRU"),
        {codComanda, cdemp, nrComanda.trimmed()});
    QList<GrupoParaImprimir> out;
    // Group code 0 stands for no group here, and a null code reads as 0 too.
    while (q.next())
        if (q.value(0).toInt() != 0)
            out << GrupoParaImprimir{q.value(0).toInt(), TextoDaCelula(q.value(1))};
    return out;
}

// The conditions are part of the DELETE itself, so the check and the removal are one statement.
// False means that no row was deleted, either because the tab holds items or receipts or because
// no tab has this key in this company.
bool TDMComanda::ExcluirComanda(const Comanda &comanda)
{
    // A tab that holds items or money is never deleted from here: its items
    // moved stock and its receipts are the customer's.
    return m_session.command(
               QStringLiteral("DELETE FROM T_COMANDA WHERE AUTOCOD = ? AND CDEMP = ? "
                              "AND NOT EXISTS (SELECT 1 FROM T_COMANDAIT I WHERE I.CODCOMAN = T_COMANDA.AUTOCOD) "
                              "AND NOT EXISTS (SELECT 1 FROM T_PGCAIXA P WHERE P.NRVEN = T_COMANDA.AUTOCOD "
                              "AND P.TIPO = 'C')"),
               {comanda.AUTOCOD, comanda.CDEMP})
           > 0;
}

// Like the other small updates below, it matches key and company together: a key that belongs to
// another company changes no row, and the method doesn't report it.
void TDMComanda::AtualizaMotorista(int empresa, qint64 comanda, const QString &motorista)
{
    m_session.command(QStringLiteral("UPDATE T_COMANDA SET MOTORISTA = ? WHERE AUTOCOD = ? AND CDEMP = ?"),
                      {motorista.trimmed(), comanda, empresa});
}

// now() is the dialect's SQL expression, so it is placed in the text; bound as a value it would
// arrive as a plain string and not be evaluated.
void TDMComanda::AtualizaDataDeSaida(int empresa, qint64 comanda)
{
    // The server's time: every terminal dispatches on the same clock.
    m_session.command(QStringLiteral("UPDATE T_COMANDA SET DATADASAIDA = %1 WHERE AUTOCOD = ? AND CDEMP = ?")
                          .arg(m_session.dialect().now()),
                      {comanda, empresa});
}

// Writes the driver's code and the departure time on the sale. Code 7 at 14:05:40 stores 7 and
// "14:05", while 0 or less stores the code with an empty time, which takes back an earlier
// departure. The time is that of m_clock, not the server's as for a tab.
void TDMComanda::AtualizaMotoristaDaVenda(int empresa, qint64 nrven, int codconf)
{
    // No driver, no departure time.
    const QString hora = codconf > 0 ? m_clock.now().time().toString(QStringLiteral("hh:mm")) : QString();
    m_session.command(QStringLiteral("UPDATE T_VENDAS SET CODCONF_V = ?, HORCONF_V = ? WHERE NRVEN_V = ? AND CDEMP_V = ?"),
                      {codconf, hora, nrven, empresa});
}

void TDMComanda::SalvarTroco(int empresa, qint64 comanda, Currency trocoPara)
{
    m_session.command(QStringLiteral("UPDATE T_COMANDA SET TROCOPARA = ? WHERE AUTOCOD = ? AND CDEMP = ?"),
                      {sql::dinheiro(trocoPara), comanda, empresa});
}

void TDMComanda::SalvarTaxaDeEntrega(int empresa, qint64 comanda, Currency taxa)
{
    m_session.command(QStringLiteral("UPDATE T_COMANDA SET VlrAcresc = ? WHERE AUTOCOD = ? AND CDEMP = ?"),
                      {sql::dinheiro(taxa), comanda, empresa});
}

// Lists active sellers as "007 - " and the name, the code padded to three digits. Missing flags
// count in opposite ways: a null ATIVOSN leaves the seller out, a null NAOSOMAFAT keeps him in.
QStringList TDMComanda::GetVendedores()
{
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT CDVEN, DEVEN FROM T_VENDE WHERE TRIM(COALESCE(DEVEN, '')) <> '' "
                       "AND COALESCE(NAOSOMAFAT, 'N') <> 'S' AND COALESCE(ATIVOSN, 'N') = 'S' ORDER BY DEVEN"));
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1 - %2").arg(q.value(0).toInt(), 3, 10, QChar(u'0')).arg(TextoDaCelula(q.value(1)));
    return out;
}

// The password doesn't filter the result: the seller comes back either way, and senhaConfere tells
// whether it matched. An empty list thus means an unknown code or a seller without a name, not a
// wrong password.
QList<VendedorDoCodigo> TDMComanda::GetDadosVendedor(int cdven, const QString &senha)
{
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT DEVEN, SENHA, RAMAL, SETORVEN, EMAIL, TIPOVEN FROM T_VENDE WHERE CDVEN = ?"), {cdven});
    QList<VendedorDoCodigo> out;
    while (q.next()) {
        VendedorDoCodigo v;
        v.deven = TextoDaCelula(q.value(0));
        if (v.deven.isEmpty())
            continue;
        // A blank password is refused before the comparison, so it can't match a seller who has
        // none stored.
        v.senhaConfere = !senha.trimmed().isEmpty() && shell::VerificarSenha(senha.trimmed(), TextoDaCelula(q.value(1)));
        v.ramal = TextoDaCelula(q.value(2));
        v.setorven = TextoDaCelula(q.value(3));
        v.email = TextoDaCelula(q.value(4));
        v.tipoven = TextoDaCelula(q.value(5));
        out << v;
    }
    return out;
}

// Works as GetDadosVendedor does, but takes the code as typed text. " 12 " is read as 12, while
// "12a" or an empty text returns an empty list without a query.
QList<UsuarioDoCodigo> TDMComanda::GetDadosUsuario(const QString &codigo, const QString &senha)
{
    bool numero = false;
    const qlonglong chave = codigo.trimmed().toLongLong(&numero);
    QList<UsuarioDoCodigo> out;
    if (!numero)
        return out;
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CDUSU, SENHA FROM T_USERS WHERE CODIGO = ?"), {chave});
    while (q.next()) {
        UsuarioDoCodigo u;
        u.cdusu = TextoDaCelula(q.value(0));
        if (u.cdusu.isEmpty())
            continue;
        u.senhaConfere = !senha.trimmed().isEmpty() && shell::VerificarSenha(senha.trimmed(), TextoDaCelula(q.value(1)));
        out << u;
    }
    return out;
}

// The same list as the overload below, for callers that want a new one.
QStringList TDMComanda::CarregaMotoristas()
{
    QStringList out;
    CarregaMotoristas(out);
    return out;
}

// Empties the caller's list before it is filled, so calling it again doesn't double the entries.
// Each entry is the code padded to four digits, a hyphen and the name, so code 12 starts with
// "0012-".
void TDMComanda::CarregaMotoristas(QStringList &lista)
{
    lista.clear();
    QSqlQuery q = m_session.exec(QStringLiteral(
        "SELECT CDSEP, DESEP FROM T_SEPCON WHERE TPSEP = 'M' AND ATIVOSN = 'S' ORDER BY DESEP"));
    while (q.next())
        lista << QStringLiteral("%1-%2").arg(q.value(0).toInt(), 4, 10, QChar(u'0')).arg(TextoDaCelula(q.value(1)));
}

// Uses the same conditions as CarregaMotoristas but gives the names without the code; a change to
// which drivers count as active belongs in both queries.
QStringList TDMComanda::NomesDosMotoristas()
{
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT DESEP FROM T_SEPCON WHERE TPSEP = 'M' AND ATIVOSN = 'S' ORDER BY DESEP"));
    QStringList out;
    while (q.next())
        out << TextoDaCelula(q.value(0));
    return out;
}

// An unknown code raises no error: the customer returned simply has its default fields.
ClienteDaEntrega TDMComanda::PegaEnderecoDoCliente(int cdcli)
{
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT CDCLI, DECLI, FONECLI, DDDCLI, ENDCLI, NUMCLI, BAICLI, BAIENT, CEPCLI, CIDCLI, ESTCLI, "
                       "COMENT FROM T_CLI WHERE CDCLI = ?"),
        {cdcli});
    ClienteDaEntrega c;
    if (q.next()) {
        c.CDCLI = q.value(0).toInt();
        c.DECLI = TextoDaCelula(q.value(1));
        c.FONECLI = TextoDaCelula(q.value(2));
        c.DDDCLI = TextoDaCelula(q.value(3));
        c.ENDCLI = TextoDaCelula(q.value(4));
        c.NUMCLI = TextoDaCelula(q.value(5));
        c.BAICLI = TextoDaCelula(q.value(6));
        c.BAIENT = TextoDaCelula(q.value(7));
        c.CEPCLI = TextoDaCelula(q.value(8));
        c.CIDCLI = TextoDaCelula(q.value(9));
        c.ESTCLI = TextoDaCelula(q.value(10));
        c.COMENT = TextoDaCelula(q.value(11));
    }
    // Replaced even when nothing was found, so m_ultimoCliente doesn't go on showing the customer
    // of an earlier call.
    m_ultimoCliente = c;
    return c;
}

// Takes a name or a code typed in the same box, and the name goes first: "1234" is looked up as a
// name and read as a code only when no customer is called that. Blank or unknown text gives
// nullopt and leaves m_ultimoCliente as it was.
std::optional<ClienteDaEntrega> TDMComanda::PegaEnderecoDoCliente(const QString &decli)
{
    const QString nome = decli.trimmed();
    if (nome.isEmpty())
        return std::nullopt;
    // Of several customers with the same name the highest code is taken. MAX over no rows still
    // returns one row, holding null, which is why the result is tested with isNull().
    QVariant cdcli =
        m_session.scalar(QStringLiteral("SELECT MAX(CDCLI) FROM T_CLI WHERE TRIM(DECLI) = ?"), {nome});
    if (cdcli.isNull() || !cdcli.isValid()) {
        // No such name: the text may be the customer's code.
        bool numero = false;
        const qlonglong codigo = nome.toLongLong(&numero);
        if (numero)
            cdcli = m_session.scalar(QStringLiteral("SELECT MAX(CDCLI) FROM T_CLI WHERE CDCLI = ?"), {codigo});
    }
    if (cdcli.isNull() || !cdcli.isValid())
        return std::nullopt;
    // The code is known to exist here, since even a typed number was looked up first; the overload
    // by code then reads the address.
    return PegaEnderecoDoCliente(cdcli.toInt());
}

QStringList LinhaDoPreco(const PrecoDoItem &p)
{
    return {p.deitem, p.preco.toString(2), p.precoPromo.toString(2)};
}

// Looks up prices by description when TemLetra finds a letter in the key, otherwise by item code
// or barcode. An item may match in several rows, so the answer is a list.
QList<PrecoDoItem> TDMComanda::GetPrecoItem(const QString &chave)
{
    // The lowest price among the item's promotions with ST 'A'. As a subselect it gives null when
    // there is none and leaves the item in the list, and two promotions at 8.00 and 7.50 give one
    // row with 7.50, not two rows.
    const QString promocao = QStringLiteral(
        "(SELECT MIN(P.PRECOPROMO) FROM T_ITPROMO P JOIN T_PROMO R ON R.AUTOCOD = P.CDPROMO "
        "WHERE P.CDITEM = I.CDITEM AND P.EMPITEM = I.CDEMP AND R.ST = 'A')");
    QSqlQuery q;
    if (TemLetra(chave)) {
        // Compared as a prefix, not as a pattern: a "%" typed is a "%".
        q = m_session.exec(QStringLiteral("SELECT I.DEITEM, I.PRECO, %1 FROM T_ITENS I "
                                          "WHERE UPPER(SUBSTR(I.DEITEM, 1, ?)) = UPPER(?) ORDER BY I.DEITEM, I.CDITEM")
                               .arg(promocao),
                           {int(chave.size()), chave});
    } else {
        // The code is turned into text for the comparison, so a 13-digit barcode doesn't have to
        // fit the number type of CDITEM. As text, "7" finds item 7 and "007" does not.
        q = m_session.exec(QStringLiteral("SELECT I.DEITEM, I.PRECO, %1 FROM T_ITENS I "
                                          "WHERE CAST(I.CDITEM AS VARCHAR(20)) = ? OR I.BARCODEIT = ? "
                                          "ORDER BY I.DEITEM, I.CDITEM")
                               .arg(promocao),
                           {chave, chave});
    }
    QList<PrecoDoItem> out;
    while (q.next())
        out << PrecoDoItem{TextoDaCelula(q.value(0)), m(q, 1), m(q, 2)};
    return out;
}

// The delivery district BAIENT goes before BAICLI, which is used only when the first is empty. It
// reads the customer through PegaEnderecoDoCliente and so changes m_ultimoCliente.
QString TDMComanda::encontrarbairro(const Comanda &comanda)
{
    const ClienteDaEntrega c = PegaEnderecoDoCliente(comanda.CDCLI);
    return c.BAIENT.isEmpty() ? c.BAICLI : c.BAIENT;
}

// Prefers the district of the sale's own delivery address, the row with the highest REGENDENT
// coming first. When that is missing or blank, the customer's registered district is used.
QString TDMComanda::encontrarbairroDaVenda(int empresa, qint64 nrven, int cdcli)
{
    // The sale's own company: order numbers repeat across companies.
    const QString bairro = m_session
                               .scalar(QStringLiteral("SELECT BAIR FROM T_ENDENT WHERE NRVEN = ? AND CDEMP = ? "
                                                      "ORDER BY REGENDENT DESC"),
                                       {nrven, empresa})
                               .toString()
                               .trimmed();
    if (!bairro.isEmpty())
        return bairro;
    // encontrarbairro looks at nothing but CDCLI, so a tab with only that field filled is enough.
    Comanda c;
    c.CDCLI = cdcli;
    return encontrarbairro(c);
}

// Tells how much of an item may be sold, in `quantidade`, with a message when it is less than
// asked. Say the stores hold 10 together, this one 4, with 1 reserved here: total is 9 and loja 3.
// A request for 5 is granted against the total; where ReqVEndaSN and vercd are both set it is
// measured against this store and gets 3 and the message.
SaldoDisponivel TDMComanda::analizasaldoIt(int cditem, int empitem, int cdemp, Currency qtde, const RegraDoSaldo &regra)
{
    // The reservations taken off are those this store holds, whoever they
    // are held for.
    QSqlQuery q = m_session.exec(
        QStringLiteral(
            "SELECT (SELECT SUM(A.SALDO) FROM T_SALDOIT A WHERE A.CDITEM = S.CDITEM AND A.EMPITEM = S.EMPITEM), "
            "COALESCE(S.SALDO, 0), "
            "%1, I.SERVICOSN, I.NEGATIVO, I.DEITEM "
            "FROM T_SALDOIT S JOIN T_ITENS I ON I.CDITEM = S.CDITEM AND I.CDEMP = S.EMPITEM "
            "WHERE S.CDITEM = ? AND S.EMPITEM = ? AND S.CDEMP = ?")
            .arg(stock::ExpressaoDasReservasAbertas(QStringLiteral("S.CDEMP"), QStringLiteral("S.CDITEM"),
                                                    QStringLiteral("S.EMPITEM"))),
        {cditem, empitem, cdemp});
    SaldoDisponivel r;
    Currency total, loja;
    QString deitem;
    if (q.next()) {
        const Currency reservas = m(q, 2);
        total = m(q, 0) - reservas;
        loja = m(q, 1) - reservas;
        // Any one of three things lets the item go below zero: the RepreSN rule, a service item,
        // or the item's own NEGATIVO flag.
        r.negativo = regra.RepreSN || TextoDaCelula(q.value(3)).compare(u"S", Qt::CaseInsensitive) == 0
                     || TextoDaCelula(q.value(4)).compare(u"S", Qt::CaseInsensitive) == 0;
        deitem = TextoDaCelula(q.value(5));
    } else {
        // No stock row in this store: there is nothing to sell from, even
        // where the rules let every item go below zero.
        r.negativo = false;
    }
    q.finish();
    // Such an item gets the full quantity asked for, without a look at the balance.
    if (r.negativo) {
        r.quantidade = qtde;
        return r;
    }
    const Currency disponivel = regra.ReqVEndaSN && regra.vercd ? loja : total;
    // The available figure goes back as it is, below zero too when reservations exceed the stock:
    // 1 in stock with 3 reserved gives -2.
    if (disponivel < qtde) {
        r.quantidade = disponivel;
        r.mensagem = MensagemDeSaldo(cditem, deitem, qtde, disponivel);
        return r;
    }
    r.quantidade = qtde;
    return r;
}

namespace {

// Shared by ChecaAgendamentos and ChecaHorario; both must select time, name, subject and telephone
// in this order.
QList<Agendamento> agendamentos(QSqlQuery &q)
{
    QList<Agendamento> out;
    while (q.next())
        out << Agendamento{TextoDaCelula(q.value(0)), TextoDaCelula(q.value(1)), TextoDaCelula(q.value(2)), TextoDaCelula(q.value(3))};
    return out;
}

// Blank text becomes SQL null. AtualizaClientePorNome relies on this: COALESCE(?, FONECLI) then
// keeps the stored telephone instead of blanking it.
QVariant textoOuNulo(const QString &v)
{
    const QString t = v.trimmed();
    return t.isEmpty() ? sql::nulo() : QVariant(t);
}

} // namespace

// Lists an operator's appointments for one day by time. The cut to 20 characters is the one
// GravarAgendamento makes when it stores the operator, and the day is compared as its first moment
// because RETORNO is stored that way.
QList<Agendamento> TDMComanda::ChecaAgendamentos(const QString &operador, const QDate &data)
{
    const QString op = operador.left(20).trimmed();
    if (op.isEmpty())
        return {};
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT HRAGEND, NOMECLI, ASSUNTO, FONECLI FROM T_LIGCLI "
                                                "WHERE OPERADOR = ? AND RETORNO = ? ORDER BY HRAGEND"),
                                 {op, sql::momento(data.startOfDay())});
    return agendamentos(q);
}

// Shows what already stands at one time of a day, whether the person is the operator of the
// appointment or the user who entered it. A blank time returns nothing without a query.
QList<Agendamento> TDMComanda::ChecaHorario(const QString &operador, const QString &hora, const QDate &data)
{
    if (hora.trimmed().isEmpty())
        return {};
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT HRAGEND, NOMECLI, ASSUNTO, FONECLI FROM T_LIGCLI "
                                                "WHERE (OPERADOR = ? OR USUARIO = ?) AND RETORNO = ? AND HRAGEND = ? "
                                                "ORDER BY HRAGEND"),
                                 {operador.trimmed(), operador.trimmed(), sql::momento(data.startOfDay()),
                                  hora.trimmed()});
    return agendamentos(q);
}

// Returns the code of the customer an appointment belongs to, creating the customer when needed.
// The order is: the one chosen on screen, then the lowest code with that name, then a new row. An
// existing customer only has the telephone and area code refreshed, and only where new ones were
// given.
int TDMComanda::AtualizaClientePorNome(const QString &ddd, const QString &fone, const QString &nome,
                                       const AutorDoAgendamento &autor, int escolhido)
{
    const QString n = nome.trimmed();
    QVariant existente;
    // The choice counts only while its registered name still equals the name given. If customer 15
    // was picked and another name typed afterwards, 15 is set aside, so his telephone is not
    // overwritten with someone else's.
    if (escolhido > 0) {
        const QVariant nomeDoEscolhido =
            m_session.scalar(QStringLiteral("SELECT DECLI FROM T_CLI WHERE CDCLI = ?"), {escolhido});
        if (nomeDoEscolhido.isValid() && !nomeDoEscolhido.isNull()
            && nomeDoEscolhido.toString().trimmed().compare(n, Qt::CaseInsensitive) == 0)
            existente = escolhido;
    }
    // The name in any case, as the agenda finds the customer when it is typed:
    // a customer registered in mixed case is not registered again.
    if (!existente.isValid())
        existente = m_session.scalar(QStringLiteral("SELECT MIN(CDCLI) FROM T_CLI WHERE %1")
                                         .arg(m_session.dialect().ciEquals(QStringLiteral("TRIM(DECLI)"),
                                                                           QStringLiteral("?"))),
                                     {n});
    const QVariant agora = sql::momento(m_clock.now());
    // MIN over no rows returns null, not an absent value, so isNull() is what sends an unknown
    // name on to the insert.
    if (existente.isValid() && !existente.isNull()) {
        // Only that customer: a namesake keeps his own telephone. The change
        // is dated by the server, as every terminal's changes are.
        m_session.command(QStringLiteral("UPDATE T_CLI SET DATAULTALT = %1, UPDATEDAT = %1, "
                                         "FONECLI = COALESCE(?, FONECLI), DDDCLI = COALESCE(?, DDDCLI) WHERE CDCLI = ?")
                              .arg(m_session.dialect().now()),
                          {textoOuNulo(fone), textoOuNulo(ddd), existente});
        return existente.toInt();
    }
    // ESTCLI, CIDCLI, CEPCLI and BAICLI of a new customer come from `autor`, since the appointment
    // brings no address. The name is stored in capitals and cut to 60 characters, and RETURNING
    // hands back the new code in the same statement.
    return m_session
        .scalar(QStringLiteral("INSERT INTO T_CLI (CDEMP, ESTCLI, CIDCLI, CEPCLI, BAICLI, FONECLI, DECLI, DDDCLI, "
                               "DATACADCLI, UPDATEDAT, ATIVOCLI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S') "
                               "RETURNING CDCLI"),
                {autor.matriz, autor.ufemp, autor.cidEmit, autor.cepemp, autor.bairro.trimmed().left(20),
                 fone.trimmed(), n.left(60).toUpper(), ddd.trimmed(), sql::data(m_clock.today()), agora})
        .toInt();
}

// For callers that need only the customer's code; the appointment's key is dropped.
int TDMComanda::Salvaragendamento(const NovoAgendamento &a, const AutorDoAgendamento &autor)
{
    return GravarAgendamento(a, autor).cdcli;
}

// A slot is one operator, day and time. The slot's row is overwritten if there is one that isn't
// cancelled, otherwise a new row is inserted. The commit comes last, after the appointment's key
// is known, so the customer and the appointment are kept together.
AgendamentoGravado TDMComanda::GravarAgendamento(const NovoAgendamento &a, const AutorDoAgendamento &autor)
{
    Transaction tx(m_session);
    // The telephone is expected as digits with a two-digit area code in front: "11987654321"
    // splits into "11" and "987654321", and a shorter "1133334444" into "11" and "33334444".
    const int cdcli = AtualizaClientePorNome(a.fone.left(2), a.fone.mid(2, 9), a.NomeCli, autor, a.cdcli);
    // Brought to its stored form once, because the same value is written to the row and used to
    // find the slot.
    const QString operador = a.atendente.left(20).trimmed().toUpper();
    const QVariant retorno = sql::momento(a.Data.startOfDay());
    // These 18 values fill the first 18 columns of both the UPDATE and the INSERT below, in the
    // same order. A column added here must be added at the same place in both statements, or every
    // later value moves to the wrong column.
    const QVariantList comuns{cdcli,
                              textoOuNulo(a.Sistema),
                              textoOuNulo(a.obs.toUpper()),
                              textoOuNulo(autor.usuario),
                              retorno,
                              QStringLiteral("N"),
                              textoOuNulo(a.NomeCli.left(30).toUpper()),
                              autor.empresa,
                              autor.matriz,
                              textoOuNulo(operador),
                              sql::data(m_clock.today()),
                              a.motivocham,
                              textoOuNulo(a.horario),
                              textoOuNulo(a.NomeCli.toUpper()),
                              a.cdven,
                              // The number after the area code, as the customer
                              // keeps it: an 8-digit one has no area digit in it.
                              textoOuNulo(a.fone.mid(2, 9)),
                              a.equipamento,
                              textoOuNulo(a.fone.left(2))};
    // ST is set back to null, which COALESCE reads as 'A', so saving the same slot once more finds
    // this row again. The number of rows changed decides the next step: 0 means that the slot is
    // free or was cancelled, and a row is inserted.
    const int atualizados = m_session.command(
        QStringLiteral("UPDATE T_LIGCLI SET CDCLI = ?, SISTEMA = ?, ASSUNTO = ?, USUARIO = ?, RETORNO = ?, TIPORET = ?, "
                       "CONTATO = ?, CDEMP = ?, EMPCLI = ?, OPERADOR = ?, DTST = ?, MOTIVO = ?, HRAGEND = ?, NOMECLI = ?, "
                       "CDVEN = ?, FONECLI = ?, CDEQUIP = ?, DDDCLI = ?, ST = NULL "
                       "WHERE RETORNO = ? AND OPERADOR = ? AND HRAGEND = ? AND COALESCE(ST, 'A') <> 'C'"),
        comuns + QVariantList{retorno, operador, a.horario});
    // A cancelled appointment stays as it was cancelled: the slot it freed is
    // booked on a row of its own. The key of the row written: the one this
    // insert returns, or the slot's row just updated.
    const int agendamento =
        atualizados == 0
            ? m_session
                  .scalar(QStringLiteral("INSERT INTO T_LIGCLI (CDCLI, SISTEMA, ASSUNTO, USUARIO, RETORNO, TIPORET, "
                                         "CONTATO, CDEMP, EMPCLI, OPERADOR, DTST, MOTIVO, HRAGEND, NOMECLI, CDVEN, FONECLI, "
                                         "CDEQUIP, DDDCLI, ST, DATA, HOSTNAME, IP, CDUSU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                         "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?, ?, ?, ?) RETURNING AUTOCOD"),
                          comuns + QVariantList{sql::data(m_clock.today()), textoOuNulo(autor.computador),
                                                textoOuNulo(autor.ip), textoOuNulo(autor.usuario)})
                  .toInt()
            : m_session
                  .scalar(QStringLiteral("SELECT MAX(AUTOCOD) FROM T_LIGCLI WHERE RETORNO = ? AND OPERADOR = ? AND "
                                         "HRAGEND = ? AND COALESCE(ST, 'A') <> 'C'"),
                          {retorno, operador, a.horario})
                  .toInt();
    tx.commit();
    return {agendamento, cdcli};
}

// Lists the tab's lines in the order of their keys, leaving out those with ST 'C'; a null ST
// counts as active. The seller is joined with LEFT JOIN so that a line without one still appears,
// with an empty name. C.AUTOCOD is the key of the line, the value AtualizaStatusdaImpressaoDoItem
// expects as `item`.
QList<ItemLancadoNaComanda> TDMComanda::ItensDaComanda(qint64 comanda, int cdemp)
{
    QList<ItemLancadoNaComanda> itens;
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT C.CDITEM, I.DEITEM, C.QTDITEM, C.PRECO, V.DEVEN, C.AUTOCOD, C.OBSITEM "
                       "FROM T_COMANDAIT C "
                       "JOIN T_ITENS I ON I.CDITEM = C.CDITEM LEFT JOIN T_VENDE V ON V.CDVEN = C.CDVEN "
                       "WHERE C.CODCOMAN = ? AND C.CDEMP = ? AND COALESCE(C.ST, 'A') <> 'C' ORDER BY C.AUTOCOD"),
        {comanda, cdemp});
    while (q.next())
        itens << ItemLancadoNaComanda{q.value(0).toLongLong(), q.value(1).toString().trimmed(),
                                      Currency::fromVariant(q.value(2)), Currency::fromVariant(q.value(3)),
                                      q.value(4).toString().trimmed(), q.value(5).toLongLong(), TextoDaCelula(q.value(6))};
    return itens;
}

} // namespace vx::sales
