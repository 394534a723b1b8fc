/*
 * Bills members their monthly fee and settles the fees a spreadsheet reports as paid. ListarSocios
 * supplies the members that GerarCobrancaDoMes turns into titles; LerPlanilhaDeSocios supplies the
 * rows that ImportarMensalidadesPagas settles. Both halves recognise a fee title by the mark "GA"
 * and a due date on a month's last day, so the due-date helpers must stay common to them. Billing
 * and settlement open one transaction per title, but billing stops at the first error while
 * settlement records it and goes on.
 */
#include "finance/receivables/MensalidadesDeSocios.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/ReceivableProcedures.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "finance/receivables/HoraDoServidor.h"
#include "core/util/LeitorTabular.h"
#include "core/util/TextFold.h"
#include "finance/receivables/LivroCaixa.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

namespace sql = procedures::sql;

// The stored document with its punctuation taken out, as the database compares it.
const QString DocumentoSoNumeros =
    u"REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(C.CNPJ_CPFCLI, ''), '.', ''), '-', ''), '/', ''), ' ', '')"_s;

// The fee titles of a customer due on one of these days (whole days).
QString vencidosEm(int dias)
{
    // For two days this gives "((…) OR (…))". The outer parentheses matter: callers put the text
    // after AND, and a bare OR would let in titles of other customers.
    QStringList partes;
    for (int i = 0; i < dias; ++i)
        partes << u"(R.VENTIT >= ? AND R.VENTIT < ?)"_s;
    return u"("_s + partes.join(u" OR "_s) + u')';
}

void diasDoVencimento(QVariantList &valores, const QList<QDate> &dias)
{
    // Adds two values per day, matching the two placeholders vencidosEm writes for each. Callers
    // put the customer code in the list first, because its placeholder comes first in their SQL.
    for (const QDate &d : dias)
        valores << sql::bind(d.startOfDay()) << sql::bind(d.addDays(1).startOfDay());
}

QList<QDate> vencimentosDaImportacao(const QDate &hoje)
{
    // This month's due date, then last month's. On 31 March, addMonths(-1) gives the last day of
    // February, never a day in March, so the second date is right on long months too. The queries
    // fed from here call vencidosEm(2); the two counts must agree.
    return {VencimentoDaMensalidade(hoje), VencimentoDaMensalidade(hoje.addMonths(-1))};
}

Currency valorDaPlanilha(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    // The comma picks the parser: "1234,56" goes to the one for typed amounts, "1234.56" to the
    // invariant one. A blank cell was already taken as zero above, not as an error.
    const std::optional<Currency> v = t.contains(u',') ? Currency::parse(t) : Currency::parseInvariant(t);
    if (!v)
        throw Error(u"o valor \"%1\" não é um número"_s.arg(t));
    return *v;
}

} // namespace

QDate VencimentoDaMensalidade(const QDate &dia)
{
    // Any day of a month leads to the same date: 5 April and 20 April both give 30 April. That is
    // what lets a second run in the month find the first one's titles.
    return QDate(dia.year(), dia.month(), dia.daysInMonth());
}

