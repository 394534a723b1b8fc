/*
 * Keeps the cheques received from customers in T_CHEQUES through their life: entry, replacement,
 * return, cancellation, correction, listing and a collection letter in HTML. STATUS drives it:
 * rows are inserted as "A", and later steps set "S" for replaced, "D" for returned or "C" for
 * cancelled, while "Q" marks a settled one. Each change of status repeats the expected old status
 * in the UPDATE and counts the rows touched, so a cheque changed elsewhere raises an error before
 * the commit. Entry and return also write cash-book rows. EntradaDeCheques works only in memory,
 * weighing the cheques typed against the amount to receive.
 */
#include "finance/receivables/Cheques.h"

#include "core/db/Counters.h"
#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "finance/receivables/CondicoesSql.h"
#include "finance/receivables/HoraDoServidor.h"
#include "finance/receivables/LivroCaixa.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

namespace {

// Handed to sql::fit together with a column name, so the names used with texto must be columns of
// this table.
const QString Tabela = u"T_CHEQUES"_s;

// Blank text, or text made only of spaces, is bound as an empty variant rather than as an empty
// string; other text is trimmed and passed through sql::fit for its column.
QVariant texto(const QString &coluna, const QString &valor)
{
    const QString t = valor.trimmed();
    return t.isEmpty() ? sql::bind({}) : sql::fit(Tabela, coluna, t);
}

// Binds a date as the first moment of its day, for stored dates and for the period limits of a
// query.
QVariant dia(const QDate &d)
{
    return sql::bind(d.startOfDay());
}

// The order is a contract with lerCheque, which reads by position from 0 to 27. A new column goes
// at the end, and the queries that append columns of their own, as ConsultarCheques does from 28,
// must then move their indexes. The prefix C requires that alias for T_CHEQUES.
const char *ColunasLidas = "C.AUTOCOD, C.CDEMP, C.CDCLI, C.EMPCLI, C.NOMECLI, C.CGCCPF, C.DDD, C.FONE, C.BANCO, "
                           "C.AGENCIA, C.CONTA, C.NRCHEQUE, C.EMISSAO, C.VENCTO, C.VALOR, C.VLCOMPRA, C.PGCONTA, "
                           "C.NRVEN, C.TIPO, C.STATUS, C.OBS, C.CODUSU, C.PORT, C.CHSUBST, C.CODMOV, C.CODRED, "
                           "C.EMPVEN, C.DTBAIXA";

// Builds a cheque from the current row of a query that starts with ColunasLidas. Texts are
// trimmed, so the status can be compared with a single letter.
ChequeRecebido lerCheque(const QSqlQuery &q)
{
    ChequeRecebido c;
    c.autocod = q.value(0).toInt();
    c.cdemp = q.value(1).toInt();
    c.cdcli = q.value(2).toInt();
    c.empcli = q.value(3).toInt();
    c.nomecli = q.value(4).toString().trimmed();
    c.cgccpf = q.value(5).toString().trimmed();
    c.ddd = q.value(6).toString().trimmed();
    c.fone = q.value(7).toString().trimmed();
    c.banco = q.value(8).toString().trimmed();
    c.agencia = q.value(9).toString().trimmed();
    c.conta = q.value(10).toString().trimmed();
    c.nrcheque = q.value(11).toString().trimmed();
    // Issue and due dates drop the time of day, while DTBAIXA below keeps it.
    c.emissao = sql::dateTime(q.value(12)).date();
    c.vencto = sql::dateTime(q.value(13)).date();
    c.valor = sql::money(q.value(14));
    c.vlcompra = sql::money(q.value(15));
    c.pgconta = sql::money(q.value(16));
    c.nrven = q.value(17).toString().trimmed();
    c.tipo = q.value(18).toString().trimmed();
    c.status = q.value(19).toString().trimmed();
    c.obs = q.value(20).toString().trimmed();
    c.codusu = q.value(21).toString().trimmed();
    c.port = q.value(22).toInt();
    c.chsubst = q.value(23).toInt();
    c.codmov = q.value(24).toInt();
    c.codred = q.value(25).toInt();
    c.empven = q.value(26).toInt();
    c.dtbaixa = sql::dateTime(q.value(27));
    return c;
}

// Inserts one cheque and returns the AUTOCOD generated for it. The caller fills company, user,
// carrier and movement beforehand. STATUS is written as "A" whatever the struct holds, and a
// chsubst of 0 is stored as no link.
int inserirCheque(Session &s, const ChequeRecebido &c)
{
    const sql::Columns colunas{
        {u"VLCOMPRA"_s, c.vlcompra.toVariant()},
        {u"OBS"_s, texto(u"OBS"_s, c.obs)},
        {u"CDEMP"_s, c.cdemp},
        {u"CDCLI"_s, c.cdcli},
        {u"NOMECLI"_s, texto(u"NOMECLI"_s, c.nomecli)},
        {u"NRVEN"_s, texto(u"NRVEN"_s, c.nrven)},
        {u"EMISSAO"_s, dia(c.emissao)},
        {u"BANCO"_s, texto(u"BANCO"_s, c.banco)},
        {u"AGENCIA"_s, texto(u"AGENCIA"_s, c.agencia)},
        {u"CONTA"_s, texto(u"CONTA"_s, c.conta)},
        {u"NRCHEQUE"_s, texto(u"NRCHEQUE"_s, c.nrcheque)},
        {u"VALOR"_s, c.valor.toVariant()},
        {u"VENCTO"_s, dia(c.vencto)},
        {u"DDD"_s, texto(u"DDD"_s, c.ddd)},
        {u"FONE"_s, texto(u"FONE"_s, c.fone)},
        {u"PORT"_s, c.port},
        {u"CODUSU"_s, texto(u"CODUSU"_s, c.codusu)},
        {u"STATUS"_s, u"A"_s},
        {u"CGCCPF"_s, texto(u"CGCCPF"_s, c.cgccpf)},
        {u"TIPO"_s, texto(u"TIPO"_s, c.tipo)},
        {u"CODMOV"_s, c.codmov},
        {u"CDTPG"_s, 0},
        {u"CDFPG"_s, 0},
        {u"CODRED"_s, c.codred},
        {u"EMPCLI"_s, c.empcli},
        {u"EMPVEN"_s, c.empven},
        {u"PGCONTA"_s, c.pgconta.toVariant()},
        {u"CHSUBST"_s, c.chsubst > 0 ? QVariant(c.chsubst) : sql::bind({})},
        {u"DTSTATUS"_s, AgoraNoServidorLigado(s)},
    };
    return sql::insert(s, Tabela, colunas, u"AUTOCOD"_s).toInt();
}

// Cuts the name to 30 characters, not counting the prefix: "CHEQUE " plus a long name gives 37
// characters.
QString historico(const QString &prefixo, const QString &nome)
{
    return prefixo + nome.trimmed().left(30);
}

// Checks the whole list before anything is written and puts the position in front of the message,
// so a fault in the first cheque reads "Cheque 1 da lista: ...". The field is passed on unchanged,
// so the screen can still tell which one to correct.
void exigirChequesValidos(const QList<ChequeRecebido> &cheques)
{
    for (int i = 0; i < cheques.size(); ++i) {
        try {
            EntradaDeCheques::ValidarCheque(cheques[i]);
        } catch (const ErroNoCheque &e) {
            throw ErroNoCheque(e.campo(), u"Cheque %1 da lista: %2"_s.arg(i + 1).arg(e.message()));
        }
    }
}

} // namespace

