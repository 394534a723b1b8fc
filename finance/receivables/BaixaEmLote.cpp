/*
 * Settles or regroups many open receivables at once. ListarTitulosDaBaixa reads them with their
 * amounts due, either by screen filters or by the bank numbers that NossosNumerosDoRetorno
 * extracts from a return file. The marked rows then go either to AgruparTitulos, which cancels
 * them and creates new instalments, or through LancamentosDaBaixa to ConfirmarBaixa, which pays
 * them off. Both writers use one transaction and require each title to be still open, so one stale
 * row stops the whole batch. Receipt text is built from the summary of the same marked rows.
 */
#include "finance/receivables/BaixaEmLote.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/entities/TT_RECIBO.h"
#include "core/orm/SimpleDAO.h"
#include "core/procedures/ReceivableProcedures.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "finance/receivables/HoraDoServidor.h"
#include "finance/receivables/CondicoesSql.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

namespace {

// Binds a date as the first moment of its day, so the stored value carries no time of day.
QVariant dia(const QDate &d)
{
    return sql::bind(d.startOfDay());
}

} // namespace

// The select list is read by position further down, so both must change together. The inner join
// on T_CLI leaves out a title with no matching customer, while a title without account or carrier
// rows is kept.
QList<TituloDaBaixa> ListarTitulosDaBaixa(Session &session, const FiltroDaBaixa &f, const QDate &hoje)
{
    QString sqlText =
        u"SELECT R.AUTOCOD, R.CODEMP, R.NRTIT, R.SEQTIT, R.CODPOR, R.VENTIT, R.VALTIT, R.JURDIA, R.PCTIT, "
        "COALESCE(R.VLDESC, 0), R.MULVEN, R.CUSTAS, %1, R.NUMNF, R.DTREG, R.NOSSONUM, R.EMPCLI, R.CODCLI, R.CODRED, "
        "R.VENCLI, R.CDTPG, C.CNPJ_CPFCLI, P.DECTA, B.TXEMISBOL, R.JUROSPORPERIODO, R.MULTAPORPERIODO, R.PERIODO, "
        "R.STATIT, R.NRVEN FROM T_REC R JOIN T_CLI C ON C.CDCLI = R.CODCLI AND C.CDEMP = R.EMPCLI "
        "LEFT JOIN T_PLACON P ON P.CODRED = R.CODRED%2 WHERE R.STATIT = 'A'"_s
            .arg(f.porFantasia ? u"C.FANTCLI"_s : u"C.DECLI"_s, JuncaoDoPortador(u"B"_s, u"R.CODPOR"_s));
    // Values must be added in the same order as their `?` marks appear in the text; each condition
    // below therefore extends both together.
    QVariantList v;
    // Bank numbers switch the listing to return-file mode: only the company and carrier filters
    // still apply, and the customer, period and remaining filters are ignored.
    const bool retorno = !f.nossosNumeros.isEmpty();
    if (f.cdemp > 0) {
        sqlText += u" AND R.CODEMP = ?"_s;
        v << f.cdemp;
    }
    if (f.codpor > 0) {
        sqlText += u" AND R.CODPOR = ?"_s;
        v << f.codpor;
    }
    if (retorno) {
        // One mark per number keeps the values bound: three numbers give "IN (?, ?, ?)".
        QStringList m;
        for (const QString &n : f.nossosNumeros) {
            m << u"?"_s;
            v << n;
        }
        sqlText += u" AND R.NOSSONUM IN (%1)"_s.arg(m.join(u", "_s));
    } else {
        if (!f.cliente.trimmed().isEmpty()) {
            if (f.porMatricula) {
                sqlText += u" AND C.MATRICULA = ?"_s;
                v << f.cliente.trimmed();
            } else {
                // A customer code must be a whole number that fits an int. Other text is refused
                // before the query runs, instead of being read as code 0.
                bool ok = false;
                const int codigo = f.cliente.trimmed().toInt(&ok);
                if (!ok)
                    throw Error(u"Informe somente números em Cliente."_s);
                sqlText += u" AND R.CODCLI = ?"_s;
                v << codigo;
            }
            // Applies only together with a customer, because T_CLI is keyed by code and company:
            // the same code may belong to different customers.
            if (f.empcad > 0) {
                sqlText += u" AND R.EMPCLI = ?"_s;
                v << f.empcad;
            }
        }
        if (!f.nossoNumero.trimmed().isEmpty()) {
            sqlText += u" AND R.NOSSONUM LIKE ? ESCAPE '\\'"_s;
            v << LikeContendo(f.nossoNumero);
        }
        if (f.cdtpg > 0) {
            sqlText += u" AND R.CDTPG = ?"_s;
            v << f.cdtpg;
        }
        // An optional rather than a "greater than zero" test, so 0 can be searched for; an unset
        // value means no filter.
        if (f.nrtit) {
            sqlText += u" AND R.NRTIT = ?"_s;
            v << *f.nrtit;
        }
        if (f.codred) {
            sqlText += u" AND R.CODRED = ?"_s;
            v << *f.codred;
        }
        if (!f.obs.trimmed().isEmpty()) {
            sqlText += u" AND R.OBSTIT LIKE ? ESCAPE '\\'"_s;
            v << LikeContendo(f.obs);
        }
        const QString coluna = f.porEmissao ? u"R.DTREG"_s : u"R.VENTIT"_s;
        CondicoesSql periodo;
        periodo.diasInteiros(coluna, f.ini, f.fin);
        sqlText += periodo.texto;
        v += periodo.valores;
    }
    // The order matters beyond display. AgruparTitulos and PreencherReciboDaBaixa take details
    // from the last row they are given, and ResumirBaixa removes only neighbouring repeats.
    sqlText += u" ORDER BY R.VENTIT, R.NRTIT, R.SEQTIT"_s;
    QList<TituloDaBaixa> out;
    QSqlQuery q = session.exec(sqlText, v);
    while (q.next()) {
        TituloDaBaixa t;
        // Titles found through a return file arrive already ticked; those from the screen filters
        // wait for the user.
        t.marcado = retorno;
        t.chave = {q.value(0).toInt(), q.value(1).toInt()};
        t.nrtit = q.value(2).toInt();
        t.seqtit = q.value(3).toInt();
        t.codpor = q.value(4).toInt();
        t.ventit = sql::dateTime(q.value(5)).date();
        t.valtit = sql::money(q.value(6));
        t.jurdia = sql::money(q.value(7));
        t.pctit = sql::money(q.value(8));
        t.vldesc = sql::money(q.value(9));
        t.mulven = sql::money(q.value(10));
        t.custas = sql::money(q.value(11));
        t.decli = q.value(12).toString().trimmed();
        t.numnf = q.value(13).toString().trimmed();
        t.dtreg = sql::dateTime(q.value(14));
        t.nossonum = q.value(15).toString().trimmed();
        t.empcli = q.value(16).toInt();
        t.codcli = q.value(17).toInt();
        t.codred = q.value(18).toInt();
        t.vencli = q.value(19).toInt();
        t.cdtpg = q.value(20).toInt();
        t.cnpjcpf = q.value(21).toString().trimmed();
        t.decta = q.value(22).toString().trimmed();
        t.txEmisBol = sql::money(q.value(23));
        t.jurosPorPeriodo = q.value(24).toString().trimmed();
        t.multaPorPeriodo = q.value(25).toString().trimmed();
        t.periodo = q.value(26).toInt();
        t.statit = q.value(27).toString().trimmed();
        t.nrven = q.value(28).toInt();
        // Without a valid interest date in the filter, today is used.
        t.dtBase = DataBaseDosJuros(t.ventit, f.dataDosJuros.isValid() ? f.dataDosJuros : hoje, hoje);
        t.dias = DiasDeAtraso(t.ventit, t.dtBase);
        // A title from a return file counts at least one day of delay, so 0 or -3 becomes 1. This
        // must come before the amount due is worked out, which takes the count as input.
        if (retorno && t.dias < 1)
            t.dias = 1;
        // Filled by position, so the values must follow the order of the fields in TituloDevido.
        TituloDevido d{t.valtit, t.pctit, t.jurdia, t.mulven, t.custas, t.vldesc,
                       t.ventit, t.statit, t.jurosPorPeriodo, t.periodo};
        t.devido = CalcularValorDevido(d, t.dias, t.dtBase);
        out << t;
    }
    return out;
}

