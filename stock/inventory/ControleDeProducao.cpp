/*
 * Turns the sales tables into a board of production orders and, for one chosen order, into its
 * items, delivery address or a representative printout written as PDF. For the board,
 * AplicarDireitosAoPeriodo adjusts the period in the filter, ConsultarProducao builds one SQL
 * statement from that filter, and an OrdemDeProducao it returns can be handed on to
 * EnderecoDeEntregaDaOrdem. For the printout, LerPedidoDoRepresentante gathers everything into a
 * plain PedidoDoRepresentante, and ImprimirPedidoDoRepresentante lays that out without touching
 * the database. The functions share no state beyond the Session passed in. Input that should be a
 * number and is not raises Error in the board's filters.
 */
#include "stock/inventory/ControleDeProducao.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/report/Band.h"
#include "core/report/Controls.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"
#include "stock/inventory/DatasNoBanco.h"
#include "stock/inventory/ImpressosDaConsulta.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QFile>
#include <QImage>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Reads the code from the first three characters of a list entry, so "001 - NOME" gives 1 and the
// rest of the text is never parsed. A blank entry would raise the error, which is why the callers
// test for blank before calling.
qint64 codigoDaLista(const QString &entrada)
{
    bool ok = false;
    const qint64 n = entrada.left(3).trimmed().toLongLong(&ok);
    if (!ok)
        throw Error(u"Entrada inválida: "_s + entrada.trimmed());
    return n;
}

// The separated quantity of an item line, cancelled separations left out.
const QString Separado =
    u"COALESCE((SELECT SUM(SP.QTDESEP) FROM T_ITSEP SP WHERE SP.EMPVEN = IV.EMPVEN AND SP.NRVEN = IV.NRVEN_IV AND "
    "SP.EMPITEM = IV.EMPITEM AND SP.CDITEM = IV.CDITEM_IV AND SP.SEQITSVEN = IV.REGISTRO AND "
    "COALESCE(SP.STSEP, 'A') <> 'C'), 0)"_s;
// Its produced quantity: the production entries posted for the order.
const QString Produzido =
    u"COALESCE((SELECT SUM(M.QTDE) FROM T_MOVEST M WHERE M.CDEMP = IV.EMPVEN AND M.NUMDOC = IV.NRVEN_IV "
    "AND M.EMPITEM = IV.EMPITEM AND M.CDITEM = IV.CDITEM_IV AND M.ST = 'E' AND "
    "M.ESPECIE = 'P'), 0)"_s;

} // namespace

// Works on the filter in place, so it has to run before the filter reaches ConsultarProducao. The
// rights are tried in the order administrator, day, month, and the first that applies decides;
// without any of them the period stays as typed.
void AplicarDireitosAoPeriodo(FiltroDaProducao &f, const DireitosDoQuadro &d, const QDate &hoje)
{
    const bool comPedido = !f.pedido.trimmed().isEmpty();
    // An administrator without an order number keeps the typed period, and the day and month
    // rights are not looked at even when they are set.
    if (d.administrador) {
        if (comPedido)
            f.inicio = f.fim = std::nullopt;
        return;
    }
    // The day right wins over the month right and holds even with an order number typed, so an
    // order issued yesterday is not found under it.
    if (d.doDia) {
        f.inicio = f.fim = hoje;
        return;
    }
    // The order number is sought from the first of the month on.
    if (d.doMes && comPedido)
        f.inicio = QDate(hoje.year(), hoje.month(), 1);
}