// Takes the first configuration row by AUTOCOD, joined to the payment type used for cheques. The
// join is an inner one, so a CODCHE with no matching T_TPGTO row ends in the same error as a
// missing configuration. FORTAXA becomes the portfolio, later written as the cheques' PORT and the
// cash book's codpor.
ConfiguracaoDosCheques LerConfiguracaoDosCheques(Session &session)
{
    QSqlQuery q = session.exec(u"SELECT C.CODCHE, C.CODDIN, T.FORTAXA, T.CODRED FROM T_CONFIG C JOIN T_TPGTO T ON "
                               "T.CDTPG = C.CODCHE ORDER BY C.AUTOCOD"_s);
    if (!q.next())
        throw Error(u"É preciso definir alguns parametros em configurações gerais..."_s);
    ConfiguracaoDosCheques c;
    c.codche = q.value(0).toInt();
    c.coddin = q.value(1).toInt();
    c.portfolio = q.value(2).toInt();
    c.codredDoCheque = q.value(3).toInt();
    return c;
}

// In Livre mode there is no amount to reach, so the one passed is ignored and both figures start
// at zero. m_saldo is initialised from m_aReceber, so the class must declare m_aReceber first.
EntradaDeCheques::EntradaDeCheques(Modo modo, Currency aReceber)
    : m_modo(modo), m_aReceber(modo == Modo::Livre ? Currency() : aReceber), m_saldo(m_aReceber)
{
}

// A remainder below fifty cents counts as covered. A remainder of exactly 0.50 does not, since the
// comparisons are strict.
Currency EntradaDeCheques::Tolerancia()
{
    return *Currency::parseInvariant(u"0.50");
}

