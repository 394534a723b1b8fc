/*
 * Reads and writes receivable titles in T_REC: hand entry one by one or in batches, cancelling and
 * activating (payables in T_PAG too), and changes of interest rate and due date. Input is checked
 * before a write opens its Transaction, and an error thrown on the way leaves before commit. The
 * reading functions hand out the AUTOCOD and CODEMP pair that the writing functions take back to
 * address the same row. Updates that depend on a title's status repeat that status in their WHERE
 * and count the rows, so a title changed in the meantime is refused.
 */
#include "finance/receivables/TitulosAReceber.h"

#include "core/db/Session.h"
#include "core/dm/TitulosEComissoes.h"
#include "core/procedures/ReceivableProcedures.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "finance/receivables/HoraDoServidor.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

namespace {

// The column name is looked up under T_REC only; text for another table has to call sql::fit
// itself, as the payable branch of CancelarOuAtivarTitulo does.
QVariant texto(const QString &coluna, const QString &valor)
{
    // Hand-written statements store an empty text as NULL.
    const QString t = valor.trimmed();
    return t.isEmpty() ? sql::bind({}) : sql::fit(u"T_REC"_s, coluna, t);
}

QVariant momento(const QDateTime &quando)
{
    return sql::bind(quando);
}

// A due date is bound as the first moment of its day, so two titles due on the same day hold equal
// values and sort together.
QVariant dia(const QDate &d)
{
    return sql::bind(d.startOfDay());
}

// Three values give "?, ?, ?". Zero gives an empty text, which is not valid inside IN (), so a
// caller with a list that may be empty returns before building its statement.
QString listaDeMarcadores(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << u"?"_s;
    return m.join(u", "_s);
}

// Day 31 in April gives the 30th; day 30 in February gives the 28th.
QDate diaDoMes(int ano, int mes, int dia)
{
    // February stops at the 28th (leap years too), as the batch always did;
    // a shorter month ends on its last day.
    const QDate primeiro(ano, mes, 1);
    if (mes == 2)
        return QDate(ano, 2, std::min(dia, 28));
    return QDate(ano, mes, std::min(dia, primeiro.daysInMonth()));
}

} // namespace

std::optional<TituloGravado> TituloParaAlterar(Session &session, const ChaveDoTitulo &chave)
{
    QSqlQuery q = session.exec(
        u"SELECT CODEMP, NRTIT, SEQTIT, CODCLI, CODPOR, VALTIT, VENTIT, JURDIA, MULVEN, OBSTIT, DTREG, NUMNF, "
        "CODRED, linkboleto, CUSTAS, VLDESC, NOSSONUM, CODLOTE, NRVEN, EMTBOR, PROTESTOSN, CDTPG, VENCLI, "
        "DESCONTONOBOLETO, EMPCLI FROM T_REC WHERE AUTOCOD = ? AND CODEMP = ?"_s,
        {chave.autocod, chave.codemp});
    if (!q.next())
        return std::nullopt;
    // The struct is filled by position: the SELECT list and the members of TituloGravado must keep
    // the same order, and a new column goes to the same place in both.
    return TituloGravado{q.value(0),  q.value(1),  q.value(2),  q.value(3),  q.value(4),  q.value(5),  q.value(6),
                         q.value(7),  q.value(8),  q.value(9),  q.value(10), q.value(11), q.value(12), q.value(13),
                         q.value(14), q.value(15), q.value(16), q.value(17), q.value(18), q.value(19), q.value(20),
                         q.value(21), q.value(22), q.value(23), q.value(24)};
}