// Each filled filter appends its condition to `sql` and its values to `v` in the same step. The
// placeholders are positional, so a condition moved without its values would bind the wrong ones.
// A blank filter adds nothing.
QuadroDeProducao ConsultarProducao(Session &s, const FiltroDaProducao &f)
{
    const QString d = f.porEfetivacao ? u"V.DTEFETIV"_s : u"V.EMISVEN_V"_s;
    const QString sit = f.situacao.trimmed();
    // Delivered orders are admitted here also when the state asked for is "ENTREGUE"; otherwise
    // the later condition on 'E' would contradict this list and find nothing.
    QString estados = f.mostrarEntregues || sit == u"ENTREGUE" ? u"'P', 'S', 'N', 'E'"_s : u"'P', 'S', 'N'"_s;
    // The column order is the contract with the reading loop below, which goes by index 0 to 27; a
    // new column belongs at the end. The register tables are left joined so that an order with a
    // missing salesperson or payment row still shows. A null status counts as not cancelled. The
    // last column is the lowest payment type recorded at the cash desk that differs from the
    // order's own.
    QString sql =
        u"SELECT V.AUTOCOD_V, V.CDEMP_V, V.NRVEN_V, V.EMISVEN_V, V.HORAVEN_V, V.CDCLI_V, C.DECLI, V.STATUS_V, "
        "V.DTSTAT_V, V.CODUSU_V, V.NRPEDCLI_V, V.OBSVEN_V, V.NRNFVEN_V, V.EMISNF_V, V.CODCX, V.DTEFETIV, V.TPENT, "
        "V.STPROD, V.EMPCLI, V.CDVEN_V, VE.DEVEN, V.CDFPG_V, G.DEFPG, V.CDTPG_V, T.DETPG, V.TROCREQ, O.OBSAGRUP, "
        "(SELECT MIN(P.CDTPG) FROM T_PGCAIXA P WHERE P.NRVEN = V.NRVEN_V AND P.EMPVEN = V.CDEMP_V AND P.CDTPG <> "
        "V.CDTPG_V) FROM T_VENDAS V LEFT JOIN T_CLI C ON C.CDCLI = V.CDCLI_V AND C.CDEMP = V.EMPCLI "
        "LEFT JOIN T_VENDE VE ON VE.CDVEN = V.CDVEN_V LEFT JOIN T_FPGTO G ON G.CDFPG = V.CDFPG_V "
        "LEFT JOIN T_TPGTO T ON T.CDTPG = V.CDTPG_V LEFT JOIN T_OBSAGUP O ON O.NRVEN = V.NEWNRVEN AND O.EMPVEN = "
        "V.CDEMP_V WHERE COALESCE(V.STATUS_V, '') <> 'C' AND V.STPROD IN ("_s +
        estados +
        u") AND (EXISTS (SELECT 1 FROM T_FORMULA_PEDIDO FP WHERE FP.NRVEN = V.NRVEN_V AND FP.EMPVEN = V.CDEMP_V) "
        "OR EXISTS (SELECT 1 FROM T_ITSVEN IT WHERE IT.NRVEN_IV = V.NRVEN_V AND IT.EMPVEN = V.CDEMP_V AND "
        "IT.TEMFORM = 'S'))"_s;
    QVariantList v;
    if (const QString cidade = f.cidade.trimmed(); !cidade.isEmpty()) {
        // The entries are "city - state": the city is what comes before the
        // last " - ", so a city whose own name holds "-" is still found.
        const qsizetype corte = cidade.lastIndexOf(u" - "_s);
        // CidadesDaProducao supplies entries of this form: "Embu-Guaçu - SP" is split into
        // "Embu-Guaçu" and "SP". Without a spaced dash the city ends at the first "-", so
        // "Recife-PE" gives "Recife" and "PE".
        sql += u" AND TRIM(C.CIDCLI) = ? AND TRIM(C.ESTCLI) = ?"_s;
        v << (corte >= 0 ? cidade.left(corte) : cidade.section(u'-', 0, 0)).trimmed() << cidade.right(2);
    }
    if (const QString r = f.referencia.trimmed(); !r.isEmpty()) {
        // Dashes and slashes may be present on one side only: typed "12-3/4" also finds a stored
        // "1234" through `limpa`, and typed "1234" finds a stored "12-3/4" because the column is
        // stripped in the third comparison.
        QString limpa = r;
        limpa.remove(u'-').remove(u'/');
        sql += u" AND (V.NRPEDCLI_V = ? OR V.NRPEDCLI_V = ? OR REPLACE(REPLACE(V.NRPEDCLI_V, '-', ''), '/', '') = ?)"_s;
        v << r << limpa << r;
    }
    if (const QString c = f.cliente.trimmed(); !c.isEmpty()) {
        bool ok = false;
        const qint64 n = c.toLongLong(&ok);
        if (!ok)
            throw Error(u"Código de cliente inválido: "_s + c);
        // The customer code is paired with its register company, since the customer register is
        // joined by code and company together. Testing a column of C also drops orders whose
        // customer row is missing.
        sql += u" AND V.CDCLI_V = ? AND C.CDEMP = ?"_s;
        v << n << f.empresaCad;
    }
    if (!f.vendedor.trimmed().isEmpty()) {
        sql += u" AND V.CDVEN_V = ?"_s;
        v << codigoDaLista(f.vendedor);
    }
    if (!f.empresa.trimmed().isEmpty()) {
        sql += u" AND V.CDEMP_V = ?"_s;
        v << codigoDaLista(f.empresa);
    }
    if (!f.condicao.trimmed().isEmpty()) {
        sql += u" AND V.CDFPG_V = ?"_s;
        v << codigoDaLista(f.condicao);
    }
    if (!f.tipo.trimmed().isEmpty()) {
        const qint64 t = codigoDaLista(f.tipo);
        // An order matches by its own payment type or by any payment recorded for it at the cash
        // desk, so one paid in two ways is found under both. The code is bound twice, once for
        // each placeholder.
        sql += u" AND (V.CDTPG_V = ? OR EXISTS (SELECT 1 FROM T_PGCAIXA P WHERE P.NRVEN = V.NRVEN_V AND P.EMPVEN = "
               "V.CDEMP_V AND P.CDTPG = ?))"_s;
        v << t << t;
    }
    if (const QString p = f.pedido.trimmed(); !p.isEmpty()) {
        bool ok = false;
        const qint64 n = p.toLongLong(&ok);
        if (!ok)
            throw Error(u"Número de pedido inválido: "_s + p);
        sql += u" AND V.NRVEN_V = ?"_s;
        v << n;
    }
    if (const QString i = f.item.trimmed(); !i.isEmpty()) {
        // EXISTS keeps an order to one row however many of its lines match. The ESCAPE clause
        // belongs with the text LikeContendo prepares, and a line with a null ST counts as 'S'.
        sql += u" AND EXISTS (SELECT 1 FROM T_ITSVEN IT WHERE IT.NRVEN_IV = V.NRVEN_V AND IT.EMPVEN = V.CDEMP_V AND "
               "COALESCE(IT.ST, 'S') = 'S' AND IT.DEITEM_IV LIKE ? ESCAPE '\\')"_s;
        v << LikeContendo(i);
    }
    // The period applies to the column chosen in `d`, and either end may be absent, as after an
    // administrator's search by order number.
    FiltrarPelosDias(s, sql, v, d, f.inicio, f.fim);
    // An unfinished EXISTS: each use adds its comparison and the closing parenthesis. The alias
    // must stay IV, because the Separado and Produzido subqueries refer to the line by that name.
    const QString linhas = u" AND EXISTS (SELECT 1 FROM T_ITSVEN IV WHERE IV.NRVEN_IV = V.NRVEN_V AND IV.EMPVEN = "
                           "V.CDEMP_V AND COALESCE(IV.ST, 'S') = 'S' AND "_s;
    // S, P and F compare quantities line by line and leave STPROD alone, and one fitting line is
    // enough. An order with one line of 10 sold and 10 separated and another of 5 sold and 2
    // separated therefore appears under both separation (5 > 2) and production (10 <= 10).
    if (sit.startsWith(u'S'))
        sql += linhas + u"IV.QTDESOL_IV > "_s + Separado + u')';
    else if (sit.startsWith(u'P'))
        sql += linhas + u"IV.QTDESOL_IV <= "_s + Separado + u')';
    else if (sit.startsWith(u'F'))
        sql += linhas + u"IV.QTDESOL_IV <= "_s + Produzido + u')';
    else if (sit == u"NA ENTREGA")
        sql += u" AND V.STPROD = 'N'"_s;
    else if (sit == u"ENTREGUE")
        sql += u" AND V.STPROD = 'E'"_s;
    // Any value other than the two names, blank included, sorts by order number; the number also
    // settles ties between equal names.
    const QString o = f.ordem.trimmed();
    sql += o == u"Cliente"   ? u" ORDER BY C.DECLI, V.NRVEN_V"_s
           : o == u"Vendedor" ? u" ORDER BY VE.DEVEN, V.NRVEN_V"_s
                              : u" ORDER BY V.NRVEN_V"_s;
    QSqlQuery q = s.exec(sql, v);
    QuadroDeProducao r;
    while (q.next()) {
        OrdemDeProducao x;
        x.autocod = q.value(0).toLongLong();
        x.cdemp = q.value(1).toLongLong();
        x.nrven = q.value(2).toLongLong();
        x.emisven = q.value(3).toDateTime();
        // Keeps hours and minutes only: "14:35:20" becomes "14:35".
        x.horaven = TextoDaCelula(q.value(4)).left(5);
        x.cdcli = q.value(5).toLongLong();
        x.decli = TextoDaCelula(q.value(6));
        x.status = TextoDaCelula(q.value(7));
        x.dtstat = q.value(8).toDateTime();
        x.codusu = TextoDaCelula(q.value(9));
        x.nrpedcli = TextoDaCelula(q.value(10));
        x.obsven = TextoDaCelula(q.value(11));
        x.nrnfven = TextoDaCelula(q.value(12));
        x.emisnf = q.value(13).toDateTime();
        x.codcx = TextoDaCelula(q.value(14));
        x.dtefetiv = q.value(15).toDateTime();
        x.tpent = TextoDaCelula(q.value(16));
        x.stprod = TextoDaCelula(q.value(17));
        x.empcli = q.value(18).toLongLong();
        x.cdven = q.value(19).toLongLong();
        x.deven = TextoDaCelula(q.value(20));
        x.cdfpg = q.value(21).toLongLong();
        x.defpg = TextoDaCelula(q.value(22));
        x.cdtpg = q.value(23).toLongLong();
        x.detpg = TextoDaCelula(q.value(24));
        x.trocreq = TextoDaCelula(q.value(25));
        x.obsagrup = TextoDaCelula(q.value(26));
        x.pgcaixa = TextoDaCelula(q.value(27));
        // Each comparison adds 0 or 1. Delivered orders are listed without being counted, so the
        // three counters can add up to less than the size of the list.
        r.separacao += x.stprod == u"S";
        r.producao += x.stprod == u"P";
        r.entrega += x.stprod == u"N";
        r.ordens << x;
    }
    return r;
}