// Throws at the first field that fails, naming it so that the caller can point to it; the order of
// the checks is thus the order in which the user is asked. Text made of spaces counts as blank,
// and zero or negative amounts are refused.
void EntradaDeCheques::ValidarCheque(const ChequeRecebido &c)
{
    using C = ErroNoCheque::Campo;
    if (c.banco.trimmed().isEmpty())
        throw ErroNoCheque(C::Banco, u"Você precisa informar o banco informado no cheque"_s);
    if (c.agencia.trimmed().isEmpty())
        throw ErroNoCheque(C::Agencia, u"Você precisa informar a agencia informada no cheque"_s);
    if (c.conta.trimmed().isEmpty())
        throw ErroNoCheque(C::Conta, u"Você precisa informar a conta informada no cheque"_s);
    if (c.nrcheque.trimmed().isEmpty())
        throw ErroNoCheque(C::Numero, u"Você precisa informar o número informado no cheque"_s);
    if (c.nomecli.trimmed().isEmpty())
        throw ErroNoCheque(C::Nome, u"Você precisa informar o nome informado no cheque"_s);
    if (!c.vencto.isValid())
        throw ErroNoCheque(C::Vencimento, u"Você precisa informar o vencimento informado no cheque"_s);
    if (c.valor.isZero() || c.valor.isNegative())
        throw ErroNoCheque(C::Valor, u"Você precisa informar o valor informado no cheque"_s);
    if (c.codred <= 0)
        throw ErroNoCheque(C::ContaCredito, u"Informar a conta do Plano de Contas para Recebimentos por Cheques!"_s);
}

// Validates first, so a refused cheque changes neither the list nor the remainder. With 100.00 to
// receive, a cheque of 99.70 leaves 0.30, which is under the tolerance and becomes zero; an excess
// becomes zero too.
void EntradaDeCheques::Adicionar(const ChequeRecebido &cheque)
{
    ValidarCheque(cheque);
    m_cheques << cheque;
    m_saldo -= cheque.valor;
    if (m_saldo < Tolerancia())
        m_saldo = {};
}

void EntradaDeCheques::Remover(int indice)
{
    // An index outside the list, such as -1 for no selection, is ignored.
    if (indice < 0 || indice >= m_cheques.size())
        return;
    // Recomputed from the start because m_saldo may have been raised to zero. With 100.00 to
    // receive and cheques of 80.00 and 50.00 it stands at zero; removing the second must give
    // 20.00, where adding 50.00 back would give 50.00.
    m_cheques.removeAt(indice);
    // The remainder is what the cheques left still leave uncovered.
    m_saldo = m_aReceber - soma();
    if (m_saldo < Tolerancia())
        m_saldo = {};
}

Currency EntradaDeCheques::soma() const
{
    Currency s;
    for (const ChequeRecebido &c : m_cheques)
        s += c.valor;
    return s;
}

// Compares the true difference, not the adjusted m_saldo. The list must hold at least one cheque,
// otherwise Livre mode, or an amount under 0.50, would count as covered with nothing received; in
// Livre mode one cheque is enough.
bool EntradaDeCheques::cobre() const
{
    return !m_cheques.isEmpty() && m_aReceber - soma() < Tolerancia();
}

// Each company has a counter of its own, named after its code, and the query for the highest
// number stored goes along with it. One number groups the cheques entered together.
int ProximoMovimentoDeCheques(Session &session, int cdemp)
{
    return int(Counters::next(session, u"T_CHEQUES.CODMOV.%1"_s.arg(cdemp),
                              u"SELECT MAX(CODMOV) FROM T_CHEQUES WHERE CDEMP = %1"_s.arg(cdemp)));
}