// The two modes count differently: the interval uses the instalment number, the same-day mode uses
// the row. Starting at instalment 3 on 10 January with an interval of 30, the first row falls 60
// days later, whereas with mesmoDia it stays in January. An invalid date gives an empty list, so a
// caller that indexes the result must check the date first.
QList<QDate> VencimentosDoLote(const QDate &vencimento, int primeira, int quantidade, int intervalo, bool mesmoDia)
{
    QList<QDate> datas;
    if (!vencimento.isValid())
        return datas;
    const int inicio = primeira > 0 ? primeira : 1;
    for (int k = 0; k < quantidade; ++k) {
        const int i = inicio + k;
        // Instalment 1 keeps the typed date untouched, even on a weekend.
        if (i < 2) {
            datas << vencimento;
        } else if (mesmoDia) {
            // Months are added to the 1st and the day is put back afterwards, so a short month
            // does not wear the day down: from 31 January the next rows aim at 28 February and
            // then 31 March, before the weekend shift.
            const QDate mes = QDate(vencimento.year(), vencimento.month(), 1).addMonths(k);
            datas << VencimentoDaLocacao(diaDoMes(mes.year(), mes.month(), vencimento.day()));
        } else {
            datas << vencimento.addDays(qint64(i - 1) * intervalo);
        }
    }
    return datas;
}

LancamentoDeTitulos::LancamentoDeTitulos(Session &session, QString usuario)
    : m_session(session), m_usuario(std::move(usuario))
{
}

// The first failing check throws, so the order decides which box gets the focus. Client,
// instalment and value are tested for presence only: a typed 0 passes. The writing methods
// dereference these optionals, so this must run before them.
void LancamentoDeTitulos::Validar(const TituloDigitado &t)
{
    using C = ErroNoTitulo::Campo;
    if (!t.codcli)
        throw ErroNoTitulo(C::Cliente, u"Você precisa informar o cliente do Título!"_s);
    if (!t.seqtit)
        throw ErroNoTitulo(C::Parcela, u"Você precisa informar a parcela do Título!"_s);
    if (!t.valtit)
        throw ErroNoTitulo(C::Valor, u"Você precisa informar o valor do Título!"_s);
    if (!t.ventit.isValid())
        throw ErroNoTitulo(C::Vencimento, u"Você precisa informar a data de vencimento!"_s);
}

// Needs validated input and a transaction already opened by the caller. The number, instalment and
// due date come as arguments because a batch varies them while the rest of the title stays the
// same.
void LancamentoDeTitulos::inserir(const TituloDigitado &t, int nrtit, int seqtit, const QDate &ventit,
                                  bool comDescontoNoBoleto)
{
    QString colunas = u"CDTPG, CODEMP, NRTIT, SEQTIT, CODCLI, CODPOR, CODRED, DTREG, VALTIT, VENTIT, JURDIA, MULVEN, "
                      "STATIT, USUSTA, DTSTA, OBSTIT, VENCLI, NUMNF, CUSTAS, EMTBOR, PROTESTOSN, NRVEN, VLDESC, "
                      "NOSSONUM, CODLOTE, NUMOF, GERADOPOR, EMPCLI"_s;
    // The values follow the order of the column list above; adding or moving one means changing
    // both.
    QVariantList v{t.cdtpg,
                   t.codemp,
                   nrtit,
                   seqtit,
                   *t.codcli,
                   t.codpor,
                   t.codred,
                   momento(t.dtreg),
                   t.valtit->toVariant(),
                   dia(ventit),
                   t.jurdia.toVariant(),
                   t.mulven.toVariant(),
                   u"A"_s,
                   texto(u"USUSTA"_s, m_usuario),
                   AgoraNoServidorLigado(m_session),
                   texto(u"OBSTIT"_s, t.obstit.toUpper()),
                   t.vencli,
                   texto(u"NUMNF"_s, t.numnf),
                   t.custas.toVariant(),
                   t.emtbor,
                   t.protestosn,
                   t.nrtit,
                   t.vldesc.toVariant(),
                   texto(u"NOSSONUM"_s, t.nossonum),
                   t.codlote,
                   texto(u"NUMOF"_s, t.numof),
                   u"IN"_s,
                   t.empcli};
    // Column and value are appended together so the lists stay level. A batch leaves the column
    // out, and the database gives it its default.
    if (comDescontoNoBoleto) {
        colunas += u", DESCONTONOBOLETO"_s;
        v << t.descontoNoBoleto.toVariant();
    }
    // The markers are counted from the values, 28 without the boleto discount and 29 with it, so
    // only the column list has to be kept in step by hand.
    m_session.command(u"INSERT INTO T_REC (%1) VALUES (%2)"_s.arg(colunas, listaDeMarcadores(v.size())), v);
}