// Unmarked rows are skipped, and the amount to receive is the sum of the three totals gathered
// here, so the figures shown always add up.
TotaisDaBaixa TotaisDosMarcados(const QList<TituloDaBaixa> &titulos)
{
    TotaisDaBaixa t;
    for (const TituloDaBaixa &r : titulos) {
        if (!r.marcado)
            continue;
        ++t.marcados;
        t.principal += r.principal();
        t.multas += r.devido.multa;
        t.juros += r.devido.juros;
    }
    t.receber = t.principal + t.multas + t.juros;
    return t;
}

// Only "S" turns the restriction on. The single settlement asks the same question, so both ways of
// settling obey one setting.
bool SoEmpresaDoTitulo(Session &session)
{
    return session.scalar(u"SELECT NEGABXTITUTRAEMP FROM T_CONFIG"_s).toString().trimmed() == u"S"_s;
}

// The configuration is read only if some title belongs to another company; an empty list passes.
void ValidarEmpresasDoLote(Session &session, const QList<int> &empresasDaLista, int empresaLogada)
{
    const bool outra = std::any_of(empresasDaLista.begin(), empresasDaLista.end(),
                                   [&](int cdemp) { return cdemp != empresaLogada; });
    if (outra && SoEmpresaDoTitulo(session))
        throw Error(u"Nesta consulta existem títulos de outra empresa que poderão ser baixados somente pelas mesmas!"_s);
}