// Lines are picked by MP = 'N' alone: a null MP leaves a line out, while ST is not tested, unlike
// in the board's item filters. The group is left joined, so a line without one stays with an empty
// `degru`.
QList<ItemDaProducao> ItensDaOrdem(Session &s, qint64 nrven, qint64 cdemp)
{
    QSqlQuery q = s.exec(u"SELECT IT.CDITEM_IV, IT.DEITEM_IV, G.DEGRU, IT.UNDITEM_IV, IT.MARCA_IV, IT.QTDESOL_IV, "
                         "IT.NUMSERIE, IT.REGISTRO, IT.EMPITEM, IT.OBS, IT.OBS2 FROM T_ITSVEN IT LEFT JOIN T_GRITENS G "
                         "ON G.CDGRU = IT.CDGRU_IV WHERE IT.NRVEN_IV = ? AND IT.EMPVEN = ? AND IT.MP = 'N' ORDER BY "
                         "IT.REGISTRO"_s,
                         {nrven, cdemp});
    QList<ItemDaProducao> r;
    while (q.next()) {
        ItemDaProducao i;
        i.cditem = q.value(0).toLongLong();
        i.deitem = TextoDaCelula(q.value(1));
        i.degru = TextoDaCelula(q.value(2));
        i.undven = TextoDaCelula(q.value(3));
        i.marca = TextoDaCelula(q.value(4));
        i.qtde = ValorDaCelula(q.value(5));
        i.numserie = TextoDaCelula(q.value(6));
        i.registro = q.value(7).toLongLong();
        i.empitem = q.value(8).toLongLong();
        i.obs = TextoDaCelula(q.value(9));
        i.obs2 = TextoDaCelula(q.value(10));
        r << i;
    }
    return r;
}