// Stores a batch and returns its movement number. The list is changed in place: each cheque
// receives its key, company, user, carrier and movement, which the caller can use afterwards.
int GravarCheques(Session &session, QList<ChequeRecebido> &cheques, const ConfiguracaoDosCheques &config,
                  const AutorDoMovimento &autor, bool lancarNoCaixa)
{
    // Opens no transaction itself, so that the cheques can be part of a larger settlement. The
    // caller must have one open and commit it.
    RequireTransaction(session, "GravarCheques");
    if (cheques.isEmpty())
        throw Error(u"Nenhum cheque foi informado; nada foi gravado."_s);
    // Runs before the number is drawn and before the first insert, so a bad cheque late in the
    // list stops the batch early.
    exigirChequesValidos(cheques);
    const int codmov = ProximoMovimentoDeCheques(session, autor.cdemp);
    for (ChequeRecebido &c : cheques) {
        c.cdemp = autor.cdemp;
        c.codusu = autor.usuario;
        c.port = config.portfolio;
        c.codmov = codmov;
        c.status = u"A"_s;
        c.autocod = inserirCheque(session, c);
        // Without this flag the cheques are stored and numbered as usual, but no credit goes to
        // the cash book.
        if (!lancarNoCaixa)
            continue;
        LancamentoNoCaixa l;
        l.cdemp = autor.cdemp;
        l.codusu = autor.usuario;
        // The credit carries the cheque's issue date, or the date of booking when the cheque has
        // none.
        l.datalan = c.emissao.isValid() ? c.emissao : autor.agora.date();
        l.numdoc = c.nrcheque.trimmed();
        l.codred = c.codred;
        l.cdtpg = config.codche;
        l.histo = historico(u"CHEQUE "_s, c.nomecli);
        l.valor = c.valor;
        // "C" marks a credit and "D" a debit, as the two rows of DevolverCheques show.
        l.status = u"C"_s;
        l.codpor = config.portfolio;
        GravarNoLivroCaixa(session, l);
    }
    return codmov;
}

// Offers the customer's open and returned cheques, latest due date first. The statuses are the
// same ones SubstituirCheques accepts when it updates, so the two lists must change together.
QList<ChequeRecebido> ChequesSubstituiveis(Session &session, int cdcli)
{
    QList<ChequeRecebido> out;
    QSqlQuery q = session.exec(u"SELECT %1 FROM T_CHEQUES C WHERE C.CDCLI = ? AND C.STATUS IN ('A', 'D') "
                               "ORDER BY C.VENCTO DESC, C.AUTOCOD DESC"_s.arg(QLatin1StringView(ColunasLidas)),
                               {cdcli});
    while (q.next())
        out << lerCheque(q);
    return out;
}

// Replaces one cheque by one or more, or several by a single one, and returns the new keys. The
// link always sits on the side with many rows: when 10 is replaced by 21 and 22, both new rows
// hold CHSUBST 10; when 10 and 11 are replaced by 21, both old rows hold 21. The new list is taken
// by value because its fields are filled in here. No cash-book row is written.
QList<int> SubstituirCheques(Session &session, const QList<int> &substituidos, QList<ChequeRecebido> novos,
                             const ConfiguracaoDosCheques &config, const AutorDoMovimento &autor)
{
    if (substituidos.isEmpty())
        throw Error(u"Não há cheques selecionados!"_s);
    if (novos.isEmpty())
        throw Error(u"Informe os cheques novos que substituem os selecionados."_s);
    // CHSUBST holds a single key, so many old cheques against many new ones could not be recorded.
    if (substituidos.size() > 1 && novos.size() != 1)
        throw Error(u"Vários cheques só podem ser substituídos por um único cheque novo."_s);
    exigirChequesValidos(novos);
    Transaction tx(session);
    const int codmov = ProximoMovimentoDeCheques(session, autor.cdemp);
    QList<int> chaves;
    for (ChequeRecebido &c : novos) {
        c.cdemp = autor.cdemp;
        c.codusu = autor.usuario;
        c.port = config.portfolio;
        c.codmov = codmov;
        if (c.obs.trimmed().isEmpty())
            c.obs = u"CH INC POR SUBST DE OUTROS"_s;
        // With several old cheques this stays 0, stored as no link, and the old rows point to the
        // new one instead.
        c.chsubst = substituidos.size() == 1 ? substituidos.first() : 0;
        chaves << inserirCheque(session, c);
    }
    // Read once, so all the cheques replaced together carry the same moment.
    const QVariant agora = AgoraNoServidorLigado(session);
    for (int autocod : substituidos) {
        // A single replaced cheque is also marked as fully paid, PGCONTA taking the row's own
        // VALOR. In the other case CHSUBST receives the new key and PGCONTA is left as it was.
        const int n = substituidos.size() == 1
                          ? session.command(u"UPDATE T_CHEQUES SET STATUS = 'S', PGCONTA = VALOR, DTSTATUS = ? WHERE "
                                            "AUTOCOD = ? AND STATUS IN ('A', 'D')"_s,
                                            {agora, autocod})
                          : session.command(u"UPDATE T_CHEQUES SET STATUS = 'S', CHSUBST = ?, DTSTATUS = ? WHERE "
                                            "AUTOCOD = ? AND STATUS IN ('A', 'D')"_s,
                                            {chaves.first(), agora, autocod});
        // Zero rows means the status changed meanwhile, or the same key came twice, since the
        // first pass already set it to "S". The throw comes before the commit, so the new cheques
        // are not kept either.
        if (n != 1)
            throw Error(u"Um dos cheques selecionados não está mais aberto nem devolvido; nada foi gravado."_s);
    }
    tx.commit();
    return chaves;
}