// The first three characters of `portador` choose the column layout. Offsets count from 0, and a
// line too short for them yields an empty text and is skipped. A prefix other than the two handled
// collects nothing, so it ends in the same error as a file without usable lines.
QStringList NossosNumerosDoRetorno(const QString &caminho, const QString &portador)
{
    QFile arquivo(caminho);
    if (caminho.trimmed().isEmpty() || !QFileInfo(caminho).isFile())
        throw Error(u"Arquivo não encontrado!"_s);
    // Size is checked before opening, so a large file chosen by mistake is never read.
    if (QFileInfo(caminho).size() > TamanhoMaximoDoRetorno)
        throw Error(u"O arquivo de retorno tem mais de %1 MB; confira se é mesmo o retorno do banco."_s.arg(
            TamanhoMaximoDoRetorno / (1024 * 1024)));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Error(u"Não foi possível ler o arquivo de retorno: %1"_s.arg(arquivo.errorString()));
    const QString banco = portador.trimmed().left(3);
    QStringList numeros;
    while (!arquivo.atEnd()) {
        // Bank files are plain ASCII; Latin-1 keeps every column in place.
        QString linha = QString::fromLatin1(arquivo.readLine());
        while (linha.endsWith(u'\n') || linha.endsWith(u'\r'))
            linha.chop(1);
        // Only lines beginning with "1" are considered; the rest carry no number for this purpose.
        if (!linha.startsWith(u'1'))
            continue;
        QString numero;
        if (banco == u"341"_s) {
            // In this layout the number counts only when the six columns at offset 295 are not
            // blank.
            if (!linha.mid(295, 6).trimmed().isEmpty())
                numero = linha.mid(62, 8).trimmed();
        } else if (banco == u"237"_s) {
            numero = linha.mid(70, 11).trimmed();
        }
        // Repeated numbers are kept; in the IN list of ListarTitulosDaBaixa they still match a
        // title only once.
        if (!numero.isEmpty())
            numeros << numero;
    }
    if (numeros.isEmpty())
        throw Error(u"Arquivo Inválido!!!"_s);
    return numeros;
}

// Each part is rounded to cents and the last takes what remains, so the parts always sum to the
// total: 100.00 in 3 gives 33.33, 33.33 and 33.34, and 200.00 gives 66.67, 66.67 and 66.66.
QList<Currency> ParcelasDoAgrupamento(Currency total, int quantidade)
{
    if (quantidade < 1)
        throw Error(u"Informe uma quantidade de parcelas maior que zero."_s);
    const Currency parcela = (total / quantidade).roundedHalfAwayFromZero(2);
    QList<Currency> out(quantidade, parcela);
    out.last() = total - parcela * (quantidade - 1);
    return out;
}