// The end is exclusive at the start of the following day, so an order issued at 23:59 on the last
// day still counts. A missing end of the period is replaced by a far date, which keeps the
// statement and its two values the same in every case. The issue date is used even when the board
// filters by the effected date.
QStringList CidadesDaProducao(Session &s, const std::optional<QDate> &inicio, const std::optional<QDate> &fim)
{
    QSqlQuery q = s.exec(u"SELECT DISTINCT TRIM(C.CIDCLI), TRIM(C.ESTCLI) FROM T_CLI C JOIN T_VENDAS V ON V.CDCLI_V = "
                         "C.CDCLI AND V.EMPCLI = C.CDEMP WHERE "_s +
                             colunaDeData(s, u"V.EMISVEN_V"_s) + u" >= ? AND "_s +
                             colunaDeData(s, u"V.EMISVEN_V"_s) + u" < ? ORDER BY 1, 2"_s,
                         {valorDeData(s, inicio.value_or(QDate(1901, 1, 1)).startOfDay()),
                          valorDeData(s, fim ? fim->addDays(1).startOfDay() : QDate(2100, 12, 31).startOfDay())});
    // The list opens with a blank entry, which ConsultarProducao takes as no city filter.
    QStringList r{QString()};
    while (q.next())
        r << q.value(0).toString() + u" - "_s + q.value(1).toString();
    return r;
}

// The company narrows the list only when both ends of the period are given; with one missing, the
// whole register is offered and `empresa` has no effect.
QList<CodigoEDescricao> VendedoresDaProducao(Session &s, const std::optional<QDate> &inicio,
                                             const std::optional<QDate> &fim, const std::optional<qint64> &empresa)
{
    if (!inicio || !fim)
        return LerCodigosEDescricoes(s, u"SELECT CDVEN, TRIM(DEVEN) FROM T_VENDE WHERE TRIM(DEVEN) <> '' ORDER BY 2, 1"_s,
                                     {}, DescricaoLida::Aparada);
    // NosDias returns the condition together with its values, and these go first in `v` because
    // the company's placeholder comes after them in the text.
    const auto [noPeriodo, valores] = NosDias(s, u"V.EMISVEN_V"_s, *inicio, *fim);
    // EXISTS lists a salesperson once regardless of the number of orders. Its parenthesis stays
    // open so that the company condition can still join it, and is closed in the return.
    QString sql = u"SELECT VE.CDVEN, TRIM(VE.DEVEN) FROM T_VENDE VE WHERE EXISTS (SELECT 1 FROM T_VENDAS V WHERE "
                  "V.CDVEN_V = VE.CDVEN AND "_s +
                  noPeriodo;
    QVariantList v = valores;
    if (empresa) {
        sql += u" AND V.CDEMP_V = ?"_s;
        v << *empresa;
    }
    return LerCodigosEDescricoes(s, sql + u") ORDER BY 2, 1"_s, v, DescricaoLida::Aparada);
}