// Lists the settled cheques that may be marked as returned; blank filters add no condition. Text
// and values grow side by side because the placeholders are matched by position.
QList<ChequeRecebido> ChequesParaDevolucao(Session &session, const FiltroDaDevolucao &f)
{
    QString sqlText = u"SELECT %1 FROM T_CHEQUES C WHERE C.STATUS = 'Q'"_s.arg(QLatin1StringView(ColunasLidas));
    QVariantList v;
    if (f.ini) {
        sqlText += u" AND C.VENCTO >= ?"_s;
        v << dia(*f.ini);
    }
    // Compares with the start of the following day, so a final date of 31 March becomes "before 1
    // April" and includes any time on the 31st.
    if (f.fin) {
        sqlText += u" AND C.VENCTO < ?"_s;
        v << dia(f.fin->addDays(1));
    }
    if (f.cdcli) {
        sqlText += u" AND C.CDCLI = ?"_s;
        v << *f.cdcli;
    }
    // The ESCAPE clause names the backslash as the escape character, so that a percent sign or
    // underscore typed by the user can be searched for as itself. It must agree with the escaping
    // done by LikeContendo.
    if (!f.nome.trimmed().isEmpty()) {
        sqlText += u" AND C.NOMECLI LIKE ? ESCAPE '\\'"_s;
        v << LikeContendo(f.nome);
    }
    if (!f.cheque.trimmed().isEmpty()) {
        sqlText += u" AND C.NRCHEQUE LIKE ? ESCAPE '\\'"_s;
        v << LikeContendo(f.cheque);
    }
    sqlText += u" ORDER BY C.VENCTO, C.NRCHEQUE"_s;
    QList<ChequeRecebido> out;
    QSqlQuery q = session.exec(sqlText, v);
    while (q.next())
        out << lerCheque(q);
    return out;
}

// Marks settled cheques as returned and writes two cash-book rows for each, a debit and a credit
// of the same value. An empty list does nothing; the account and the date are checked before the
// transaction opens.
void DevolverCheques(Session &session, const QList<int> &cheques, int contaDeDebito, const QDate &data,
                     const ConfiguracaoDosCheques &config, const AutorDoMovimento &autor)
{
    if (cheques.isEmpty())
        return;
    if (contaDeDebito <= 0)
        throw Error(u"Escolha a conta de débito da devolução."_s);
    if (!data.isValid())
        throw Error(u"Informe a data da devolução (dd/mm/aaaa)."_s);
    Transaction tx(session);
    for (int autocod : cheques) {
        // Each cheque is read again inside the transaction, so the amount, name and carrier booked
        // are those in the table and not those of a list shown earlier.
        QSqlQuery q = session.exec(u"SELECT %1 FROM T_CHEQUES C WHERE C.AUTOCOD = ? AND C.STATUS = 'Q'"_s.arg(
                                       QLatin1StringView(ColunasLidas)),
                                   {autocod});
        if (!q.next())
            throw Error(u"Um dos cheques marcados não está mais quitado; nada foi gravado."_s);
        const ChequeRecebido c = lerCheque(q);
        // Releases the result before other statements run on the same session.
        q.finish();
        // The debit goes to the account chosen by the user, with the CODDIN payment type and the
        // carrier the cheque was stored with.
        LancamentoNoCaixa debito;
        debito.cdemp = autor.cdemp;
        debito.codusu = autor.usuario;
        debito.datalan = data;
        debito.numdoc = c.nrcheque;
        debito.valor = c.valor;
        debito.status = u"D"_s;
        debito.codpor = c.port;
        debito.codred = contaDeDebito;
        debito.cdtpg = config.coddin;
        debito.histo = historico(u"CH DEV "_s, c.nomecli.left(35));
        GravarNoLivroCaixa(session, debito);
        // Starts as a copy, so date, document and value match the debit; only the side, carrier,
        // account, payment type and history differ. A cheque of 500.00 gives 500.00 debited to the
        // chosen account and 500.00 credited to the cheques' account.
        LancamentoNoCaixa credito = debito;
        credito.status = u"C"_s;
        credito.codpor = config.portfolio;
        credito.codred = config.codredDoCheque;
        credito.cdtpg = config.codche;
        credito.histo = historico(u"CHEQUE "_s, c.nomecli.left(35));
        GravarNoLivroCaixa(session, credito);
        // PGCONTA goes back to zero, so the full value is open again, and DTBAIXA now holds the
        // date of the return. Status "Q" is tested once more because the row may have changed
        // since it was read, or been handled already if its key is listed twice.
        const int n = session.command(u"UPDATE T_CHEQUES SET STATUS = 'D', DTBAIXA = ?, PGCONTA = 0, DTSTATUS = ? "
                                      "WHERE AUTOCOD = ? AND CDEMP = ? AND STATUS = 'Q'"_s,
                                      {dia(data), AgoraNoServidorLigado(session), c.autocod, c.cdemp});
        if (n != 1)
            throw Error(u"Um dos cheques marcados não está mais quitado; nada foi gravado."_s);
    }
    tx.commit();
}

