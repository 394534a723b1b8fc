/*
 * Posts register operations to the cash book and reads it back as summaries and lists. A transfer
 * or a cheque deposit is written as two entries of equal value, "D" on the carrier that gives and
 * "C" on the one that receives, while an imported settlement gives a single entry. Each operation
 * checks its input first and then writes inside one transaction committed at the end, so an error
 * on the way leaves nothing half done. BaixasDoDia and ChequesParaDepositar list the items that
 * ImportarBaixas and DepositarCheques take. The summaries and the cash-flow list read T_FLUXOCX.
 */
#include "finance/payables/OperacoesDoCaixa.h"

#include "finance/payables/ConfiguracoesDePagamento.h"
#include "finance/payables/PeriodoDoCaixa.h"
#include "finance/receivables/Cheques.h"
#include "finance/receivables/HoraDoServidor.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

namespace {

// Starts an entry with only who is posting and for which company. Callers fill in the rest, and a
// transfer or an import then replaces the company with that of the entry.
LancamentoNoCaixa doAutor(const AutorDoCaixa &autor)
{
    LancamentoNoCaixa l;
    l.cdemp = autor.cdemp;
    l.codusu = autor.usuario;
    l.administrador = autor.administrador;
    return l;
}

// Refuses a company that is zero, negative or not in T_EMP, with the caller's own message, so that
// the user learns which side of the operation is at fault. The first test spares the query when no
// company was chosen.
void exigirEmpresa(Session &s, int cdemp, const QString &mensagem)
{
    if (cdemp <= 0 || !s.scalar(u"SELECT CDEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}).isValid())
        throw Error(mensagem);
}

} // namespace

// ---- Transfer ----

QList<qint64> Transferir(Session &s, const Transferencia &t, const PortadoresPermitidos &portadores,
                         const AutorDoCaixa &autor, const QDate &hoje)
{
    exigirEmpresa(s, t.empresaDebito, u"Informar a Empresa que Recebera o  Debito"_s);
    exigirEmpresa(s, t.empresaCredito, u"Informar a Empresa que Recebera o Credito"_s);
    if (t.valor <= Currency())
        throw Error(u"Informar o Valor"_s);
    if (t.codred <= 0)
        throw Error(u"Informar o Conta"_s);
    if (!s.scalar(u"SELECT CODRED FROM T_PLACON WHERE CODRED = ?"_s, {t.codred}).isValid())
        throw Error(u"A conta %1 não está cadastrada no Plano de Contas!"_s.arg(t.codred));
    if (t.numdoc.trimmed().isEmpty())
        throw Error(u"Informar o Documento"_s);
    if (!t.debito || t.debito->codigo() <= 0)
        throw Error(u"Não há portador de débito para a transferência: peça acesso a um portador."_s);
    if (!t.credito || t.credito->codigo() <= 0)
        throw Error(u"Não há portador de crédito para a transferência: peça acesso a um portador."_s);
    // Both carriers were found present just above, which is what allows them to be dereferenced
    // here. The user needs the right to both sides, not only to the one the money leaves.
    for (const Portador *p : {&*t.debito, &*t.credito})
        if (!portadores.permite(p->deban))
            throw Error(u"Usuário sem permissão para o portador %1."_s.arg(p->deban));
    // The same carrier is refused only within one company: from carrier 3 of company 1 to carrier
    // 3 of company 2 is a valid transfer, while 3 to 3 inside company 1 would only cancel itself
    // out.
    if (t.debito->codigo() == t.credito->codigo() && t.empresaDebito == t.empresaCredito)
        throw Error(u"O portador de débito e o de crédito são o mesmo: nada foi transferido."_s);

    // What the two entries share is set once, so date, document, account, payment type and value
    // cannot differ between them. Company, status, carrier and history are set on each copy.
    LancamentoNoCaixa base = doAutor(autor);
    base.datalan = hoje;
    base.numdoc = t.numdoc.trimmed().toUpper();
    base.codred = t.codred;
    base.cdtpg = ConfiguracoesDePagamento::TipoDinheiro(s);
    base.valor = t.valor;
    base.transfSN = u"S"_s;
    LancamentoNoCaixa debito = base;
    debito.cdemp = t.empresaDebito;
    debito.status = u"D"_s;
    debito.codpor = t.debito->codigo();
    debito.histo = u"TRANS %1 P/BANCO> %2"_s.arg(t.daCarteira ? u"CX"_s : QString(), t.credito->deban.trimmed());
    LancamentoNoCaixa credito = base;
    credito.cdemp = t.empresaCredito;
    credito.status = u"C"_s;
    credito.codpor = t.credito->codigo();
    credito.histo = u"TRANS DO PROTADOR "_s + t.debito->deban.trimmed() +
                    (t.daCarteira ? u" EMPRESA %1"_s.arg(t.empresaDebito) : QString());
    Transaction tx(s);
    // A braced list is evaluated from left to right, so the debit is posted first and its number
    // is the first one returned. With both inside one transaction, a failure of the credit does
    // not leave a debit without its counterpart.
    QList<qint64> numeros{GravarNoLivroCaixa(s, debito), GravarNoLivroCaixa(s, credito)};
    tx.commit();
    return numeros;
}

// ---- Import ----

QList<BaixaParaImportar> BaixasDoDia(Session &s, const QDate &dia, int cdemp)
{
    const Dialect &d = s.dialect();
    const QString docRec = d.concat({u"TRIM(CAST(R.NRTIT AS VARCHAR(20)))"_s, u"'/'"_s,
                                     u"TRIM(CAST(R.SEQTIT AS VARCHAR(20)))"_s});
    const QString docPag = d.concat({u"TRIM(COALESCE(P.CDTIT, ''))"_s, u"'/'"_s, u"TRIM(COALESCE(P.SEQTIT, ''))"_s});
    // Receivable settlements come as "C" and payable ones as "D", in one list ordered by kind,
    // registration time and id. The day is that of DTREGISTRO, not the settlement date DTBAI. Both
    // halves must keep the same columns in the same order, and PORTBAIXA is cast to text to match
    // CODPOR in the other half. The company and the day's limits are bound twice, once for each
    // half.
    QSqlQuery q = s.exec(
        u"SELECT 'C', B.AUTOCOD, R.CODEMP, B.DTREGISTRO, %1, B.DTBAI, C.DECLI, B.VALOR, B.CODRED, "
        "CAST(B.PORTBAIXA AS VARCHAR(20)), B.CDTPG, B.CODUSU, B.IMPCX "
        "FROM T_RECB B JOIN T_REC R ON R.AUTOCOD = B.CODREC "
        "LEFT JOIN T_CLI C ON C.CDCLI = R.CODCLI AND C.CDEMP = R.EMPCLI "
        "WHERE R.CODEMP = ? AND B.DTREGISTRO >= ? AND B.DTREGISTRO < ? "
        "UNION ALL "
        "SELECT 'D', B.AUTOCOD, P.CDEMP, B.DTREGISTRO, %2, B.DTBAI, F.DEFOR, B.VALOR, B.CODRED, B.CODPOR, B.CDTPG, "
        "B.CODUSU, B.IMPCX "
        "FROM T_PAGB B JOIN T_PAG P ON P.AUTOCOD = B.CODPAG LEFT JOIN T_FOR F ON F.CDFOR = P.CDFOR "
        "WHERE P.CDEMP = ? AND B.DTREGISTRO >= ? AND B.DTREGISTRO < ? "
        "ORDER BY 1, 4, 2"_s.arg(docRec, docPag),
        {cdemp, InicioDoDia(dia), FimDoDia(dia), cdemp, InicioDoDia(dia), FimDoDia(dia)});
    QList<BaixaParaImportar> lista;
    while (q.next()) {
        BaixaParaImportar b;
        // The columns are read by a running position, so these lines must follow the order of the
        // SELECT exactly; one added or moved there shifts every field after it.
        int i = 0;
        b.tipo = q.value(i++).toString().at(0);
        b.id = q.value(i++).toLongLong();
        b.codemp = q.value(i++).toInt();
        b.registro = sql::dateTime(q.value(i++));
        b.doc = q.value(i++).toString();
        b.baixa = sql::dateTime(q.value(i++));
        b.nome = q.value(i++).toString().trimmed();
        b.valor = sql::money(q.value(i++));
        b.codred = q.value(i++).toInt();
        // The carrier comes as text: " 12 " gives 12, while null, empty or non-numeric text gives
        // 0.
        b.codpor = q.value(i++).toString().trimmed().toInt();
        b.cdtpg = q.value(i++).toInt();
        b.usuario = q.value(i++).toString().trimmed();
        b.importada = q.value(i++).toString().trimmed() == u"S"_s;
        lista << b;
    }
    return lista;
}

QList<qint64> ImportarBaixas(Session &s, const QList<BaixaParaImportar> &marcadas, const QDate &data,
                             const AutorDoCaixa &autor)
{
    if (!data.isValid())
        throw Error(u"Data inválida"_s);
    QList<qint64> numeros;
    Transaction tx(s);
    for (const BaixaParaImportar &b : marcadas) {
        LancamentoNoCaixa l = doAutor(autor);
        // The entry belongs to the company of the title; the author's company serves only when the
        // settlement carries none.
        l.cdemp = b.codemp > 0 ? b.codemp : autor.cdemp;
        l.datalan = data;
        l.numdoc = b.doc;
        l.codred = b.codred;
        l.cdtpg = b.cdtpg;
        l.histo = b.nome;
        l.valor = b.valor;
        l.codpor = b.codpor;
        // The kind decides three things together: the status of the entry, its import mark ("R" or
        // "P") and the table whose settlement is flagged below. They must stay in step, as the id
        // is only meaningful within its own table.
        const bool receber = b.tipo == u'C';
        l.status = receber ? u"C"_s : u"D"_s;
        l.tpimp = receber ? u"R"_s : u"P"_s;
        numeros << GravarNoLivroCaixa(s, l);
        const int n = s.command(receber ? u"UPDATE T_RECB SET IMPCX = 'S' WHERE AUTOCOD = ?"_s
                                        : u"UPDATE T_PAGB SET IMPCX = 'S' WHERE AUTOCOD = ?"_s,
                                {b.id});
        // Exactly one row must take the flag. If the settlement was deleted after it was listed,
        // the entry just posted must not remain, so the error leaves before commit() and takes the
        // earlier items of the loop with it.
        if (n != 1)
            throw Error(u"A baixa %1 (%2) não existe mais: nada foi importado."_s.arg(b.doc, b.nome));
    }
    tx.commit();
    return numeros;
}

// ---- Deposit ----

QList<ChequeParaDepositar> ChequesParaDepositar(Session &s, const FiltroDoDeposito &f)
{
    // The same three statuses are excluded again when the deposit updates the cheque, so the two
    // conditions must change together. In SQL a null status does not satisfy NOT IN either, so
    // such a cheque is not listed.
    QString onde = u"C.STATUS NOT IN ('Q', 'S', 'C')"_s;
    QVariantList v;
    if (f.ini) {
        onde += u" AND C.VENCTO >= ?"_s;
        v << InicioDoDia(*f.ini);
    }
    if (f.fin) {
        onde += u" AND C.VENCTO < ?"_s;
        v << FimDoDia(*f.fin);
    }
    if (f.cdemp) {
        onde += u" AND C.CDEMP = ?"_s;
        v << *f.cdemp;
    }
    if (f.cdcli) {
        onde += u" AND C.CDCLI = ?"_s;
        v << *f.cdcli;
    }
    if (!f.nome.trimmed().isEmpty()) {
        // The part of the name typed matches itself only: "%" or "_" is no wildcard.
        onde += u" AND "_s + s.dialect().ciLike(u"C.NOMECLI"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << u"%"_s + EscaparLike(f.nome.trimmed()) + u"%"_s;
    }
    if (!f.numero.trimmed().isEmpty()) {
        onde += u" AND TRIM(C.NRCHEQUE) = ?"_s;
        v << f.numero.trimmed();
    }
    // Several T_BCO rows may share one CDBAN. Joining on the lowest COD alone gives each cheque a
    // single carrier name; a plain join on CDBAN would repeat the cheque once for each row. The
    // left join keeps cheques whose carrier is not found.
    QSqlQuery q = s.exec(u"SELECT C.AUTOCOD, C.CDEMP, C.NRCHEQUE, C.BANCO, B.DEBAN, C.VALOR, C.VENCTO, C.NOMECLI "
                         "FROM T_CHEQUES C LEFT JOIN T_BCO B ON B.COD = (SELECT MIN(B2.COD) FROM T_BCO B2 WHERE "
                         "TRIM(B2.CDBAN) = CAST(C.PORT AS VARCHAR(20))) WHERE %1 ORDER BY C.VENCTO, C.AUTOCOD"_s.arg(onde),
                         v);
    QList<ChequeParaDepositar> lista;
    while (q.next())
        lista << ChequeParaDepositar{q.value(0).toLongLong(),
                                     q.value(1).toInt(),
                                     q.value(2).toString().trimmed(),
                                     q.value(3).toString().trimmed(),
                                     q.value(4).toString().trimmed(),
                                     sql::money(q.value(5)),
                                     sql::dateTime(q.value(6)).date(),
                                     q.value(7).toString().trimmed().left(35)};
    return lista;
}

QList<qint64> DepositarCheques(Session &s, const Deposito &d, const AutorDoCaixa &autor)
{
    // Nothing selected is not an error: it returns before the carrier and the date are checked.
    if (d.cheques.isEmpty())
        return {};
    if (!d.banco || d.banco->codigo() <= 0)
        throw Error(u"Escolha o portador do depósito."_s);
    if (!d.data.isValid())
        throw Error(u"Informe a data do depósito."_s);
    const ConfiguracaoDosCheques config = LerConfiguracaoDosCheques(s);
    const int compensacao = s.scalar(u"SELECT CONTCHECOMP FROM T_CONFIG"_s).toInt();
    QList<qint64> depositados;
    Transaction tx(s);
    // Read once, before the loop, so that every cheque of the deposit carries the same DTSTATUS.
    const QVariant carimbo = AgoraNoServidorLigado(s);
    // Each cheque moves from the portfolio to the bank through two entries on the same account.
    // One of 100.00 gives a "D" of 100.00 on config.portfolio with the cheque payment type, and a
    // "C" of 100.00 on the chosen carrier with type config.coddin, so the sum over all carriers
    // does not change.
    for (const ChequeParaDepositar &c : d.cheques) {
        LancamentoNoCaixa base = doAutor(autor);
        base.datalan = d.data;
        base.numdoc = c.nrcheque;
        base.codred = compensacao;
        base.valor = c.valor;
        LancamentoNoCaixa saida = base;
        saida.cdtpg = config.codche;
        saida.histo = u"DEP CH "_s + c.cliente.left(30);
        saida.status = u"D"_s;
        saida.codpor = config.portfolio;
        LancamentoNoCaixa entrada = base;
        entrada.cdtpg = config.coddin;
        entrada.histo = u"COMP CH "_s + c.cliente.left(30);
        entrada.status = u"C"_s;
        entrada.codpor = d.banco->codigo();
        GravarNoLivroCaixa(s, saida);
        GravarNoLivroCaixa(s, entrada);
        const QString obs = d.obs.trimmed().left(40);
        // Only a cheque still held is deposited: one deposited or replaced
        // elsewhere since it was listed stops the whole deposit. "Obs" left
        // blank keeps the note the cheque already carries.
        const int n = s.command(u"UPDATE T_CHEQUES SET DTSTATUS = ?, DTBAIXA = ?, PGCONTA = ?, STATUS = 'Q', "
                                "OBS = COALESCE(?, OBS), "
                                "PORT = ? WHERE AUTOCOD = ? AND CDEMP = ? AND STATUS NOT IN ('Q', 'S', 'C')"_s,
                                {carimbo, sql::bind(d.data.startOfDay()), sql::bind(c.valor.toVariant()),
                                 obs.isEmpty() ? sql::bind({}) : QVariant(obs), d.banco->codigo(), c.autocod, c.cdemp});
        // The status test sits inside the UPDATE itself, so checking and marking are one step and
        // the row count tells whether the cheque was still available. The entries above are
        // already written by then and depend on this error to be undone.
        if (n != 1)
            throw Error(u"O cheque %1 não está mais em carteira (foi depositado, substituído ou cancelado em outro "
                        "terminal); nada foi depositado."_s.arg(c.nrcheque));
        depositados << c.autocod;
    }
    tx.commit();
    return depositados;
}

// ---- Summaries ----

namespace {

// Runs a summary query that must return code, name, status and sum, in that order. The code goes
// through text because it may come from a text column; a null one becomes 0, so entries without a
// code still show up as a line.
QList<LinhaDoResumo> linhas(Session &s, const QString &sqlText, const QVariantList &v)
{
    QList<LinhaDoResumo> lista;
    QSqlQuery q = s.exec(sqlText, v);
    while (q.next())
        lista << LinhaDoResumo{q.value(0).toString().trimmed().toInt(), q.value(1).toString().trimmed(),
                               q.value(2).toString().trimmed(), sql::money(q.value(3))};
    return lista;
}

} // namespace

// Sums the day's entries of one carrier in three ways, with a separate line for "C" and for "D".
// The three queries share the same condition and values, so they cover the same entries and their
// totals agree.
ResumoDoCaixa ResumoDoDia(Session &s, int codpor, const QDate &dia)
{
    const QVariantList v{InicioDoDia(dia), FimDoDia(dia), codpor};
    const QString onde = u"WHERE F.DATALAN >= ? AND F.DATALAN < ? AND F.CODPOR = ?"_s;
    ResumoDoCaixa r;
    // The names are not part of GROUP BY, so MIN() picks one for each code; grouping by name as
    // well could split a code into several lines.
    r.porPortador = linhas(s,
                           u"SELECT F.CODPOR, MIN(B.DEBAN), F.STATUS, SUM(F.VALOR) FROM T_FLUXOCX F %1 %2 "
                           "GROUP BY F.CODPOR, F.STATUS ORDER BY F.CODPOR, F.STATUS"_s.arg(JuncaoDoPortador(), onde),
                           v);
    r.porTipo = linhas(s,
                       u"SELECT F.CDTPG, MIN(T.DETPG), F.STATUS, SUM(F.VALOR) FROM T_FLUXOCX F LEFT JOIN T_TPGTO T ON "
                       "T.CDTPG = F.CDTPG %1 GROUP BY F.CDTPG, F.STATUS ORDER BY F.CDTPG, F.STATUS"_s.arg(onde),
                       v);
    r.porConta = linhas(s,
                        u"SELECT F.CODRED, MIN(P.DECTA), F.STATUS, SUM(F.VALOR) FROM T_FLUXOCX F LEFT JOIN T_PLACON P "
                        "ON P.CODRED = F.CODRED %1 GROUP BY F.CODRED, F.STATUS ORDER BY F.STATUS, MIN(P.DECTA)"_s.arg(onde),
                        v);
    return r;
}

// Gives balances accumulated from the first entry up to the end of the day, not the movement of
// that day. porConta stays empty here, and the status of each line is blank because "C" and "D"
// are already netted.
ResumoDoCaixa ResumoGeral(Session &s, const QDate &dia, std::optional<int> codpor)
{
    // "C" adds and "D" subtracts: entries of C 100.00 and D 30.00 give 70.00. Another status
    // counts as 0 but still brings its code into the list.
    const QString saldo = u"SUM(CASE WHEN F.STATUS = 'C' THEN F.VALOR WHEN F.STATUS = 'D' THEN -F.VALOR ELSE 0 END)"_s;
    ResumoDoCaixa r;
    QVariantList v{FimDoDia(dia)};
    QString ondeTipo = u"WHERE F.DATALAN < ?"_s;
    // The carrier narrows only the list by payment type; the list by carrier below keeps showing
    // all of them.
    if (codpor) {
        ondeTipo += u" AND F.CODPOR = ?"_s;
        v << *codpor;
    }
    r.porTipo = linhas(s,
                       u"SELECT F.CDTPG, MIN(T.DETPG), '', %1 FROM T_FLUXOCX F LEFT JOIN T_TPGTO T ON T.CDTPG = F.CDTPG "
                       "%2 GROUP BY F.CDTPG ORDER BY F.CDTPG"_s.arg(saldo, ondeTipo),
                       v);
    r.porPortador = linhas(s,
                           u"SELECT F.CODPOR, MIN(B.DEBAN), '', %1 FROM T_FLUXOCX F %2 WHERE F.DATALAN < ? "
                           "GROUP BY F.CODPOR ORDER BY F.CODPOR"_s.arg(saldo, JuncaoDoPortador()),
                           {FimDoDia(dia)});
    return r;
}

// ---- Cash-flow report ----

Currency DiaDoFluxoDoCaixa::saldo() const
{
    // The net movement of this day alone: credits of 50.00 and debits of 80.00 give -30.00. The
    // balance of earlier days is not included.
    Currency c;
    for (const LinhaDoFluxoDoCaixa &l : linhas)
        c += l.credito - l.debito;
    return c;
}

namespace {

// The conditions of the cash-flow list: the company and carrier (also those
// of the opening balance, in "comuns"/"valoresComuns"), the period, the
// account and its sub-accounts, the user, the history and the carrier rights.
QStringList condicoesDoFluxo(Session &s, const FiltroDoFluxoDoCaixa &f, const PortadoresPermitidos &portadores,
                             QVariantList &vl, QStringList *comunsFora = nullptr, QVariantList *valoresComuns = nullptr)
{
    QStringList comuns;
    QVariantList v;
    if (f.cdemp) {
        comuns << u"F.CDEMP = ?"_s;
        v << *f.cdemp;
    }
    if (f.codpor) {
        comuns << u"F.CODPOR = ?"_s;
        v << *f.codpor;
    }
    // The list starts from the common conditions and grows on its own from here, so the period and
    // the filters below do not reach the opening balance. Each condition must append its value to
    // vl in the same order, as they are bound by position.
    QStringList lista = comuns;
    vl = v;
    if (f.ini) {
        lista << u"F.DATALAN >= ?"_s;
        vl << InicioDoDia(*f.ini);
    }
    if (f.fin) {
        lista << u"F.DATALAN < ?"_s;
        vl << FimDoDia(*f.fin);
    }
    // A typed account code takes precedence: codred is looked at only when codcta is blank.
    if (!f.codcta.trimmed().isEmpty()) {
        lista << u"F.CODRED IN (SELECT P2.CODRED FROM T_PLACON P2 WHERE P2.CODCTA LIKE ?)"_s;
        vl << f.codcta.trimmed() + u"%"_s;
    } else if (f.codred) {
        lista << u"F.CODRED = ?"_s;
        vl << *f.codred;
    }
    if (!f.codusu.trimmed().isEmpty()) {
        lista << u"F.CODUSU = ?"_s;
        vl << f.codusu.trimmed();
    }
    const QString hist = f.historico.trimmed();
    if (!hist.isEmpty()) {
        // The text typed matches itself only: a "%" or "_" in it is no wildcard.
        lista << s.dialect().ciLike(u"F.HISTO"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        // The text matches the start of the history unless it was typed with a leading space,
        // which makes it match anywhere: "luz" searches for "luz%", " luz" for "%luz%". The space
        // is tested on the original text because hist is already trimmed.
        vl << (f.historico.startsWith(u' ') ? u"%"_s : QString()) + EscaparLike(hist) + u"%"_s;
    }
    // Receives vl to add values of its own, so its condition must join the list right after this
    // call, before any other value is appended.
    const QString direitos = portadores.condicao(s, u"F.CODPOR"_s, vl);
    if (!direitos.isEmpty())
        lista << direitos;
    if (comunsFora)
        *comunsFora = comuns;
    if (valoresComuns)
        *valoresComuns = v;
    return lista;
}

// The entries of the list with the names beside them, by date.
QSqlQuery lerFluxo(Session &s, const QString &colunas, const QStringList &lista, const QVariantList &vl)
{
    return s.exec(u"SELECT %1 FROM T_FLUXOCX F LEFT JOIN T_PLACON P ON P.CODRED = F.CODRED LEFT JOIN T_TPGTO T ON "
                  "T.CDTPG = F.CDTPG %2 %3 ORDER BY F.DATALAN, F.NRLAN"_s
                      .arg(colunas, JuncaoDoPortador(),
                           lista.isEmpty() ? QString() : u"WHERE "_s + lista.join(u" AND "_s)),
                  vl);
}

// The opening balance: "C" less "D" before the first day, of the company and
// carrier chosen.
Currency saldoAnteriorDoFluxo(Session &s, const QDate &ini, QStringList antes, QVariantList v)
{
    // Both lists were passed by value, so adding the date here leaves the caller's untouched. It
    // also ensures that WHERE is never empty when neither company nor carrier was chosen.
    antes << u"F.DATALAN < ?"_s;
    v << InicioDoDia(ini);
    QSqlQuery q = s.exec(
        u"SELECT F.STATUS, SUM(F.VALOR) FROM T_FLUXOCX F WHERE %1 GROUP BY F.STATUS"_s.arg(antes.join(u" AND "_s)), v);
    Currency c, d;
    while (q.next()) {
        const QString st = q.value(0).toString().trimmed();
        if (st == u"C"_s)
            c += sql::money(q.value(1));
        else if (st == u"D"_s)
            d += sql::money(q.value(1));
    }
    return c - d;
}

} // namespace

// Builds the cash-flow report: entries grouped by day, the totals of credits and debits, and the
// opening balance. The totals cover only the listed entries; the opening balance is kept apart in
// "anterior".
FluxoDoLivroCaixa MontarFluxoDeCaixa(Session &s, const FiltroDoFluxoDoCaixa &f, const PortadoresPermitidos &portadores)
{
    QVariantList vl;
    QStringList comuns;
    QVariantList v;
    const QStringList lista = condicoesDoFluxo(s, f, portadores, vl, &comuns, &v);
    FluxoDoLivroCaixa fluxo;
    QSqlQuery q = lerFluxo(s, u"F.DATALAN, P.DECTA, F.HISTO, T.DETPG, F.NUMDOC, B.DEBAN, F.STATUS, F.VALOR"_s, lista, vl);
    while (q.next()) {
        LinhaDoFluxoDoCaixa l;
        l.datalan = sql::dateTime(q.value(0));
        l.decta = q.value(1).toString().trimmed();
        l.histo = q.value(2).toString().trimmed();
        l.detpg = q.value(3).toString().trimmed();
        l.numdoc = q.value(4).toString().trimmed();
        l.deban = q.value(5).toString().trimmed();
        const QString st = q.value(6).toString().trimmed();
        const Currency valor = sql::money(q.value(7));
        // Only one side is filled, the other staying at zero. An entry with another status is
        // still listed, with both sides at zero, and does not change the totals.
        if (st == u"C"_s)
            l.credito = valor;
        else if (st == u"D"_s)
            l.debito = valor;
        fluxo.creditos += l.credito;
        fluxo.debitos += l.debito;
        // A new day opens when the date differs from that of the last one, which works only
        // because lerFluxo orders by DATALAN. The time is left out, so entries at 09:00 and 17:00
        // share a day.
        if (fluxo.dias.isEmpty() || fluxo.dias.last().dia != l.datalan.date())
            fluxo.dias << DiaDoFluxoDoCaixa{l.datalan.date(), {}};
        fluxo.dias.last().linhas << l;
    }
    // Without a first day there is no "before", so the opening balance keeps its initial value.
    if (f.ini)
        fluxo.anterior = saldoAnteriorDoFluxo(s, *f.ini, comuns, v);
    return fluxo;
}

// Gives the entries selected by the same conditions as MontarFluxoDeCaixa, but as flat rows of
// text with all the columns of T_FLUXOCX and the names beside them.
ListaDoFluxoParaExportar ExportarFluxoDeCaixa(Session &s, const FiltroDoFluxoDoCaixa &f,
                                              const PortadoresPermitidos &portadores)
{
    QVariantList vl;
    QStringList comuns;
    QVariantList v;
    const QStringList lista = condicoesDoFluxo(s, f, portadores, vl, &comuns, &v);
    const Currency anterior = f.ini ? saldoAnteriorDoFluxo(s, *f.ini, comuns, v) : Currency();
    QSqlQuery q = lerFluxo(s, u"F.*, T.DETPG, P.DECTA, B.DEBAN"_s, lista, vl);
    ListaDoFluxoParaExportar r;
    const QSqlRecord registro = q.record();
    int colunaDoValor = -1, colunaDoStatus = -1, colunaDaData = -1;
    // The columns come from "F.*", so their positions depend on the table and are looked up by
    // name. Lower case makes the search independent of how the database spells them; a column not
    // found stays at -1 and gets no special treatment.
    for (int i = 0; i < registro.count(); ++i) {
        const QString nome = registro.fieldName(i).toLower();
        if (nome == u"valor"_s)
            colunaDoValor = i;
        else if (nome == u"status"_s)
            colunaDoStatus = i;
        else if (nome == u"datalan"_s)
            colunaDaData = i;
        r.colunas << nome;
    }
    // These three headings match the three cells added to the end of each row below and must keep
    // their order.
    r.colunas << u"credito"_s << u"Debito"_s << u"sldant"_s;
    while (q.next()) {
        QStringList linha;
        Currency valor;
        for (int i = 0; i < registro.count(); ++i) {
            if (i == colunaDoValor) {
                valor = sql::money(q.value(i));
                linha << valor.toString(2);
            } else if (i == colunaDaData) {
                linha << sql::dateTime(q.value(i)).toString(u"dd/MM/yyyy HH:mm:ss"_s);
            } else {
                linha << q.value(i).toString().trimmed();
            }
        }
        // Read only after the whole row was gone through, since the value column may come before
        // or after the status. An entry "C" of 10.00 fills credito and leaves Debito blank; the
        // opening balance repeats on every row.
        const QString st = colunaDoStatus >= 0 ? q.value(colunaDoStatus).toString().trimmed() : QString();
        linha << (st == u"C"_s ? valor.toString(2) : QString()) << (st == u"D"_s ? valor.toString(2) : QString())
              << anterior.toString(2);
        r.linhas << linha;
    }
    return r;
}

} // namespace vx::finance