QList<SocioDaCobranca> ListarSocios(Session &s, const FiltroDeSocios &f, Currency valor)
{
    // Each filter below adds its condition and its value together, keeping placeholders and values
    // in step. A blank filter adds neither, so with all three blank every active customer is
    // listed.
    QString onde = u" WHERE C.ATIVOCLI = 'S'"_s;
    QVariantList v;
    // The typed texts match only themselves ("%" and "_" included); the
    // name, typed in capitals, and the registration number find what is
    // stored in any case on both engines.
    if (!f.nome.trimmed().isEmpty()) {
        onde += u" AND "_s + s.dialect().ciLike(u"C.DECLI"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << LikeComecandoOuContendo(f.nome);
    }
    if (const QString d = TextFold::digitsOnly(f.documento); !d.isEmpty()) {
        onde += u" AND "_s + DocumentoSoNumeros + u" LIKE ? ESCAPE '\\'"_s;
        v << LikeComecandoCom(d);
    }
    if (!f.referencia.trimmed().isEmpty()) {
        onde += u" AND "_s + s.dialect().ciLike(u"C.MATRICULA"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << LikeComecandoCom(f.referencia);
    }
    QSqlQuery q = s.exec(u"SELECT C.CDCLI, C.DECLI, C.CNPJ_CPFCLI, C.MATRICULA, C.CDEMP FROM T_CLI C"_s + onde +
                             u" ORDER BY C.DECLI, C.CDCLI"_s,
                         v);
    // Every member gets the same fee. A company code that is null or zero becomes 1, since the
    // title is later written under this company.
    QList<SocioDaCobranca> out;
    while (q.next())
        out << SocioDaCobranca{q.value(0).toInt(), q.value(1).toString().trimmed(),
                               FormataCpfCnpj(TextFold::digitsOnly(q.value(2).toString())),
                               q.value(3).toString().trimmed(), valor,
                               q.value(4).toInt() > 0 ? q.value(4).toInt() : 1};
    return out;
}

CobrancaGerada GerarCobrancaDoMes(Session &s, const QList<SocioDaCobranca> &socios, const AutorDaCobranca &a)
{
    // One due date serves the whole run, taken from the author's clock and not read again, so a
    // run crossing midnight at month end cannot split between two months.
    const QDate vencimento = VencimentoDaMensalidade(a.agora.date());
    CobrancaGerada r;
    for (const SocioDaCobranca &socio : socios) {
        // The transaction lives inside the loop, so each member's title is committed, and the lock
        // on his row let go, before the next one is handled.
        try {
            Transaction tx(s);
            // Another terminal billing the same member waits here until its
            // title is committed, and then finds it: the check below and the
            // insert are one step for each member.
            s.exec(u"SELECT CDCLI FROM T_CLI WHERE CDCLI = ?"_s + sql::forUpdate(s), {socio.cdcli}).finish();
            QVariantList v{socio.cdcli};
            diasDoVencimento(v, {vencimento});
            // The title's status is not looked at: a fee already settled counts as existing and is
            // not billed again. The same holds for a member listed twice, whose second turn finds
            // the title from the first.
            if (s.scalar(u"SELECT COUNT(*) FROM T_REC R WHERE R.CODCLI = ? AND R.GERADOPOR = 'GA' AND "_s + vencidosEm(1),
                         v)
                    .toInt() > 0) {
                ++r.existentes;
                continue;
            }
            const int nrtit = procedures::nextTitleNumber(s);
            sql::insert(s, u"T_REC"_s,
                        {{u"CODEMP"_s, 1},
                         {u"NRTIT"_s, nrtit},
                         {u"SEQTIT"_s, 1},
                         {u"CODCLI"_s, socio.cdcli},
                         // The customer's own company: the other screens find a
                         // title's customer by his code and this company, and a
                         // member registered under another company than the first
                         // would have fee titles nobody could settle or list.
                         {u"EMPCLI"_s, socio.empcli},
                         {u"CODPOR"_s, 999},
                         {u"CODCON"_s, 6},
                         {u"DTREG"_s, sql::bind(a.agora.date().startOfDay())},
                         {u"VALTIT"_s, QVariant::fromValue(socio.valor)},
                         {u"VENTIT"_s, sql::bind(vencimento.startOfDay())},
                         {u"JURDIA"_s, QVariant::fromValue(a.jurdia)},
                         {u"MULVEN"_s, QVariant::fromValue(a.multa)},
                         {u"PCTIT"_s, QVariant::fromValue(Currency())},
                         {u"STATIT"_s, u"A"_s},
                         {u"USUSTA"_s, a.usuario},
                         {u"DTSTA"_s, AgoraNoServidorLigado(s)},
                         {u"CODRED"_s, 6},
                         {u"CDTPG"_s, a.cdtpg},
                         {u"GERADOPOR"_s, u"GA"_s}});
            tx.commit();
            ++r.gerados;
        } catch (const Error &e) {
            // Leaving by this throw ends the run without returning the counts. Running it again is
            // the way to resume: members already billed are counted as existing and the others get
            // their titles.
            throw Error(u"A cobrança parou em %1 (código %2): %3"_s.arg(socio.decli).arg(socio.cdcli).arg(e.message()));
        }
    }
    return r;
}

PlanilhaDeSocios LerPlanilhaDeSocios(Session &s, const QString &arquivo, const QDate &hoje)
{
    const QList<LeitorTabular::Linha> lidas = LeitorTabular::ler(arquivo);
    const QList<QDate> vencimentos = vencimentosDaImportacao(hoje);
    PlanilhaDeSocios p;
    // The number the next row must have, starting after the heading. With rows 2, 3 and 5 read,
    // row 5 meets an expected 4 and the list ends at row 3.
    int esperada = 2;
    for (const LeitorTabular::Linha &l : lidas) {
        if (l.numero < 2)
            continue;
        // A row left out by the reader is an empty one: the list ends there.
        const QString nome = l.campos.value(1).trimmed();
        if (l.numero != esperada || nome.isEmpty())
            break;
        ++esperada;
        LinhaDaPlanilhaDeSocios x;
        x.linha = l.numero;
        x.referencia = l.campos.value(0).trimmed();
        x.nome = nome;
        x.cpf = l.campos.value(2).trimmed();
        try {
            x.valor = valorDaPlanilha(l.campos.value(3));
        } catch (const Error &e) {
            // The bad row is not added and those after it are not looked at; the rows before it
            // are still returned along with the message.
            p.erro = u"Linha %1 da planilha: %2."_s.arg(l.numero).arg(e.message());
            break;
        }
        const QString digitos = TextFold::digitsOnly(x.cpf);
        // Without digits the search would compare against an empty text, which matches customers
        // with no document stored. Such a row is kept with its three flags false.
        if (!digitos.isEmpty()) {
            QSqlQuery q = s.exec(u"SELECT C.CDCLI, C.ATIVOCLI FROM T_CLI C WHERE "_s + DocumentoSoNumeros +
                                     u" = ? ORDER BY C.CDCLI"_s,
                                 {digitos});
            // Several customers may share a document. Each pass overwrites the flags, so the
            // highest code wins, the same customer that MAX(C.CDCLI) picks in
            // ImportarMensalidadesPagas. Change one choice and the flags shown would describe
            // someone other than the member settled.
            while (q.next()) {
                x.cadastrado = true;
                x.ativo = q.value(1).toString().trimmed() == u"S"_s;
                QVariantList v{q.value(0).toInt()};
                diasDoVencimento(v, vencimentos);
                x.lancado = s.scalar(u"SELECT COUNT(*) FROM T_REC R WHERE R.CODCLI = ? AND R.GERADOPOR = 'GA' AND "_s +
                                         vencidosEm(2),
                                     v)
                                .toInt() > 0;
            }
        }
        p.linhas << x;
    }
    return p;
}

ImportacaoDeMensalidades ImportarMensalidadesPagas(Session &s, const QList<LinhaDaPlanilhaDeSocios> &linhas,
                                                   const AutorDaCobranca &a)
{
    const QList<QDate> vencimentos = vencimentosDaImportacao(a.agora.date());
    ImportacaoDeMensalidades r;
    for (const LinhaDaPlanilhaDeSocios &l : linhas) {
        const QString digitos = TextFold::digitsOnly(l.cpf);
        // An empty text would match customers stored without a document, and MAX would then settle
        // the fees of one of them.
        if (digitos.isEmpty())
            continue;
        const QVariant membro = s.scalar(u"SELECT MAX(C.CDCLI) FROM T_CLI C WHERE "_s + DocumentoSoNumeros + u" = ?"_s,
                                         {digitos});
        if (membro.isNull())
            continue;
        const int cdcli = membro.toInt();
        // Goes into the settlement's OBS. It stays empty when the member has no T_SOCIO row; a row
        // with a blank option gives "Debito em conta".
        QString opcao;
        QSqlQuery socio = s.exec(u"SELECT OPCONTRIB FROM T_SOCIO WHERE CDCLI = ? ORDER BY AUTOCOD"_s, {cdcli});
        if (socio.next())
            opcao = socio.value(0).toString().trimmed().isEmpty() ? u"Debito em conta"_s
                                                                  : socio.value(0).toString().trimmed();
        socio.finish();
        QVariantList v{cdcli};
        diasDoVencimento(v, vencimentos);
        QSqlQuery q = s.exec(u"SELECT R.AUTOCOD, R.NRTIT, R.SEQTIT, R.VALTIT, R.PCTIT, R.CODRED, R.CODPOR, R.EMPCLI, "
                             "R.CODEMP FROM T_REC R WHERE R.CODCLI = ? AND R.STATIT = 'A' AND R.GERADOPOR = 'GA' AND "_s +
                                 vencidosEm(2) + u" ORDER BY R.VENTIT, R.AUTOCOD"_s,
                             v);
        struct Titulo
        {
            int autocod, nrtit, seqtit, codred, codpor, empcli, codemp;
            Currency valtit, pctit;
        };
        // The titles are read out and the query finished before any is settled, so no cursor is
        // open on T_REC while the loop updates it.
        QList<Titulo> titulos;
        while (q.next())
            titulos << Titulo{q.value(0).toInt(),        q.value(1).toInt(), q.value(2).toInt(),
                              q.value(5).toInt(),        q.value(6).toInt(), q.value(7).toInt(),
                              q.value(8).toInt(),        sql::money(q.value(3)), sql::money(q.value(4))};
        q.finish();
        for (const Titulo &t : titulos) {
            try {
                // The sheet's amount plays no part. A title of 50.00 with 20.00 paid is settled
                // for 30.00: the settlement and cash-book rows carry 30.00, while PCTIT becomes
                // the full 50.00.
                const Currency saldo = t.valtit - t.pctit;
                if (!(saldo > Currency()))
                    throw Error(u"não há saldo a baixar"_s);
                // Title, settlement and cash-book row stand or fall together: an Error from any
                // step skips the commit and becomes a line in falhas, and the next title goes on.
                Transaction tx(s);
                // Only while the title is as read: a terminal that settled it meanwhile wins.
                if (s.command(u"UPDATE T_REC SET STATIT = 'Q', PCTIT = ?, DTSTA = ?, USUSTA = ? WHERE AUTOCOD = ? AND "
                              "STATIT = 'A' AND PCTIT = ?"_s,
                              {QVariant::fromValue(t.valtit), AgoraNoServidorLigado(s), a.usuario, t.autocod,
                               QVariant::fromValue(t.pctit)}) != 1)
                    throw Error(u"o título mudou enquanto era baixado"_s);
                sql::insert(s, u"T_RECB"_s,
                            {{u"CODREC"_s, t.autocod},
                             {u"DTBAI"_s, sql::bind(a.agora.date().startOfDay())},
                             {u"VALOR"_s, QVariant::fromValue(saldo)},
                             {u"CODRED"_s, t.codred},
                             {u"CODUSU"_s, a.usuario},
                             {u"CDTPG"_s, a.cdtpg},
                             {u"OBS"_s, opcao},
                             // The import of the day's settlements into the cash book
                             // picks them by this moment: the server's, as every
                             // other settlement writes it.
                             {u"DTREGISTRO"_s, AgoraNoServidorLigado(s)},
                             {u"PORTBAIXA"_s, t.codpor},
                             {u"POTBAIXA"_s, t.codpor},
                             {u"SALDO"_s, QVariant::fromValue(Currency())},
                             {u"CDEMP"_s, a.cdemp},
                             {u"EMPREC"_s, t.codemp}});
                // The status keeps its default "C", money in. The administrator flag also keeps
                // its default, so on a day closed for this carrier the entry is refused and the
                // title stays open.
                LancamentoNoCaixa c;
                c.cdemp = a.cdemp;
                c.codusu = a.usuario;
                c.datalan = a.agora.date();
                c.numdoc = u"R-%1/%2"_s.arg(t.nrtit).arg(t.seqtit);
                c.codred = t.codred;
                c.cdtpg = a.cdtpg;
                c.histo = l.nome.left(60);
                c.valor = saldo;
                c.codpor = t.codpor;
                c.tpimp = u"S"_s;
                c.registro = a.agora;
                GravarNoLivroCaixa(s, c);
                tx.commit();
                // Counted only after the commit, so the total never includes a title that failed.
                // A second row for the same member finds no open titles and adds nothing.
                ++r.baixados;
            } catch (const Error &e) {
                r.falhas << u"Título %1/%2 de %3: %4"_s.arg(t.nrtit).arg(t.seqtit).arg(l.nome, e.message());
            }
        }
    }
    return r;
}

} // namespace vx::finance