// Lists cheques by the filters, with days late, interest and totals worked out here rather than in
// SQL. Without a rate a line's total is just its face value; with one, even zero, interest is
// added and the amount already paid is taken off.
ListaDeCheques ConsultarCheques(Session &session, const FiltroDosCheques &f, std::optional<Currency> taxa,
                                const QDate &hoje)
{
    // The customer's name and the carrier's name follow the shared columns and are read as 28 and
    // 29. The LEFT JOIN keeps cheques whose customer is not registered, and "1 = 1" lets each
    // filter begin with AND.
    QString sqlText = u"SELECT %1, L.DECLI, %2 FROM T_CHEQUES C "
                      "LEFT JOIN T_CLI L ON L.CDCLI = C.CDCLI AND L.CDEMP = C.EMPCLI WHERE 1 = 1"_s.arg(
                          QLatin1StringView(ColunasLidas), NomeDoPortador(u"B"_s, u"C.PORT"_s));
    QVariantList v;
    if (f.cdemp > 0) {
        sqlText += u" AND C.CDEMP = ?"_s;
        v << f.cdemp;
    }
    if (f.port) {
        sqlText += u" AND C.PORT = ?"_s;
        v << *f.port;
    }
    if (f.cdcli) {
        sqlText += u" AND C.CDCLI = ?"_s;
        v << *f.cdcli;
    }
    if (!f.nomecli.trimmed().isEmpty()) {
        sqlText += u" AND C.NOMECLI LIKE ? ESCAPE '\\'"_s;
        v << LikeComecandoCom(f.nomecli);
    }
    if (!f.pedido.trimmed().isEmpty()) {
        sqlText += u" AND C.NRVEN LIKE ? ESCAPE '\\'"_s;
        v << LikeComecandoCom(f.pedido);
    }
    // One period serves three dates; the due date is used unless issue or settlement is chosen.
    const QString coluna = f.data == FiltroDosCheques::Data::Emissao ? u"C.EMISSAO"_s
                           : f.data == FiltroDosCheques::Data::Baixa ? u"C.DTBAIXA"_s
                                                                      : u"C.VENCTO"_s;
    // The end date counts whole, to its last second.
    CondicoesSql periodo;
    periodo.diasInteiros(coluna, f.ini, f.fin);
    // The conditions and their values are appended together, since each placeholder takes the
    // value at its position.
    sqlText += periodo.texto;
    v += periodo.valores;
    if (!f.nrcheque.trimmed().isEmpty()) {
        sqlText += u" AND C.NRCHEQUE = ?"_s;
        v << f.nrcheque.trimmed();
    }
    if (!f.status.trimmed().isEmpty()) {
        sqlText += u" AND C.STATUS = ?"_s;
        v << f.status.trimmed().left(1).toUpper();
    }
    // In SQL a NULL status compared with "C" is neither true nor false and would drop the row,
    // hence the COALESCE.
    if (f.semCancelados)
        sqlText += u" AND COALESCE(C.STATUS, '') <> 'C'"_s;
    // AUTOCOD ends each ordering, so cheques with equal dates or names keep a stable order.
    sqlText += f.ordem == FiltroDosCheques::Ordem::Emissao  ? u" ORDER BY C.EMISSAO, C.AUTOCOD"_s
               : f.ordem == FiltroDosCheques::Ordem::Cliente ? u" ORDER BY L.DECLI, C.VENCTO, C.AUTOCOD"_s
                                                              : u" ORDER BY C.VENCTO, C.AUTOCOD"_s;
    ListaDeCheques lista;
    QSqlQuery q = session.exec(sqlText, v);
    while (q.next()) {
        LinhaDoCheque l;
        l.cheque = lerCheque(q);
        l.cheque.decli = q.value(28).toString().trimmed();
        l.cheque.portador = q.value(29).toString().trimmed();
        l.nome = l.cheque.nomecli.isEmpty() ? l.cheque.decli : l.cheque.nomecli;
        // A settled cheque stops ageing on its settlement date; any other status, or a settled one
        // without that date, counts up to hoje.
        const QDate ate = l.cheque.status == u"Q"_s && l.cheque.dtbaixa.isValid() ? l.cheque.dtbaixa.date() : hoje;
        // A cheque not yet due would give negative days, for example -5, and is held at zero, as
        // is one with no due date.
        l.dias = l.cheque.vencto.isValid() ? std::max<qint64>(l.cheque.vencto.daysTo(ate), 0) : 0;
        if (taxa) {
            // The rate is a percentage applied to each day late, as simple interest: 1000.00 at
            // 0.1 for 30 days gives 30.00. Rounding to cents happens once, after multiplying by
            // the days.
            if (*taxa > Currency())
                l.juros = (l.cheque.valor * *taxa / 100 * l.dias).roundedHalfAwayFromZero(2);
            l.total = l.cheque.valor + l.juros - l.cheque.pgconta;
        } else {
            l.total = l.cheque.valor;
        }
        // Replaced cheques are still listed but stay out of the count and sums, because the
        // cheques that took their place are counted.
        if (l.cheque.status != u"S"_s) {
            ++lista.quantidade;
            lista.principal += l.cheque.valor;
            lista.pago += l.cheque.pgconta;
        }
        lista.linhas << l;
    }
    // The list's total is face value less payments, without interest; only the total of each line
    // includes it.
    lista.total = lista.principal - lista.pago;
    return lista;
}