// The number is drawn inside the same transaction as the insert that uses it. The number typed in
// the box does not become NRTIT; inserir stores it as NRVEN.
int LancamentoDeTitulos::Incluir(const TituloDigitado &t)
{
    Validar(t);
    Transaction tx(m_session);
    const int nrtit = procedures::nextTitleNumber(m_session);
    inserir(t, nrtit, *t.seqtit, t.ventit, true);
    tx.commit();
    return nrtit;
}

// Unlike the insert, NRTIT and NRVEN both take their own typed values here. STATIT is not in the
// SET list, which is what keeps the title's status.
void LancamentoDeTitulos::Alterar(const TituloDigitado &t)
{
    Validar(t);
    Transaction tx(m_session);
    const int n = m_session.command(
        u"UPDATE T_REC SET CDTPG = ?, CODEMP = ?, NRTIT = ?, SEQTIT = ?, CODCLI = ?, CODPOR = ?, CODRED = ?, "
        "DTREG = ?, VALTIT = ?, VENTIT = ?, JURDIA = ?, MULVEN = ?, USUSTA = ?, CUSTAS = ?, DTSTA = ?, OBSTIT = ?, "
        "VENCLI = ?, NUMNF = ?, EMTBOR = ?, PROTESTOSN = ?, NRVEN = ?, VLDESC = ?, NOSSONUM = ?, CODLOTE = ?, "
        "NUMOF = ?, GERADOPOR = 'IN', DESCONTONOBOLETO = ?, linkboleto = ? WHERE AUTOCOD = ? AND CODEMP = ?"_s,
        {t.cdtpg, t.codemp, t.nrtit, *t.seqtit, *t.codcli, t.codpor, t.codred, momento(t.dtreg), t.valtit->toVariant(),
         dia(t.ventit), t.jurdia.toVariant(), t.mulven.toVariant(), texto(u"USUSTA"_s, m_usuario),
         t.custas.toVariant(), AgoraNoServidorLigado(m_session), texto(u"OBSTIT"_s, t.obstit.toUpper()), t.vencli,
         texto(u"NUMNF"_s, t.numnf), t.emtbor, t.protestosn, t.nrven, t.vldesc.toVariant(),
         texto(u"NOSSONUM"_s, t.nossonum), t.codlote, texto(u"NUMOF"_s, t.numof), t.descontoNoBoleto.toVariant(),
         texto(u"linkboleto"_s, t.linkboleto.toLower()), t.autocod, t.codemp});
    // CODEMP is both written and searched with the same typed value, so a company changed on the
    // screen finds no row and ends here, before the commit.
    if (n != 1)
        throw Error(u"O título não foi encontrado na empresa %1 (a empresa do título não pode ser trocada aqui); "
                    "nada foi gravado."_s.arg(t.codemp));
    tx.commit();
}

// Works on a copy so that an empty instalment box can become 1 before Validar, which would refuse
// it. Starting at 2 with a quantity of 3 writes instalments 2, 3 and 4, each with the full typed
// value.
int LancamentoDeTitulos::IncluirLote(const TituloDigitado &titulo, int quantidade, int intervalo, bool mesmoDia)
{
    using C = ErroNoTitulo::Campo;
    TituloDigitado t = titulo;
    if (!t.seqtit)
        t.seqtit = 1;
    Validar(t);
    if (quantidade < 1)
        throw ErroNoTitulo(C::Quantidade, u"Informe uma quantidade de parcelas maior que zero; nenhum título foi "
                                          "gerado."_s);
    // With mesmoDia the interval is not used, so a negative one is let through. Zero is accepted
    // and puts the instalments on the same date.
    if (!mesmoDia && intervalo < 0)
        throw ErroNoTitulo(C::Intervalo, u"O intervalo entre as parcelas não pode ser negativo; nenhum título foi "
                                         "gerado."_s);
    // Validar has already refused an invalid due date, so the list holds exactly one date per
    // instalment and datas[k] stays in range.
    const QList<QDate> datas = VencimentosDoLote(t.ventit, *t.seqtit, quantidade, intervalo, mesmoDia);
    Transaction tx(m_session);
    const int nrtit = procedures::nextTitleNumber(m_session);
    for (int k = 0; k < quantidade; ++k)
        inserir(t, nrtit, *t.seqtit + k, datas[k], false);
    tx.commit();
    return nrtit;
}