// A row of the order's own wins as soon as it exists, even if its fields are blank; the customer's
// address is read only when there is no such row, and the two are never mixed field by field.
std::optional<EnderecoDaEntrega> EnderecoDeEntregaDaOrdem(Session &s, const OrdemDeProducao &o)
{
    // Shared by both queries and reads by position, so both must select street, complement,
    // district, postcode, city, state and reference in that order, the order of the fields in
    // EnderecoDaEntrega.
    const auto ler = [](QSqlQuery &q) -> std::optional<EnderecoDaEntrega> {
        if (!q.next())
            return std::nullopt;
        const auto parte = [&q](int coluna) { return q.value(coluna).toString().trimmed(); };
        return EnderecoDaEntrega{parte(0), parte(1), parte(2), parte(3), parte(4), parte(5), parte(6)};
    };
    QSqlQuery propria = s.exec(u"SELECT ENDE, COMPLEM, BAIR, CEP, CIDA, UF, PREF FROM T_ENDENT WHERE NRVEN = ? AND "
                               "CDEMP = ?"_s,
                               {o.nrven, o.cdemp});
    if (std::optional<EnderecoDaEntrega> e = ler(propria))
        return e;
    propria.finish();
    QSqlQuery doCliente = s.exec(u"SELECT ENDENT, COMENT, BAIENT, CEPENT, CIDENT, ESTENT, PREFCLI FROM T_CLI WHERE "
                                 "CDCLI = ? AND CDEMP = ?"_s,
                                 {o.cdcli, o.empcli});
    return ler(doCliente);
}

// Only the length is tested, not whether the characters are digits. The value has to be stored
// without punctuation: "12.345.678/0001-90" itself has 18 characters and gives an empty text.
QString DocumentoFormatado(const QString &d)
{
    const QString t = d.trimmed();
    if (t.size() == 14)
        return u"%1.%2.%3/%4-%5"_s.arg(t.mid(0, 2), t.mid(2, 3), t.mid(5, 3), t.mid(8, 4), t.mid(12, 2));
    if (t.size() == 11)
        return u"%1.%2.%3-%4"_s.arg(t.mid(0, 3), t.mid(3, 3), t.mid(6, 3), t.mid(9, 2));
    return {};
}

// The print mode is decided before the exchange flag, so a graphic terminal never gets the voucher
// or the order printout from here.
SegundaViaDoQuadro FormaDaSegundaVia(const QString &modo, const QString &trocReq)
{
    const QString m = modo.trimmed();
    // "MODO GRÁFICO" is exactly 12 characters long, so the cut and the text must change together.
    // A mode such as "MODO GRÁFICO 3" passes this test but is neither of the two accepted names,
    // and gives Nenhuma.
    if (m.left(12) == u"MODO GRÁFICO")
        return m == u"MODO GRÁFICO" || m == u"MODO GRÁFICO 2 COLUNAS" ? SegundaViaDoQuadro::Grafica
                                                                     : SegundaViaDoQuadro::Nenhuma;
    return trocReq.trimmed().toUpper() == u"S" ? SegundaViaDoQuadro::Troca : SegundaViaDoQuadro::Pedido;
}