// Cancels an open or returned cheque and records the reason. The status is read first so that each
// refusal has its own message, and the UPDATE then tests it again.
void CancelarCheque(Session &session, int autocod, const QString &motivo, const AutorDoMovimento &autor)
{
    if (motivo.trimmed().isEmpty())
        throw Error(u"\nPara seu maior controle, informe o motivo do cancelamento!"_s);
    Transaction tx(session);
    // An invalid result means there is no such cheque. A NULL status becomes an empty text, which
    // may be cancelled just like "A" and "D".
    const QVariant status = session.scalar(u"SELECT COALESCE(STATUS, '') FROM T_CHEQUES WHERE AUTOCOD = ?"_s, {autocod});
    if (!status.isValid())
        throw Error(u"O cheque não foi encontrado; nada foi alterado."_s);
    const QString st = status.toString().trimmed();
    if (st == u"Q"_s)
        throw Error(u"Este cheque ja foi quitado, por isso não pode ser cancelado!"_s);
    if (st == u"S"_s || st == u"C"_s)
        throw Error(u"Este cheque já foi substituído ou cancelado; nada foi alterado."_s);
    const QVariant agora = AgoraNoServidorLigado(session);
    // The reason, cut to 60 characters after its prefix, replaces the earlier OBS; the user who
    // cancels replaces CODUSU, and DTBAIXA takes the moment of cancellation.
    const int n = session.command(u"UPDATE T_CHEQUES SET STATUS = 'C', OBS = ?, DTBAIXA = ?, DTSTATUS = ?, CODUSU = ? "
                                  "WHERE AUTOCOD = ? AND COALESCE(STATUS, '') IN ('', 'A', 'D')"_s,
                                  {sql::fit(Tabela, u"OBS"_s, u"Motivo Canc: "_s + motivo.trimmed().left(60)),
                                   agora, agora, texto(u"CODUSU"_s, autor.usuario),
                                   autocod});
    if (n != 1)
        throw Error(u"O cheque mudou de situação enquanto era cancelado; nada foi alterado."_s);
    tx.commit();
}

// Rewrites the data typed for a cheque, storing the name in capitals. Status, company, carrier,
// movement and account are not touched, and no cash-book row is written or changed.
void AlterarCheque(Session &session, const ChequeRecebido &c)
{
    Transaction tx(session);
    // The values are matched to the placeholders by position, with DTSTATUS and the AUTOCOD of the
    // WHERE last, so a column added to the text needs its value at the same place in the list.
    const int n = session.command(
        u"UPDATE T_CHEQUES SET NRVEN = ?, CDCLI = ?, NOMECLI = ?, VLCOMPRA = ?, EMISSAO = ?, BANCO = ?, AGENCIA = ?, "
        "CONTA = ?, NRCHEQUE = ?, VALOR = ?, VENCTO = ?, DDD = ?, FONE = ?, PGCONTA = ?, CGCCPF = ?, OBS = ?, "
        "DTSTATUS = ? WHERE AUTOCOD = ?"_s,
        {texto(u"NRVEN"_s, c.nrven), c.cdcli, texto(u"NOMECLI"_s, c.nomecli.toUpper()), c.vlcompra.toVariant(),
         dia(c.emissao), texto(u"BANCO"_s, c.banco), texto(u"AGENCIA"_s, c.agencia), texto(u"CONTA"_s, c.conta),
         texto(u"NRCHEQUE"_s, c.nrcheque), c.valor.toVariant(), dia(c.vencto), texto(u"DDD"_s, c.ddd),
         texto(u"FONE"_s, c.fone), c.pgconta.toVariant(), texto(u"CGCCPF"_s, c.cgccpf), texto(u"OBS"_s, c.obs),
         AgoraNoServidorLigado(session), c.autocod});
    if (n != 1)
        throw Error(u"O cheque não foi encontrado; nada foi alterado."_s);
    tx.commit();
}