std::optional<int> LancamentoDeTitulos::TituloExistente(int codemp, int nrtit, int seqtit, int codcli) const
{
    // MIN without GROUP BY returns a row even when nothing matches, holding NULL, hence the null
    // test below. With duplicates the lowest AUTOCOD is returned.
    const QVariant a = m_session.scalar(u"SELECT MIN(AUTOCOD) FROM T_REC WHERE CODEMP = ? AND NRTIT = ? AND "
                                        "SEQTIT = ? AND CODCLI = ?"_s,
                                        {codemp, nrtit, seqtit, codcli});
    if (!a.isValid() || a.isNull())
        return std::nullopt;
    return a.toInt();
}

// A type other than "PAG", compared without case or outer blanks, is treated as a receivable. For
// a payable the requested action is ignored and the title is cancelled. The given moment is used
// for payables only; receivables are stamped with the server's clock. In both tables the reason
// replaces the title's earlier note.
void CancelarOuAtivarTitulo(Session &session, const QString &tipo, const ChaveDoTitulo &titulo, AcaoNoTitulo acao,
                            const QString &motivo, const QString &usuario, const QDateTime &agora)
{
    const bool pagar = tipo.trimmed().toUpper() == u"PAG"_s;
    const bool cancelar = pagar || acao == AcaoNoTitulo::Cancelar;
    if (motivo.trimmed().isEmpty())
        throw ErroNoTitulo(ErroNoTitulo::Campo::Motivo,
                           cancelar ? u"\rPara sua maior segurança, favor informar o motivo de cancelamento deste "
                                      "Título!"_s
                                    : u"\rPara sua maior segurança, favor informar o motivo da ativação deste "
                                      "Título!"_s);
    Transaction tx(session);
    int n = 0;
    if (pagar) {
        n = session.command(u"UPDATE T_PAG SET OBSTIT = ?, STATIT = 'C', USUSTA = ?, DTPAG = ? WHERE AUTOCOD = ? "
                            "AND CDEMP = ? AND STATIT = 'A'"_s,
                            {sql::fit(u"T_PAG"_s, u"OBSTIT"_s, motivo.trimmed()), usuario, momento(agora),
                             titulo.autocod, titulo.codemp});
    } else {
        // The status searched for is the opposite of the one written: cancelling goes from "A" to
        // "C", activating from "C" to "A". A second click or another user's change therefore
        // matches no row.
        n = session.command(u"UPDATE T_REC SET OBSTIT = ?, STATIT = ?, USUSTA = ?, DTSTA = ? WHERE AUTOCOD = ? "
                            "AND CODEMP = ? AND STATIT = ?"_s,
                            {texto(u"OBSTIT"_s, motivo.toUpper()), cancelar ? u"C"_s : u"A"_s,
                             texto(u"USUSTA"_s, usuario), AgoraNoServidorLigado(session), titulo.autocod, titulo.codemp,
                             cancelar ? u"A"_s : u"C"_s});
    }
    if (n != 1)
        throw Error(cancelar ? u"Este título não está mais em aberto (foi baixado ou cancelado); nada foi alterado."_s
                             : u"Somente um título cancelado pode ser ativado; nada foi alterado."_s);
    tx.commit();
}

// A rate of zero is accepted. Rows are not counted here: a key without a title changes nothing and
// the others are still written.
void AlterarJurosDosTitulos(Session &session, const QList<ChaveDoTitulo> &titulos, Currency taxa,
                            bool carimbar)
{
    if (taxa.isNegative())
        throw Error(u"Percentual de Juros Invalido."_s);
    Transaction tx(session);
    // Read once before the loop, so the titles of one change share the same stamp.
    const QVariant carimbo = carimbar ? AgoraNoServidorLigado(session) : QVariant();
    for (const ChaveDoTitulo &c : titulos) {
        if (carimbar)
            session.command(u"UPDATE T_REC SET DTSTA = ?, JURDIA = ? WHERE AUTOCOD = ? AND CODEMP = ?"_s,
                            {carimbo, taxa.toVariant(), c.autocod, c.codemp});
        else
            session.command(u"UPDATE T_REC SET JURDIA = ? WHERE AUTOCOD = ? AND CODEMP = ?"_s,
                            {taxa.toVariant(), c.autocod, c.codemp});
    }
    tx.commit();
}