// Only an upper-case "S" counts here, whereas FormaDaSegundaVia also accepts a lower-case one in
// `trocReq`.
bool EmpresaRepresentante(Session &s, qint64 cdemp)
{
    return s.scalar(u"SELECT REPRESN FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}).toString().trimmed() == u"S";
}

namespace {

// The supplier register row of a carrier or consignee code, first company first.
ParteDoPedido parte(Session &s, const QString &codigo, const QString &frete, const QString &transporte,
                    const QString &local)
{
    // A code that is no number, or that no register row has, gives an empty part; its existe() is
    // then false and the printout leaves the party out.
    bool ok = false;
    const qint64 cdfor = codigo.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    QSqlQuery f = s.exec(u"SELECT DEFOR, CNPJ_CPFFOR FROM T_FOR WHERE CDFOR = ? ORDER BY CDEMP"_s, {cdfor});
    if (!f.next())
        return {};
    return {TextoDaCelula(f.value(0)), DocumentoFormatado(TextoDaCelula(f.value(1))), frete, transporte, local};
}

} // namespace

// Reads the order head first, since the later queries depend on values in it, then the parties,
// the work site, the items, the supplier and the instalments. Only a missing order raises an
// error; any other row not found leaves its fields empty.
PedidoDoRepresentante LerPedidoDoRepresentante(Session &s, qint64 nrven, qint64 cdemp, bool considerarEntrega,
                                               qint64 empresaDaObra)
{
    PedidoDoRepresentante p;
    QSqlQuery h = s.exec(u"SELECT V.NRVEN_V, V.CDEMP_V, V.EMISVEN_V, E.FANTEMP, C.DECLI, C.CNPJ_CPFCLI, VE.DEVEN, "
                         "G.DEFPG, T.DETPG, V.TOTPRO_V, V.VDESC_V, V.TOTVEN_V, V.PRZENT_V, V.CDFPG_V, V.CDTRSP_V, "
                         "V.FRETETRANSP, V.TIPOTRANSPORTE, V.LOCALENTREGATRANSP, V.CODCONSIG, V.FRETECONSIG, "
                         "V.TIPOTRANSPORTECONSIG, V.LOCALENTREGACONSIG, V.CDOBRA, V.PDESCIPI_V, V.DESCIPI_V, "
                         "V.PDESCICMS_V, V.DESCICMS_V, V.PDESCPIS_V, V.DESCPIS_V, V.PDESCCOFINS_V, V.DESCCOFINS_V "
                         "FROM T_VENDAS V "
                         "LEFT JOIN T_EMP E ON E.CDEMP = V.CDEMP_V LEFT JOIN T_CLI C ON C.CDCLI = V.CDCLI_V AND "
                         "C.CDEMP = V.EMPCLI LEFT JOIN T_VENDE VE ON VE.CDVEN = V.CDVEN_V LEFT JOIN T_FPGTO G ON "
                         "G.CDFPG = V.CDFPG_V LEFT JOIN T_TPGTO T ON T.CDTPG = V.CDTPG_V WHERE V.NRVEN_V = ? AND "
                         "V.CDEMP_V = ?"_s,
                         {nrven, cdemp});
    if (!h.next())
        throw Error(u"Pedido %1 não encontrado!"_s.arg(nrven));
    p.nrven = h.value(0).toLongLong();
    p.cdemp = h.value(1).toLongLong();
    p.emissao = h.value(2).toDateTime();
    p.empresa = TextoDaCelula(h.value(3));
    p.cliente = TextoDaCelula(h.value(4));
    p.documentoDoCliente = DocumentoFormatado(TextoDaCelula(h.value(5)));
    p.vendedor = TextoDaCelula(h.value(6));
    p.condicao = TextoDaCelula(h.value(7));
    p.tipo = TextoDaCelula(h.value(8));
    p.totpro = ValorDaCelula(h.value(9));
    p.desconto = ValorDaCelula(h.value(10));
    p.total = ValorDaCelula(h.value(11));
    // What later steps need is copied into locals, because `h` is finished before parte() and the
    // other queries run.
    const QDateTime entrega = h.value(12).toDateTime();
    const qint64 cdfpg = h.value(13).toLongLong();
    const QString transportadora = TextoDaCelula(h.value(14)), consignatario = TextoDaCelula(h.value(18)), cdobra = TextoDaCelula(h.value(22));
    const QStringList freteTransp{TextoDaCelula(h.value(15)), TextoDaCelula(h.value(16)), TextoDaCelula(h.value(17))};
    const QStringList freteConsig{TextoDaCelula(h.value(19)), TextoDaCelula(h.value(20)), TextoDaCelula(h.value(21))};
    // The names must follow the order of the column pairs in the SELECT: tax k has its percentage
    // at 23 + 2k and its amount at 24 + 2k, so COFINS (k = 3) reads columns 29 and 30.
    const char *impostos[] = {"IPI", "ICMS", "PIS", "COFINS"};
    for (int k = 0; k < 4; ++k) {
        const Currency percentual = ValorDaCelula(h.value(23 + 2 * k)), valor = ValorDaCelula(h.value(24 + 2 * k));
        // The percentage alone decides: a tax at 0 % is neither listed nor added to the sums, even
        // if an amount is recorded.
        if (percentual <= Currency())
            continue;
        p.descontosFiscais << DescontoFiscal{QString::fromLatin1(impostos[k]), percentual, valor};
        p.percentualDosDescontos += percentual;
        p.valorDosDescontos += valor;
    }
    h.finish();
    if (!transportadora.isEmpty())
        p.transportadora = parte(s, transportadora, freteTransp.at(0), freteTransp.at(1), freteTransp.at(2));
    // A consignee code of "0" stands for none, just as an empty one does.
    if (!consignatario.isEmpty() && consignatario != u"0")
        p.consignatario = parte(s, consignatario, freteConsig.at(0), freteConsig.at(1), freteConsig.at(2));
    if (!cdobra.isEmpty()) {
        // The site is looked up under `empresaDaObra`, which may differ from the order's company
        // `cdemp`.
        QSqlQuery o = s.exec(u"SELECT DEOBRA, ENDOBRA, BAIOBRA, CIDOBRA, ESTOBRA FROM T_OBRAS WHERE CDOBRA = ? AND "
                             "CDEMP = ?"_s,
                             {cdobra.toLongLong(), empresaDaObra});
        if (o.next())
            p.obra = u"%1 - %2, %3 - %4/%5"_s.arg(TextoDaCelula(o.value(0)), TextoDaCelula(o.value(1)), TextoDaCelula(o.value(2)),
                                                 TextoDaCelula(o.value(3)), TextoDaCelula(o.value(4)));
    }
    // The product register is joined without LEFT, so a line whose product is not registered is
    // missing from the items and from the weight, box and pallet totals. Here ST is tested, with
    // null taken as 'S'.
    QSqlQuery i = s.exec(u"SELECT IT.CDITEM_IV, IT.DEITEM_IV, IT.UNDITEM_IV, IT.MARCA_IV, G.DEGRU, I.COD_DO_FAB, "
                         "IT.QTDESOL_IV, IT.PRECVEN_IV, I.QTEMBITEM, I.QTDEPALLET, I.PESOBR, I.CDFOR, I.EMPFOR "
                         "FROM T_ITSVEN IT JOIN T_ITENS I ON I.CDITEM = IT.CDITEM_IV AND I.CDEMP = IT.EMPITEM LEFT JOIN "
                         "T_GRITENS G ON G.CDGRU = IT.CDGRU_IV WHERE IT.NRVEN_IV = ? AND IT.EMPVEN = ? AND "
                         "COALESCE(IT.ST, 'S') = 'S' ORDER BY IT.REGISTRO"_s,
                         {nrven, cdemp});
    // Taken from the first item read and kept for the whole printout, even if later items have
    // other suppliers.
    std::optional<std::pair<qint64, qint64>> fornecedor;
    // Whole boxes and pallets: the quantity over the units of one, rounded up.
    const auto inteirosAcima = [](Currency qtde, Currency por) -> qint64 {
        // An unset package size counts as one unit per package, which also avoids a division by
        // zero. The raw values share one scale, so it cancels out: 25 units at 12 a box give 3
        // boxes, 24 give 2, and a quantity of zero or less gives 0.
        if (por <= Currency())
            por = Currency::fromInt(1);
        const qint64 a = qtde.raw(), b = por.raw();
        return a <= 0 ? 0 : (a + b - 1) / b;
    };
    while (i.next()) {
        ItemDoRepresentante x;
        x.cditem = i.value(0).toLongLong();
        x.deitem = TextoDaCelula(i.value(1));
        x.undven = TextoDaCelula(i.value(2));
        x.marca = TextoDaCelula(i.value(3));
        x.degru = TextoDaCelula(i.value(4));
        x.codDoFab = TextoDaCelula(i.value(5));
        x.qtde = ValorDaCelula(i.value(6));
        x.preco = ValorDaCelula(i.value(7));
        x.caixas = inteirosAcima(x.qtde, ValorDaCelula(i.value(8)));
        x.pallets = inteirosAcima(x.qtde, ValorDaCelula(i.value(9)));
        // The weight goes by whole boxes and not by units: 25 units at 12 a box with a PESOBR of
        // 10 weigh 30, the part-filled third box counting in full.
        x.peso = ValorDaCelula(i.value(10)) * x.caixas;
        if (!fornecedor)
            fornecedor = std::pair{i.value(11).toLongLong(), i.value(12).toLongLong()};
        // The totals add up figures already rounded per item, so two items of half a box each make
        // 2 boxes and not 1.
        p.peso += x.peso;
        p.caixas += x.caixas;
        p.pallets += x.pallets;
        p.itens << x;
    }
    i.finish();
    if (fornecedor) {
        // Unlike in parte(), the supplier's company is known from the product, so code and company
        // together pick the row.
        QSqlQuery f = s.exec(u"SELECT DEFOR, CNPJ_CPFFOR FROM T_FOR WHERE CDFOR = ? AND CDEMP = ?"_s,
                             {fornecedor->first, fornecedor->second});
        if (f.next()) {
            p.fornecedor = TextoDaCelula(f.value(0));
            p.documentoDoFornecedor = DocumentoFormatado(TextoDaCelula(f.value(1)));
        }
    }
    // The instalments of the payment condition, in due-day order.
    QSqlQuery parc = s.exec(u"SELECT DIASVENCTO, PERCPARC FROM T_FPGTO2 WHERE CDFPGTO = ? AND DIASVENCTO IS NOT NULL "
                            "ORDER BY DIASVENCTO"_s,
                            {cdfpg});
    // The due days run from the delivery date only when the caller asks for it and the order has a
    // valid one; otherwise they run from the issue date.
    const QDate base = considerarEntrega && entrega.isValid() ? entrega.date() : p.emissao.date();
    // Each instalment is a percentage of the order total, rounded by itself to two decimals. With
    // a total of 1000.00, a row of 30 days and 50 %, and a base of 10 May, the instalment is
    // 500.00 due on 9 June. A condition without rows leaves the list empty.
    while (parc.next())
        p.parcelas << ParcelaDoPedido{base.addDays(parc.value(0).toInt()),
                                      (p.total * ValorDaCelula(parc.value(1)) / 100).roundedHalfAwayFromZero(2)};
    return p;
}

// Works only from the structure LerPedidoDoRepresentante filled. The column layout comes from
// consulta::Relatorio, and the logo is placed on the finished report afterwards.
void ImprimirPedidoDoRepresentante(const PedidoDoRepresentante &p, const QString &logotipo, const QString &arquivo)
{
    // Loaded before anything is laid out, so that a failure leaves nothing written at `arquivo`. A
    // file that exists but cannot be read as an image raises the same error as a missing one.
    QImage logo;
    if (!QFile::exists(logotipo) || !logo.load(logotipo))
        throw Error(u"O logotipo \"%1\" não foi encontrado.\nColoque o arquivo na pasta do Vendrix e imprima "
                    "novamente."_s.arg(logotipo));
    consulta::RelatorioEmColunas r;
    r.titulo = u"PRÉ-VENDA Nº %1"_s.arg(p.nrven);
    // This is the moment of printing; the order's own issue date goes into the heading lines
    // below.
    r.emissao = QDateTime::currentDateTime();
    r.filtros << p.empresa << u"Emissão: "_s + p.emissao.toString(u"dd/MM/yyyy"_s)
              << u"Cliente: "_s + p.cliente + u"   CNPJ/CPF: "_s + p.documentoDoCliente
              << u"Vendedor: "_s + p.vendedor + u"   Condição: "_s + p.condicao + u"   Tipo: "_s + p.tipo
              << u"Fornecedor: "_s + p.fornecedor + u"   CNPJ: "_s + p.documentoDoFornecedor;
    // Adds a heading line for a party only when it has a name, so the heading grows and shrinks
    // with the order.
    const auto comParte = [&r](const QString &rotulo, const ParteDoPedido &parte) {
        if (parte.existe())
            r.filtros << rotulo + parte.nome + u"   CNPJ/CPF: "_s + parte.documento + u"   Frete: "_s + parte.frete +
                             u"   Transporte: "_s + parte.transporte + u"   Entrega: "_s + parte.local;
    };
    comParte(u"Transportadora: "_s, p.transportadora);
    if (!p.obra.isEmpty())
        r.filtros << u"Obra: "_s + p.obra;
    comParte(u"Consignatário: "_s, p.consignatario);
    // Eight columns, and each row below must supply its eight texts in the same order. The flag is
    // set on the numeric ones.
    r.colunas = {{u"Código"_s, 16, true},   {u"Descrição"_s, 62}, {u"Und"_s, 10},       {u"Qtde"_s, 18, true},
                 {u"Preço"_s, 20, true},    {u"Caixas"_s, 14, true}, {u"Pallets"_s, 14, true}, {u"Peso"_s, 18, true}};
    for (const ItemDoRepresentante &x : p.itens)
        r.linhas << QStringList{QString::number(x.cditem),       x.deitem,
                                x.undven,                        texto::quantidade(x.qtde, 4),
                                texto::dinheiro(x.preco),        QString::number(x.caixas),
                                QString::number(x.pallets),      texto::quantidade(x.peso, 4)};
    r.resumo << u"Total: "_s + texto::dinheiro(p.total) + u"   Desconto: "_s + texto::dinheiro(p.desconto)
             << u"Peso: "_s + texto::quantidade(p.peso, 4) + u"   Caixas: "_s + QString::number(p.caixas) +
                    u"   Pallets: "_s + QString::number(p.pallets);
    for (const DescontoFiscal &d : p.descontosFiscais)
        r.resumo << u"Desconto de %1: %2 %   R$ %3"_s.arg(d.imposto, texto::dinheiro(d.percentual),
                                                         texto::dinheiro(d.valor));
    if (!p.descontosFiscais.isEmpty())
        r.resumo << u"Descontos de impostos: %1 %   R$ %2"_s.arg(texto::dinheiro(p.percentualDosDescontos),
                                                               texto::dinheiro(p.valorDosDescontos));
    // Ten instalment slots on the form.
    if (p.parcelas.isEmpty())
        r.resumo << u"Venda a vista"_s;
    // Instalments past the tenth stay in `p.parcelas` but are not printed. The row number fills %1
    // first; the two-text arg then fills the lowest markers left, %2 and %3. The template argument
    // of std::min is spelled out because the literal 10 and size() differ in type.
    for (qsizetype k = 0; k < std::min<qsizetype>(10, p.parcelas.size()); ++k)
        r.resumo << u"Parcela %1: %2  %3"_s.arg(k + 1).arg(p.parcelas.at(k).vencimento.toString(u"dd/MM/yyyy"_s),
                                                     texto::dinheiro(p.parcelas.at(k).valor));
    std::unique_ptr<report::Report> rel = consulta::Relatorio(r);
    // The image has to be added before build(). A report without a band named "cabecalho" is still
    // written, only without the logo.
    if (report::Band *cab = rel->band(u"cabecalho"_s))
        cab->addImage({170, 0, 25, 10}, report::ImageMode::Centre).setImage(logo);
    report::writePdf(rel->build(), arquivo);
}

} // namespace vx::stock