// Returns the letter as one HTML page with a row per cheque of the list received, whatever its
// status, so the filter used to make the list decides what the recipient reads.
QString CartaDeCobranca(const ListaDeCheques &lista, const DadosDaCarta &d)
{
    // Names, numbers and notes are free text, so they are escaped before entering the page; a name
    // with "<" or "&" would otherwise be read as markup.
    auto e = [](const QString &t) { return t.toHtmlEscaped(); };
    QString h;
    h += u"<html><head><meta charset=\"utf-8\"></head><body>\n"_s;
    h += u"<table><tr><td>Att.:</td><td>%1</td></tr></table>\n"_s.arg(e(d.att));
    h += u"<p>Neste,</p>\n<p>Relação de Cheques</p>\n<br>\n<br>\n"_s;
    h += u"<table border=\"1\" width=\"100%\">\n<tr>"_s;
    // These headings contain line-break tags on purpose and so skip the escaping. They are UTF-8
    // bytes because of the accents, hence fromUtf8 below.
    const struct
    {
        const char *titulo;
        int largura;
    } colunas[] = {{"BANCO", 7}, {"AG", 10}, {"CONTA", 12}, {"Nº<br>\nCHEQUE", 12}, {"EMISSÃO", 12},
                   {"VALOR", 12}, {"VENCTO", 12}, {"Nº<br>\nPEDIDO", 11}};
    for (const auto &c : colunas)
        h += u"<td bgcolor=\"#C0C0C0\" width=\"%1%\">%2</td>"_s.arg(c.largura).arg(QString::fromUtf8(c.titulo));
    h += u"</tr>\n"_s;
    Currency soma, total;
    for (const LinhaDoCheque &l : lista.linhas) {
        const ChequeRecebido &c = l.cheque;
        const bool devolvido = c.status == u"D"_s;
        // Escapes the text and wraps it in a cell, in red throughout the row when the cheque was
        // returned; the legend below the table explains the colour.
        auto celula = [&](const QString &t) {
            return devolvido ? u"<td><font color=\"#FF0000\">%1</font></td>"_s.arg(e(t)) : u"<td>%1</td>"_s.arg(e(t));
        };
        h += u"<tr>"_s + celula(c.banco) + celula(c.agencia) + celula(c.conta) + celula(c.nrcheque)
             + celula(c.emissao.toString(u"dd/MM/yy"_s)) + celula(c.valor.toString(2))
             + celula(c.vencto.toString(u"dd/MM/yy"_s)) + celula(c.nrven) + u"</tr>\n"_s;
        // The subtotal adds face values, while the updated total adds the line totals, which hold
        // interest when the list was made with a rate. The list's own total is not used because it
        // leaves interest out.
        soma += c.valor;
        total += l.total;
    }
    h += u"<tr><td>-</td><td>-</td><td>-</td><td>-</td><td>SUBTOTAL</td><td>%1</td><td>-</td><td>-</td></tr>\n"
         "</table>\n"_s.arg(soma.toString(2));
    // The rate is printed as the text received; no calculation is done with it here.
    h += u"<p>Juros ao mês de:  %1</p>\n"_s.arg(e(d.juros));
    h += u"<p>Total atualizado: %1</p>\n"_s.arg(total.toString(2));
    h += u"<p>Situação de cores: <font color=\"#FF0000\">vermelho</font> indicado para cheques devolvidos</p>\n"_s;
    h += u"<p>Caso estes títulos estejam quitados, desconsiderar este\n"
         "aviso, se possível envia-nos comprovante de pagamento pelo fax (<b>%1</b>) <b>%2</b> ou entrar em contato "
         "pelo fone <b>%3</b>.</p>\n"_s.arg(e(d.ddd), e(d.fax), e(d.fone));
    h += u"<p>Sem mais</p>\n<p><b>%1</b></p>\n<p><b>Departamento Financeiro.</b></p>\n</body></html>\n"_s.arg(
        e(d.empresa));
    return h;
}

} // namespace vx::finance