namespace {

// The keys as bound pairs: "(AUTOCOD = ? AND CODEMP = ?) OR …".
QString condicaoDasChaves(const QList<ChaveDoTitulo> &titulos, QVariantList &v)
{
    QStringList c;
    for (const ChaveDoTitulo &t : titulos) {
        c << u"(AUTOCOD = ? AND CODEMP = ?)"_s;
        v << t.autocod << t.codemp;
    }
    return c.join(u" OR "_s);
}

} // namespace

// Looks titles up by AUTOCOD alone, and CODEMP is read back to complete the key that
// AlterarJurosDosTitulos needs. A repeated identity still returns its title once, since IN tests
// each row only once.
QList<TituloDoJuros> TitulosParaJuros(Session &session, const QList<int> &autocods)
{
    QList<TituloDoJuros> out;
    if (autocods.isEmpty())
        return out;
    QVariantList v;
    for (int a : autocods)
        v << a;
    QSqlQuery q = session.exec(u"SELECT AUTOCOD, CODEMP, NRTIT, SEQTIT, JURDIA, CUSTAS FROM T_REC WHERE AUTOCOD IN (%1) ORDER BY "
                               "VENTIT, NRTIT, SEQTIT"_s.arg(listaDeMarcadores(v.size())),
                               v);
    while (q.next())
        out << TituloDoJuros{{q.value(0).toInt(), q.value(1).toInt()}, q.value(2).toInt(), q.value(3).toInt(),
                             sql::money(q.value(4)), sql::money(q.value(5))};
    return out;
}

QList<VencimentoDaNota> TitulosDaNota(Session &session, const QList<ChaveDoTitulo> &titulos)
{
    QList<VencimentoDaNota> out;
    if (titulos.isEmpty())
        return out;
    QVariantList v;
    const QString onde = condicaoDasChaves(titulos, v);
    // The parentheses around the keys matter: AND binds tighter than OR, so without them the "A"
    // status would be required of the first key only and closed titles could come in through the
    // others.
    QSqlQuery q = session.exec(u"SELECT AUTOCOD, CODEMP, NRTIT, SEQTIT, VALTIT, VENTIT, NRVEN FROM T_REC WHERE "
                               "STATIT = 'A' AND (%1) ORDER BY VENTIT, NRTIT, SEQTIT"_s.arg(onde),
                               v);
    while (q.next())
        out << VencimentoDaNota{{q.value(0).toInt(), q.value(1).toInt()}, q.value(2).toInt(), q.value(3).toInt(),
                                sql::money(q.value(4)), sql::dateTime(q.value(5)).date(), q.value(6).toInt()};
    return out;
}

// The dates are all checked before the transaction opens, so a missing one is reported without
// touching the database.
void ConfirmarVencimentos(Session &session, const QList<VencimentoDaNota> &titulos)
{
    for (const VencimentoDaNota &t : titulos)
        if (!t.ventit.isValid())
            throw Error(u"Informe o vencimento da parcela %1/%2 (dd/mm/aaaa)."_s.arg(t.nrtit).arg(t.seqtit));
    Transaction tx(session);
    const QVariant agoraNoServidor = AgoraNoServidorLigado(session);
    for (const VencimentoDaNota &t : titulos) {
        // Status "A" is tested again because a title may have been settled or cancelled since
        // TitulosDaNota listed it. The throw below then leaves the loop before the commit, taking
        // the dates already updated with it.
        const int n = session.command(u"UPDATE T_REC SET DTSTA = ?, VENTIT = ? WHERE AUTOCOD = ? AND CODEMP = ? "
                                      "AND STATIT = 'A'"_s,
                                      {agoraNoServidor, dia(t.ventit), t.chave.autocod, t.chave.codemp});
        if (n != 1)
            throw Error(u"O título %1/%2 não está mais em aberto; nenhum vencimento foi gravado."_s.arg(t.nrtit)
                            .arg(t.seqtit));
    }
    tx.commit();
}

} // namespace vx::finance