// Replaces the marked titles by `quantidade` new ones under a single number. The arguments are
// checked before anything is written, and a title that is no longer open abandons the whole
// grouping.
int AgruparTitulos(Session &session, const QList<TituloDaBaixa> &marcados, int quantidade, int intervalo, int cdemp,
                   const QString &usuario, const QDateTime &agora)
{
    if (marcados.isEmpty())
        throw Error(u"Você precisa selecionar os títulos a agrupar!"_s);
    if (quantidade < 1)
        throw Error(u"Informe uma quantidade de parcelas maior que zero; nada foi agrupado."_s);
    if (intervalo < 0)
        throw Error(u"O intervalo entre as parcelas não pode ser negativo; nada foi agrupado."_s);
    // The last marked title supplies the customer, carrier, account, payment type and rates of the
    // new ones, so the order of `marcados` affects the result.
    const TituloDaBaixa &ultimo = marcados.last();
    Currency soma;
    QString lista;
    for (const TituloDaBaixa &t : marcados) {
        // Adds the full amount due, not just the principal, so charges run up until now become
        // part of the new titles' value.
        soma += t.devido.total;
        lista += u" %1/%2"_s.arg(t.nrtit).arg(t.seqtit);
    }
    const QList<Currency> valores = ParcelasDoAgrupamento(soma, quantidade);
    // Keeps the remark within 60 characters. A list of up to 48 follows the 11-character prefix
    // whole, making 59; a longer one is cut to 39 and closed with 10 more, making exactly 60.
    const QString obs = lista.size() < 49 ? u"Agrup. Tit."_s + lista : u"Agrup. Tit."_s + lista.left(39) + u" e outros."_s;
    Transaction tx(session);
    const int nrtit = procedures::nextTitleNumber(session);
    // Taken once, so the cancelled titles and their replacements carry the same moment.
    const QVariant carimbo = AgoraNoServidorLigado(session);
    for (const TituloDaBaixa &t : marcados) {
        // The status test in the WHERE clause is what detects a title settled elsewhere. It also
        // catches a title listed twice, since the first pass has already changed its status to
        // 'C'.
        const int n = session.command(u"UPDATE T_REC SET DTSTA = ?, STATIT = 'C', OBSTIT = ? WHERE AUTOCOD = ? AND "
                                      "CODEMP = ? AND STATIT = 'A'"_s,
                                      {carimbo, u"Titulo agrupado no Titulo Nro. %1"_s.arg(nrtit),
                                       t.chave.autocod, t.chave.codemp});
        if (n != 1)
            throw Error(u"O título %1/%2 não está mais em aberto; nada foi agrupado."_s.arg(t.nrtit).arg(t.seqtit));
    }
    const QDate hoje = agora.date();
    // Counting from 1 puts the first due date one interval after today: 30 days apart gives 30,
    // 60, 90. An interval of 0 makes all of them due today. The product is widened to 64 bits
    // before multiplying, so large inputs do not overflow an int.
    for (int k = 1; k <= quantidade; ++k) {
        session.command(u"INSERT INTO T_REC (STATIT, NRTIT, SEQTIT, CODEMP, EMPCLI, CODCLI, CODPOR, CODRED, CDTPG, "
                        "VENCLI, JURDIA, MULVEN, DTREG, DTSTA, VALTIT, VENTIT, USUSTA, OBSTIT, CUSTAS, EMTBOR, "
                        "PROTESTOSN, NRVEN, VLDESC, GERADOPOR) VALUES ('A', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "?, ?, ?, 0, 'N', 'N', 0, 0, 'IN')"_s,
                        {nrtit, k, cdemp, ultimo.empcli, ultimo.codcli, ultimo.codpor, ultimo.codred, ultimo.cdtpg,
                         ultimo.vencli, ultimo.jurdia.toVariant(), ultimo.mulven.toVariant(), dia(hoje),
                         carimbo, valores[k - 1].toVariant(), dia(hoje.addDays(qint64(k) * intervalo)),
                         sql::fit(u"T_REC"_s, u"USUSTA"_s, usuario), sql::fit(u"T_REC"_s, u"OBSTIT"_s, obs)});
    }
    tx.commit();
    return nrtit;
}

