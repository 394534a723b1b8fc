/*
 * Reads and maintains one day of the cash book: the day's entries with the balance brought forward
 * and the cash and cheque split of the wallets, plus saving, batch changes, deletion and closing.
 * Reads go through one builder of conditions, which also applies the user's carrier limits.
 * Balances of earlier days come from the sums in T_FLUXOCX_DIA, the day itself from the entries in
 * T_FLUXOCX. Changes to a stored entry follow one path inside a transaction: read it again, demand
 * that its day is open, write, commit.
 */
#include "finance/payables/LivroCaixaDoDia.h"

#include "finance/payables/ConfiguracoesDePagamento.h"
#include "finance/payables/PeriodoDoCaixa.h"

#include "core/db/DailyLog.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

namespace {

// The "C" and "D" sums of a statement that returns status and sum.
void somarPorStatus(QSqlQuery &q, Currency &creditos, Currency &debitos)
{
    // Adds to what the two amounts already hold, so callers pass them at zero. Rows with a status
    // other than C or D count on neither side.
    while (q.next()) {
        const QString st = q.value(0).toString().trimmed();
        const Currency v = Currency::fromVariant(q.value(1));
        if (st == u"C"_s)
            creditos += v;
        else if (st == u"D"_s)
            debitos += v;
    }
}

// The expression of a grid column, from the fixed list: a name from the
// screen never goes into the statement.
QString colunaDeOrdem(const QString &ordem)
{
    // Matched by position with ColunasDeOrdem. The assertion below checks only that both have the
    // same length, so a reordering of one list must be repeated in the other.
    static const char *const expressoes[] = {"F.NRLAN", "F.CDEMP", "F.NUMDOC", "F.HISTO", "F.VALOR", "T.DETPG",
                                             "F.STATUS", "B.DEBAN", "P.DECTA", "F.CODUSU"};
    static_assert(std::size(expressoes) == std::size(ColunasDeOrdem));
    for (std::size_t i = 0; i < std::size(ColunasDeOrdem); ++i)
        if (ordem.compare(QLatin1String(ColunasDeOrdem[i]), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(expressoes[i]);
    // An empty or unknown name falls back to the entry number and raises no error.
    return u"F.NRLAN"_s;
}

} // namespace

LivroCaixaDoDia::LivroCaixaDoDia(Session &session, PortadoresPermitidos portadores, QString usuario)
    : m_session(session), m_portadores(std::move(portadores)), m_usuario(std::move(usuario))
{
}

// Returns text that starts with " AND ", or nothing, to follow a WHERE that already has a
// condition. Values are appended in the order of their marks: the caller puts in those of earlier
// marks before the call and those of later marks after it. The columns carry the alias F, which
// the statement must give to its table.
QString LivroCaixaDoDia::condicoes(const FiltroDoCaixa &f, QVariantList &valores, bool comUsuario) const
{
    QStringList partes;
    if (f.cdemp) {
        partes << u"F.CDEMP = ?"_s;
        valores << *f.cdemp;
    }
    if (comUsuario && !f.codusu.trimmed().isEmpty()) {
        partes << u"F.CODUSU = ?"_s;
        valores << f.codusu.trimmed();
    }
    if (f.codpor) {
        partes << u"F.CODPOR = ?"_s;
        valores << *f.codpor;
    }
    // Appends its own values to the same list, so it has to stay in step with the order of the
    // parts. An empty text means no limit to add.
    const QString direitos = m_portadores.condicao(m_session, u"F.CODPOR"_s, valores);
    if (!direitos.isEmpty())
        partes << direitos;
    return partes.isEmpty() ? QString() : u" AND "_s + partes.join(u" AND "_s);
}

// Builds the view in steps that depend on order: the balance brought forward, the day's entries
// with their sums, whether the day is closed, and last the wallets, which reuse the entries
// already loaded. The ordering affects only the list, not the sums.
VisaoDoCaixa LivroCaixaDoDia::Ler(const FiltroDoCaixa &f, const QString &ordem) const
{
    Session &s = m_session;
    VisaoDoCaixa v;
    {
        QVariantList valores{InicioDoDia(f.dia)};
        const QString onde = condicoes(f, valores);
        // The day sums, not the entries: a few rows a day however long the
        // book has been kept.
        QSqlQuery q = s.exec(
            u"SELECT F.STATUS, SUM(F.VALOR) FROM T_FLUXOCX_DIA F WHERE F.DIA < ?%1 GROUP BY F.STATUS"_s.arg(onde), valores);
        Currency c, d;
        somarPorStatus(q, c, d);
        // Credits less debits of the days strictly before this one: 500.00 in C and 180.00 in D
        // bring forward 320.00.
        v.anterior = c - d;
    }
    {
        // The day includes its first moment and excludes the FimDoDia limit, so an entry is never
        // counted in two days.
        QVariantList valores{InicioDoDia(f.dia), FimDoDia(f.dia)};
        const QString onde = condicoes(f, valores);
        // The three texts are put in by their numbers, not by where they stand, and in a single
        // pass. The entry number closes the ordering so that equal values in the chosen column
        // keep a steady order.
        QSqlQuery q = s.exec(
            u"SELECT F.NRLAN, F.CDEMP, F.CODUSU, F.DATALAN, F.NUMDOC, F.CODRED, P.DECTA, F.CDTPG, T.DETPG, F.HISTO, "
            "F.VALOR, F.STATUS, F.CODPOR, B.DEBAN, F.TRANSFSN, F.FECHAMOV FROM T_FLUXOCX F LEFT JOIN T_PLACON P ON P.CODRED = F.CODRED "
            "LEFT JOIN T_TPGTO T ON T.CDTPG = F.CDTPG "
            "%2 WHERE F.DATALAN >= ? AND F.DATALAN < ?%1 ORDER BY %3, F.NRLAN"_s
                .arg(onde, JuncaoDoPortador(), colunaDeOrdem(ordem)),
            valores);
        while (q.next()) {
            LinhaDoCaixa l;
            // The running index ties these reads to the order of the SELECT: a column added in the
            // middle there needs its read at the same place here, or the later fields shift.
            int i = 0;
            l.nrlan = q.value(i++).toLongLong();
            l.cdemp = q.value(i++).toInt();
            l.codusu = q.value(i++).toString().trimmed();
            l.datalan = sql::dateTime(q.value(i++));
            l.numdoc = q.value(i++).toString().trimmed();
            l.codred = q.value(i++).toInt();
            l.deconta = q.value(i++).toString().trimmed();
            l.cdtpg = q.value(i++).toInt();
            l.tipo = q.value(i++).toString().trimmed();
            l.histo = q.value(i++).toString().trimmed();
            l.valor = Currency::fromVariant(q.value(i++));
            l.status = q.value(i++).toString().trimmed();
            l.codpor = q.value(i++).toInt();
            l.portador = q.value(i++).toString().trimmed();
            l.transfSN = q.value(i++).toString().trimmed();
            l.fechamov = q.value(i++).toString().trimmed();
            // An entry with another status is listed but enters neither sum.
            if (l.status == u"C"_s)
                v.creditos += l.valor;
            else if (l.status == u"D"_s)
                v.debitos += l.valor;
            v.linhas << l;
        }
    }
    // Closing is looked up only for a chosen carrier. One entry marked 'S' in the day is enough to
    // show it as closed, whoever made it: the user filter is left out here.
    if (f.codpor) {
        QVariantList valores{InicioDoDia(f.dia), FimDoDia(f.dia), *f.codpor};
        QString onde;
        if (f.cdemp) {
            onde = u" AND CDEMP = ?"_s;
            valores << *f.cdemp;
        }
        v.fechado = s.scalar(u"SELECT 1 FROM T_FLUXOCX WHERE DATALAN >= ? AND DATALAN < ? AND CODPOR = ? AND "
                             "FECHAMOV = 'S'%1"_s.arg(onde),
                             valores)
                        .isValid();
    }
    // The cash and cheques of the wallets in view: the chosen carrier when it
    // is a wallet, every wallet the user may see with all carriers.
    QList<int> carteiras;
    {
        QSqlQuery q = s.exec(u"SELECT CDBAN, DEBAN FROM T_BCO"_s);
        while (q.next()) {
            // The carrier code is stored as text. One that is not a number becomes 0 and is
            // skipped, and "7" and "07" both read as 7, hence the test for repeats.
            const int codigo = q.value(0).toString().trimmed().toInt();
            if (codigo > 0 && EhCarteira(q.value(1).toString()) && (!f.codpor || *f.codpor == codigo) &&
                !carteiras.contains(codigo))
                carteiras << codigo;
        }
    }
    // With no wallet in view the split is not calculated and v.carteira stays as it was created.
    if (!carteiras.isEmpty()) {
        const int coddin = ConfiguracoesDePagamento::TipoDinheiro(s);
        const int codche = ConfiguracoesDePagamento::TipoCheque(s);
        DivisaoDaCarteira d;
        QVariantList antes{InicioDoDia(f.dia)};
        QString ondeAntes = condicoes(f, antes);
        QStringList marcas;
        // One mark and one value per wallet, three wallets giving "?, ?, ?". The values go in
        // after those of condicoes because the IN list comes after its text.
        for (const int c : carteiras) {
            marcas << u"?"_s;
            antes << c;
        }
        ondeAntes += u" AND F.CODPOR IN (%1)"_s.arg(marcas.join(u", "_s));
        QSqlQuery q = s.exec(u"SELECT F.CDTPG, F.STATUS, SUM(F.VALOR) FROM T_FLUXOCX_DIA F WHERE F.DIA < ?%1 "
                             "GROUP BY F.CDTPG, F.STATUS"_s.arg(ondeAntes),
                             antes);
        while (q.next()) {
            const QString st = q.value(1).toString().trimmed();
            const Currency valor = Currency::fromVariant(q.value(2));
            Currency &alvo = q.value(0).toInt() == codche && codche != 0 ? d.chequeAnterior : d.dinheiroAnterior;
            if (st == u"C"_s)
                alvo += valor;
            else if (st == u"D"_s)
                alvo -= valor;
        }
        for (const LinhaDoCaixa &l : v.linhas) {
            // The comparison with 0 keeps an unconfigured type from matching entries that have
            // none, since a null type also reads as 0.
            const bool dinheiro = l.cdtpg == coddin && coddin != 0;
            const bool cheque = l.cdtpg == codche && codche != 0;
            // The list already respects the filter and the user's limits, so the day's part needs
            // no further query; entries of other types or of carriers that are not wallets are
            // passed over.
            if ((!dinheiro && !cheque) || !carteiras.contains(l.codpor))
                continue;
            if (l.status == u"C"_s)
                (dinheiro ? d.dinheiroCredito : d.chequeCredito) += l.valor;
            else if (l.status == u"D"_s)
                (dinheiro ? d.dinheiroDebito : d.chequeDebito) += l.valor;
        }
        v.carteira = d;
    }
    return v;
}

// Lists the active users with entries in the day. The user filter is switched off (false),
// otherwise choosing one user would reduce the list to that user alone. The EXISTS test has no
// marks of its own, so the values still match with the conditions placed before it.
QStringList LivroCaixaDoDia::Usuarios(const FiltroDoCaixa &f) const
{
    QVariantList valores{InicioDoDia(f.dia), FimDoDia(f.dia)};
    const QString onde = condicoes(f, valores, false);
    QSqlQuery q = m_session.exec(u"SELECT DISTINCT F.CODUSU FROM T_FLUXOCX F WHERE F.DATALAN >= ? AND F.DATALAN < ?%1 "
                                 "AND EXISTS (SELECT 1 FROM T_USERS U WHERE U.CDUSU = F.CODUSU AND U.ATIVO = 'S') "
                                 "ORDER BY F.CODUSU"_s.arg(onde),
                                 valores);
    QStringList usuarios;
    while (q.next())
        usuarios << q.value(0).toString().trimmed();
    return usuarios;
}

// Marks the day's entries of the chosen carrier and company, within the user's carrier limits; the
// user in the filter plays no part. The conditions are written out again because this UPDATE gives
// its table no alias, while condicoes prefixes its columns with F.
int LivroCaixaDoDia::FecharMovimento(const FiltroDoCaixa &f)
{
    QVariantList valores{InicioDoDia(f.dia), FimDoDia(f.dia)};
    QString onde;
    if (f.codpor) {
        onde += u" AND CODPOR = ?"_s;
        valores << *f.codpor;
    }
    if (f.cdemp) {
        onde += u" AND CDEMP = ?"_s;
        valores << *f.cdemp;
    }
    // Gathered apart and appended only with its text, so that the values keep the order of the
    // marks.
    QVariantList direitos;
    const QString limite = m_portadores.condicao(m_session, u"CODPOR"_s, direitos);
    if (!limite.isEmpty()) {
        onde += u" AND "_s + limite;
        valores << direitos;
    }
    Transaction tx(m_session);
    const int n = m_session.command(
        u"UPDATE T_FLUXOCX SET FECHAMOV = 'S' WHERE DATALAN >= ? AND DATALAN < ?%1"_s.arg(onde), valores);
    tx.commit();
    return n;
}

// Reads the stored entry again, so that the checks before a change work on what the table holds
// now and not on what a screen loaded earlier. An entry deleted meanwhile raises an error and the
// caller's change stops there. Only the date is kept here; Gravar fetches the time of day
// separately. The administrator flag describes the current user and does not come from the row.
LancamentoNoCaixa LivroCaixaDoDia::lancamento(qint64 nrlan) const
{
    QSqlQuery q = m_session.exec(u"SELECT CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, CODPOR, "
                                 "TRANSFSN, TPIMP FROM T_FLUXOCX WHERE NRLAN = ?"_s,
                                 {nrlan});
    if (!q.next())
        throw Error(u"O lançamento %1 não existe mais no livro caixa: a tela será atualizada."_s.arg(nrlan));
    LancamentoNoCaixa l;
    l.cdemp = q.value(0).toInt();
    l.codusu = q.value(1).toString().trimmed();
    l.datalan = sql::dateTime(q.value(2)).date();
    l.numdoc = q.value(3).toString().trimmed();
    l.codred = q.value(4).toInt();
    l.cdtpg = q.value(5).toInt();
    l.histo = q.value(6).toString().trimmed();
    l.valor = Currency::fromVariant(q.value(7));
    l.status = q.value(8).toString().trimmed();
    l.codpor = q.value(9).toInt();
    l.transfSN = q.value(10).toString().trimmed();
    l.tpimp = q.value(11).toString().trimmed();
    l.administrador = m_portadores.administrador();
    return l;
}

// Changes one column in the selected entries, all or none: an entry that is gone or whose day is
// closed throws before the commit. A selection of fewer than two is refused.
void LivroCaixaDoDia::AlterarEmLote(const QList<qint64> &nrlans, ColunaEmLote coluna, int valor)
{
    if (nrlans.size() < 2)
        throw Error(u"Selecione mais de 01 registro..."_s);
    // The column name comes from the enum alone, which is what allows it to be placed in the
    // statement as text; the new value is bound.
    const QString nome = coluna == ColunaEmLote::Conta             ? u"CODRED"_s
                         : coluna == ColunaEmLote::TipoDePagamento ? u"CDTPG"_s
                                                                   : u"CODPOR"_s;
    Transaction tx(m_session);
    for (const qint64 nrlan : nrlans) {
        LancamentoNoCaixa antes = lancamento(nrlan);
        ExigirDiaAberto(m_session, antes);
        // A move between carriers must find the day open on both sides: from carrier 3 to 5, the
        // entry is checked first with 3, then with 5.
        if (coluna == ColunaEmLote::Portador) {
            LancamentoNoCaixa depois = antes;
            depois.codpor = valor;
            ExigirDiaAberto(m_session, depois);
        }
        m_session.command(u"UPDATE T_FLUXOCX SET %1 = ? WHERE NRLAN = ?"_s.arg(nome), {valor, nrlan});
    }
    tx.commit();
}

// Stops at the first failed check, so the user sees one message at a time. Company and account
// must exist in their tables; carrier and payment type are only required to be positive.
void ValidarLancamento(Session &s, const LancamentoNoCaixa &l, const QDate &hoje)
{
    // Today is accepted; an invalid date gets the same message as a future one.
    if (!l.datalan.isValid() || l.datalan > hoje)
        throw Error(u"A data de lançamento não pode ser maior que a data de hoje!"_s);
    if (l.cdemp <= 0 || !s.scalar(u"SELECT CDEMP FROM T_EMP WHERE CDEMP = ?"_s, {l.cdemp}).isValid())
        throw Error(u"Empresa incorreta!"_s);
    if (l.codred <= 0)
        throw Error(u"Informar o Código da Conta"_s);
    if (!s.scalar(u"SELECT CODRED FROM T_PLACON WHERE CODRED = ?"_s, {l.codred}).isValid())
        throw Error(u"A conta %1 não está cadastrada no Plano de Contas!"_s.arg(l.codred));
    if (l.codpor <= 0)
        throw Error(u"Informar o Portador"_s);
    if (l.cdtpg <= 0)
        throw Error(u"Informar o Tipo de Pagamento"_s);
    // Checked on a trimmed upper-case copy, so " c" passes. The entry itself is not altered, and
    // whoever stores it must normalise it as Gravar does.
    const QString st = l.status.trimmed().toUpper();
    if (st != u"D"_s && st != u"C"_s)
        throw Error(u"Situação D/C: %1 é inválida!"_s.arg(l.status));
    // Zero and negative amounts are refused: the direction is carried by the status, not by the
    // sign.
    if (l.valor <= Currency())
        throw Error(u"Informar o Valor"_s);
}

// Number 0 creates an entry and returns its new number; another number updates that entry and
// returns the same one. The entry is taken by value because its fields are normalised here before
// use.
qint64 LivroCaixaDoDia::Gravar(qint64 nrlan, LancamentoNoCaixa l, bool podeCreditar, const QDate &hoje)
{
    ValidarLancamento(m_session, l, hoje);
    l.status = l.status.trimmed().toUpper();
    // The current user replaces whatever the form brought, so after an update the entry bears the
    // name of the last one who saved it.
    l.codusu = m_usuario;
    l.administrador = m_portadores.administrador();
    // Anything but exactly "S" is stored as "N", an empty flag included.
    if (l.transfSN != u"S"_s)
        l.transfSN = u"N"_s;
    if (nrlan == 0 && l.status == u"C"_s && !podeCreditar && !l.administrador)
        throw Error(u"Usuário sem permissão para lançar créditos no livro caixa."_s);
    Transaction tx(m_session);
    if (nrlan == 0) {
        const qint64 novo = GravarNoLivroCaixa(m_session, l);
        tx.commit();
        return novo;
    }
    const LancamentoNoCaixa antes = lancamento(nrlan);
    // Both states are checked: the day and carrier the entry leaves and those it goes to. Checking
    // only the new one would let an entry be taken out of a closed day.
    ExigirDiaAberto(m_session, antes);
    ExigirDiaAberto(m_session, l);
    // The form edits the day; an entry left on its day keeps the time of
    // day its writer stored.
    QDateTime datalan = l.datalan.startOfDay();
    // An entry stored at 14:35 and saved on the same date keeps 14:35; moved to another date, it
    // starts at the beginning of that day. The time is read from the table because lancamento
    // returns the date alone.
    if (l.datalan == antes.datalan) {
        const QDateTime guardada =
            sql::dateTime(m_session.scalar(u"SELECT DATALAN FROM T_FLUXOCX WHERE NRLAN = ?"_s, {nrlan}));
        if (guardada.isValid())
            datalan = guardada;
    }
    const QString t = u"T_FLUXOCX"_s;
    // TPIMP is not among the columns written, so an update leaves its stored value as it was.
    m_session.command(u"UPDATE T_FLUXOCX SET CDEMP = ?, CODUSU = ?, DATALAN = ?, NUMDOC = ?, CODRED = ?, CDTPG = ?, "
                      "HISTO = ?, VALOR = ?, STATUS = ?, CODPOR = ?, TRANSFSN = ? WHERE NRLAN = ?"_s,
                      {l.cdemp, sql::fit(t, u"CODUSU"_s, l.codusu), sql::bind(datalan),
                       sql::fit(t, u"NUMDOC"_s, l.numdoc.trimmed()), l.codred, l.cdtpg, sql::fit(t, u"HISTO"_s, l.histo),
                       sql::bind(l.valor.toVariant()), l.status, l.codpor, l.transfSN, nrlan});
    tx.commit();
    return nrlan;
}

// The entry is read before it is deleted, both to check that its day is open and because the log
// line needs its data afterwards.
void LivroCaixaDoDia::Excluir(qint64 nrlan)
{
    Transaction tx(m_session);
    const LancamentoNoCaixa l = lancamento(nrlan);
    ExigirDiaAberto(m_session, l);
    m_session.command(u"DELETE FROM T_FLUXOCX WHERE NRLAN = ?"_s, {nrlan});
    tx.commit();
    // Written after the commit, so a deletion that failed leaves no line. The last four texts go
    // in through one arg call, so a "%9" typed in the document or the history is not taken for a
    // marker.
    GravaLogDiarioSeguro(u"Livro Caixa - Estorno"_s,
                         u"Usuário %1 excluiu o lançamento %2 de %3 (empresa %4, portador %5, %6 %7, documento %8, "
                         "histórico %9)"_s
                             .arg(m_usuario)
                             .arg(nrlan)
                             .arg(l.datalan.toString(u"dd/MM/yyyy"_s))
                             .arg(l.cdemp)
                             .arg(l.codpor)
                             .arg(l.status, l.valor.toString(), l.numdoc, l.histo));
}

} // namespace vx::finance