// A month outside 1 to 12 gives an empty text, which covers the 0 that an invalid QDate returns.
QString NomeDoMes(int mes)
{
    static const char *const nomes[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                        "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

// The list counts from 0, so month 1 sits at index 0.
QStringList NomesDosMeses()
{
    QStringList m;
    for (int i = 1; i <= 12; ++i)
        m << NomeDoMes(i);
    return m;
}

// Spreads one sentence over three receipt lines of 60, 60 and 40 characters; text beyond 160 is
// dropped. A line shorter than 45 also gets the month and year of the due date: "123/1, " due in
// January 2024 gives "REF PAGAMENTO DO(S) TÍTULO (S) 123/1, DO MÊS DE JAN/2024". A first line that
// short means the whole text fitted, so the other two stay empty.
ReferenciasDoRecibo MontarReferencias(const QString &titulos, const QDate &vencimento)
{
    const QString r = u"REF PAGAMENTO DO(S) TÍTULO (S) "_s + titulos;
    const QString sufixo = u" DO MÊS DE %1/%2"_s.arg(NomeDoMes(vencimento.month()).left(3))
                               .arg(vencimento.year(), 4, 10, QLatin1Char('0'));
    ReferenciasDoRecibo out;
    out.ref1 = r.left(60);
    if (out.ref1.size() < 45)
        out.ref1 = (r.trimmed() + sufixo).left(60);
    out.ref2 = r.mid(60, 60).trimmed();
    if (!out.ref2.isEmpty() && out.ref2.size() < 45)
        out.ref2 = (out.ref2 + sufixo).left(60);
    out.ref3 = r.mid(120, 40);
    if (!out.ref3.isEmpty() && out.ref3.size() < 45)
        out.ref3 = (out.ref3.trimmed() + sufixo).left(60);
    return out;
}

// Only proposes the entries. Each starts as included, and ConfirmarBaixa posts those whose
// `incluir` is still true. Every title gives a principal, while fine, interest and boleto fee
// appear only above zero.
QList<LancamentoDaBaixa> LancamentosDaBaixa(const QList<TituloDaBaixa> &marcados, const DadosDaBaixa &d,
                                            const ContasDaBaixa &contas)
{
    QList<LancamentoDaBaixa> out;
    for (const TituloDaBaixa &t : marcados) {
        LancamentoNoCaixa base;
        base.cdemp = d.cdemp;
        base.codusu = d.usuario;
        base.datalan = d.dataBaixa;
        base.numdoc = u"R-%1/%2"_s.arg(t.nrtit).arg(t.seqtit);
        base.cdtpg = d.cdtpg;
        base.histo = t.decli;
        base.status = u"C"_s;
        base.codpor = d.codpor;
        base.tpimp = u"R"_s;
        LancamentoNoCaixa principal = base;
        // An account chosen for the batch replaces the title's own. ConfirmarBaixa applies the
        // same choice to the settlement row, so the two agree.
        principal.codred = d.codred.value_or(t.codred);
        principal.histo = t.decli.left(60);
        principal.valor = t.principal();
        out << LancamentoDaBaixa{TipoDoLancamento::Principal, principal, true};
        if (t.devido.multa > Currency()) {
            LancamentoNoCaixa m = base;
            m.codred = contas.multas;
            m.valor = t.devido.multa;
            out << LancamentoDaBaixa{TipoDoLancamento::Multa, m, true};
        }
        if (t.devido.juros > Currency()) {
            LancamentoNoCaixa j = base;
            j.codred = contas.juros;
            j.valor = t.devido.juros;
            out << LancamentoDaBaixa{TipoDoLancamento::Juros, j, true};
        }
        if (t.txEmisBol > Currency()) {
            LancamentoNoCaixa x = base;
            x.codred = contas.taxaDoBoleto;
            // The fee is the one debit among the entries; the others keep the "C" set in the base.
            x.status = u"D"_s;
            x.valor = t.txEmisBol;
            out << LancamentoDaBaixa{TipoDoLancamento::TaxaDoBoleto, x, true};
        }
    }
    return out;
}

// The value adds every title, but a number equal to the one just before it is written once: 10/1,
// 10/1, 10/2 becomes "10/1, 10/2, ", with the closing separator kept.
BaixaGravada ResumirBaixa(const QList<TituloDaBaixa> &marcados)
{
    BaixaGravada b;
    QString anterior;
    for (const TituloDaBaixa &t : marcados) {
        b.valor += t.devido.total;
        const QString este = u"%1/%2, "_s.arg(t.nrtit).arg(t.seqtit);
        if (este != anterior)
            b.titulos += este;
        anterior = este;
    }
    return b;
}

// Only fills the record; ConfirmarBaixa inserts it. `baixa` must already hold the value and title
// list, as ResumirBaixa returns them. The customer and the month come from the last title, while
// the value is that of the whole batch.
void PreencherReciboDaBaixa(TT_RECIBO &recibo, const TituloDaBaixa &ultimo, const BaixaGravada &baixa,
                            const QString &usuario, int cdemp, const QDate &hoje)
{
    const ReferenciasDoRecibo ref = MontarReferencias(baixa.titulos, ultimo.ventit);
    recibo.SetDATA(hoje.startOfDay());
    recibo.SetCDCLI(ultimo.codcli);
    recibo.SetDECLI(ultimo.decli.trimmed().left(60));
    recibo.SetCNPJCPF(ultimo.cnpjcpf.left(18));
    recibo.SetEMPCLI(ultimo.empcli);
    recibo.SetREF1(ref.ref1);
    recibo.SetREF2(ref.ref2);
    recibo.SetREF3(ref.ref3);
    recibo.SetVALOR(baixa.valor);
    recibo.SetCDUSU(usuario.left(10));
    recibo.SetCDEMP(cdemp);
}

// Pays off each marked title by its full amount due. Cheques, titles, settlement rows, cash-book
// entries and receipt share one transaction, so a failure at any title prevents the commit of
// those before it.
BaixaGravada ConfirmarBaixa(Session &session, const QList<TituloDaBaixa> &marcados, const DadosDaBaixa &d,
                            const QList<LancamentoDaBaixa> &lancamentos, QList<ChequeRecebido> *cheques,
                            const ConfiguracaoDosCheques *configuracaoDosCheques, TT_RECIBO *recibo)
{
    if (marcados.isEmpty())
        throw Error(u"Nenhum título foi marcado para a baixa."_s);
    if (!d.dataBaixa.isValid())
        throw Error(u"Informe a data da baixa (dd/mm/aaaa); nada foi baixado."_s);
    // A null pointer and an empty list both mean that no cheques were given.
    const bool porCheque = cheques && !cheques->isEmpty();
    if (porCheque && !configuracaoDosCheques)
        throw Error(u"É preciso definir alguns parametros em configurações gerais..."_s);
    BaixaGravada b = ResumirBaixa(marcados);
    Transaction tx(session);
    // The cheques are stamped with the moment supplied or, when that is invalid, with the start of
    // the settlement date.
    if (porCheque)
        GravarCheques(session, *cheques, *configuracaoDosCheques,
                      {d.cdemp, d.usuario, d.agora.isValid() ? d.agora : d.dataBaixa.startOfDay()});
    const QString obs = d.obs.left(40);
    const QVariant carimbo = AgoraNoServidorLigado(session);
    for (const TituloDaBaixa &t : marcados) {
        // The title must still be open with what was listed: a settlement or
        // payment elsewhere since then stops the whole batch.
        const int n = session.command(u"UPDATE T_REC SET DTSTA = ?, PCTIT = COALESCE(PCTIT, 0) + ?, STATIT = 'Q' "
                                      "WHERE AUTOCOD = ? AND CODEMP = ? AND STATIT = 'A' AND "
                                      "ABS(COALESCE(PCTIT, 0) - CAST(? AS NUMERIC)) < 0.00005"_s,
                                      {carimbo, t.devido.total.toVariant(), t.chave.autocod, t.chave.codemp,
                                       t.pctit.toVariant()});
        // Zero rows means that the status is no longer 'A' or the paid amount differs from the one
        // listed. A title marked twice fails here too, because its first pass has already set it
        // to 'Q'.
        if (n != 1)
            throw Error(u"O título %1/%2 não está mais em aberto como foi listado (foi baixado ou recebido em outro "
                        "lugar). Nada foi baixado; consulte os títulos novamente."_s.arg(t.nrtit).arg(t.seqtit));
        session.command(u"INSERT INTO T_RECB (CODREC, DTBAI, VALOR, CODRED, CODUSU, CDTPG, OBS, DTREGISTRO, PORTBAIXA, "
                        "SALDO, EMPREC, CDEMP) VALUES (?, ?, ?, ?, ?, ?, ?, %1, ?, ?, ?, ?)"_s.arg(
                            session.dialect().now()),
                        {t.chave.autocod, dia(d.dataBaixa), t.devido.total.toVariant(), d.codred.value_or(t.codred),
                         sql::fit(u"T_RECB"_s, u"CODUSU"_s, d.usuario),
                         d.cdtpg, obs.isEmpty() ? sql::bind({}) : QVariant(obs), d.codpor,
                         (t.valtit - (t.devido.total + t.pctit)).toVariant(), t.chave.codemp, d.cdemp});
    }
    // With cheques, none of the prepared entries is posted, whatever their `incluir` says.
    if (!porCheque) {
        for (const LancamentoDaBaixa &l : lancamentos)
            if (l.incluir)
                GravarNoLivroCaixa(session, l.lancamento);
    }
    // Inserted before the commit, so a receipt cannot exist for a batch that failed. Its key is
    // read only after the insert; without a record, no receipt is written.
    if (recibo) {
        orm::TSimpleDAO<TT_RECIBO>(orm::TSimpleQuery::New(session)).Insert(*recibo);
        b.recibo = recibo->RECNO();
    }
    tx.commit();
    return b;
}

} // namespace vx::finance
