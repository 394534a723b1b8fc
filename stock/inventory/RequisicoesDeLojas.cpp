/*
 * Finds products to request, checks the lines being typed, saves them as a requisition in
 * T_REQVEN, and lists, writes off or cancels those lines. The lookups and the Conferir functions
 * work on figures read earlier, so GravarRequisicao reads the balances again under lock and has
 * the last word on quantities. ListarRequisicoes and UsuariosDasRequisicoes share the filters of
 * condicoesComuns, whose SQL text and values must grow in step because the placeholders are
 * positional. MudarRequisicao takes a line from the listing and changes it only while its status
 * in the table is still 'A'.
 */
#include "stock/inventory/RequisicoesDeLojas.h"

#include "core/db/Counters.h"
#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "stock/inventory/DatasNoBanco.h"
#include "stock/inventory/Disponibilidade.h"
#include "stock/inventory/LoteDeEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Its two placeholders take the supplying store and then the register company, and it ends in AND,
// so a caller must append a condition and bind its values after those two. The LEFT JOIN keeps
// products with no balance row at the supplier.
const QString SelecaoDoProduto =
    u"SELECT T_ITENS.CDITEM, T_ITENS.CDEMP, T_ITENS.UNDVEN, T_ITENS.DEITEM, T_ITENS.MRCITEM, T_SALDOIT.SALDO, "
    "T_ITENS.BARCODEIT FROM T_ITENS LEFT JOIN T_SALDOIT ON T_SALDOIT.CDITEM = T_ITENS.CDITEM AND "
    "T_SALDOIT.EMPITEM = T_ITENS.CDEMP AND T_SALDOIT.CDEMP = ? WHERE T_ITENS.CDEMP = ? AND "_s;

QList<ProdutoParaRequisitar> lerProdutos(QSqlQuery &q)
{
    QList<ProdutoParaRequisitar> r;
    while (q.next()) {
        ProdutoParaRequisitar p;
        p.cditem = q.value(0).toLongLong();
        p.cdemp = q.value(1).toLongLong();
        p.undven = q.value(2).toString().trimmed();
        p.deitem = q.value(3).toString().trimmed().left(60);
        p.mrcitem = q.value(4).toString().trimmed();
        // A null here means no balance row, or a row with no value, and leaves saldo empty, which
        // stays distinct from a balance of zero.
        if (!q.value(5).isNull())
            p.saldo = Currency::fromVariant(q.value(5)).roundedHalfAwayFromZero(4);
        p.barcodeit = q.value(6).toString().trimmed();
        r << p;
    }
    return r;
}

QString comSaldo(const OndeProcurar &o)
{
    // A comparison with NULL is not true, so this also drops products with no balance row. It is
    // appended after the condition, whose OR alternatives must therefore be in parentheses.
    return o.somenteComSaldo ? u" AND T_SALDOIT.SALDO > 0"_s : QString();
}

// The statement of the listing and the printout, and its values.
struct Consulta
{
    QString condicoes;
    QVariantList valores;
};

// The fragments name the aliases R and I, so a statement using them must give those to T_REQVEN
// and T_ITENS.
Consulta condicoesComuns(const Session &s, const FiltroDeRequisicoes &f)
{
    Consulta c;
    if (!f.empresa.trimmed().isEmpty()) {
        c.condicoes += u" AND R.CDEMP = ?"_s;
        c.valores << f.empresa.trimmed().toLongLong();
    }
    if (!f.numero.trimmed().isEmpty()) {
        bool ok = false;
        const qint64 n = f.numero.trimmed().toLongLong(&ok);
        if (!ok)
            throw Error(u"Número de requisição inválido: "_s + f.numero.trimmed());
        c.condicoes += u" AND R.NRVEN = ?"_s;
        c.valores << n;
    }
    if (!f.produto.trimmed().isEmpty()) {
        c.condicoes += u" AND I.DEITEM LIKE ? ESCAPE '\\'"_s;
        c.valores << LikeContendo(f.produto);
    }
    FiltrarPelosDias(s, c.condicoes, c.valores, u"R.DATA"_s, f.inicio, f.fim);
    return c;
}

QString statusDaImpressao(const FiltroDeRequisicoes &f)
{
    // The limit to negative numbers binds only the open lines: with canceladas or baixadas, those
    // statuses come in whatever the sign of their number. The outer parentheses keep the OR parts
    // from escaping the other filters.
    QString st = f.vendas ? u"(R.ST = 'A')"_s : u"(R.ST = 'A' AND R.NRVEN < 0)"_s;
    if (f.canceladas)
        st += u" OR R.ST = 'C'"_s;
    if (f.baixadas)
        st += u" OR R.ST IN ('T', 'B')"_s;
    return u" AND ("_s + st + u')';
}

} // namespace

std::optional<ProdutoParaRequisitar> ProdutoPorCodigoOuBarras(Session &s, const QString &texto,
                                                               const OndeProcurar &o)
{
    const QString cod = texto.trimmed();
    if (cod.isEmpty())
        return std::nullopt;
    // "123456" is looked up as a code and "1234567" as a barcode, so a barcode of six characters
    // or fewer is not matched as one.
    const bool barras = cod.size() > 6;
    QVariant valor = cod;
    if (!barras) {
        bool ok = false;
        const qint64 n = cod.toLongLong(&ok);
        if (!ok || n <= 0)
            return std::nullopt;
        valor = n;
    }
    QSqlQuery q = s.exec(SelecaoDoProduto + (barras ? u"T_ITENS.BARCODEIT = ?"_s : u"T_ITENS.CDITEM = ?"_s) +
                             comSaldo(o) + u" ORDER BY T_ITENS.DEITEM"_s,
                         {o.fornecedora, o.empresaCad, valor});
    const QList<ProdutoParaRequisitar> r = lerProdutos(q);
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

QList<ProdutoParaRequisitar> ProcurarParaRequisitar(Session &s, const QString &texto, const OndeProcurar &o)
{
    QString condicao;
    QString padrao;
    // Must equal the number of placeholders in condicao, since the same pattern is bound once for
    // each.
    int vezes = 2;
    // Two spaces must be tested before one, because a text starting with two also starts with one.
    if (texto.startsWith(u"  "_s)) {
        condicao = u"(T_ITENS.MRCITEM LIKE ? ESCAPE '\\')"_s;
        vezes = 1;
    } else if (texto.startsWith(u' ')) {
        condicao = u"(T_ITENS.DEITEM LIKE ? ESCAPE '\\' OR T_ITENS.COD_DO_FAB LIKE ? ESCAPE '\\' OR T_ITENS.OBSITEM LIKE ? ESCAPE '\\')"_s;
        vezes = 3;
    } else {
        condicao = u"(T_ITENS.DEITEM LIKE ? ESCAPE '\\' OR T_ITENS.BARCODEIT LIKE ? ESCAPE '\\')"_s;
    }
    padrao = LikeComecandoOuContendo(texto);
    QVariantList valores{o.fornecedora, o.empresaCad};
    for (int n = 0; n < vezes; ++n)
        valores << padrao;
    QSqlQuery q = s.exec(SelecaoDoProduto + condicao + comSaldo(o) +
                             (o.ordenarPorSaldo ? u" ORDER BY T_SALDOIT.SALDO DESC, T_ITENS.DEITEM"_s
                                                : u" ORDER BY T_ITENS.DEITEM"_s),
                         valores);
    return lerProdutos(q);
}

bool JaNaLista(const QList<LinhaRequisitada> &lista, qint64 cditem, qint64 empitem)
{
    for (const LinhaRequisitada &l : lista)
        if (l.cditem == cditem && l.empitem == empitem)
            return true;
    return false;
}

ConferenciaDoProduto ConferirProdutoDaLookup(const std::optional<ProdutoParaRequisitar> &p,
                                             const QList<LinhaRequisitada> &lista, bool exigirSaldo)
{
    if (!p)
        return {false, u"Produto não encontrado! Pode estar inativo ou indisponível para venda.\nVerifique o "
                       "Cadastro!"_s};
    // A product without a balance row is refused like one at zero.
    if (exigirSaldo && (!p->saldo || *p->saldo <= Currency()))
        return {false, u"Não existe saldo em estoque!"_s};
    if (JaNaLista(lista, p->cditem, p->cdemp))
        return {false, u"Este item já encontra-se na lista."_s};
    return {true, {}};
}

QuantidadeDaLinha ConferirQuantidadeRequisitada(Currency qtde, Currency saldo)
{
    QuantidadeDaLinha r{qtde, {}, false};
    // Asking 10 with 4 in stock gives 4 and a message, and the line stays. Asking 10 with none
    // leaves qtde at 10 but sets descartar, so callers must look at that flag before using the
    // quantity.
    if (qtde > saldo) {
        if (saldo > Currency())
            r.qtde = saldo;
        r.mensagem = u"1-Este item não pode ser requisitado abaixo do saldo de estoque!\nQuantidade Disponível: "_s +
                     texto::quantidade(saldo, 2);
        r.descartar = saldo <= Currency();
        return r;
    }
    r.descartar = qtde <= Currency();
    return r;
}

RequisicaoGravada GravarRequisicao(Session &s, const NovaRequisicao &req, const Clock &clock)
{
    if (req.fornecedora == req.solicitante)
        throw Error(u"A empresa requisitante não pode ser a mesma que fornece!"_s);
    RequisicaoGravada r;
    Transaction tx(s);
    QList<qint64> itens;
    for (const LinhaRequisitada &l : req.linhas)
        itens << l.cditem;
    LoteDeEstoque lote(s);
    // The lock comes before any balance is read, so another station using the same lock cannot
    // take the stock between the check and the insert.
    if (!itens.isEmpty())
        lote.travar(itens);
    QList<LinhaRequisitada> linhas;
    for (LinhaRequisitada l : req.linhas) {
        // A repeated product is dropped, not added to the first: its first accepted line stands.
        // One cut to nothing never reaches linhas, so a later repeat is checked afresh.
        if (l.cditem <= 0 || l.deitem.trimmed().isEmpty() || JaNaLista(linhas, l.cditem, l.empitem))
            continue;
        // A balance of 10 with 3 in open reservations leaves 7; asking 9 records a cut and saves
        // 7.
        const Currency disponivel = lote.saldo(req.fornecedora, l.cditem, l.empitem) -
                                    ReservasAbertas(s, req.fornecedora, l.cditem, l.empitem);
        if (l.qtdesol > disponivel) {
            // Recorded before qtdesol changes, so the cut keeps the quantity first asked.
            r.cortes << CorteNaGravacao{
                l, disponivel,
                u"3-Não Existe Saldo Disponível Para Este Item!\nCod.: %1 Desc.: %2\n\nQtde Solicitada: %3\n\n"
                "Qtde Disponível: %4"_s.arg(QString::number(l.cditem), l.deitem.trimmed(), texto::quantidade(l.qtdesol, 4),
                                             texto::quantidade(disponivel, 4))};
            l.qtdesol = disponivel;
        }
        // Runs after the cut, since availability can be zero or negative; such a line is dropped
        // but its entry in cortes remains.
        if (l.qtdesol <= Currency())
            continue;
        linhas << l;
    }
    // No number has been taken yet, so numero stays 0 while cortes still tells the caller why.
    if (linhas.isEmpty())
        return r;
    // The number is the negated highest line id plus one, read just before
    // the inserts; the counter row orders stations saving at once, so two of
    // them never share a number, and an older database goes on below its
    // lowest requisition.
    QSqlQuery maior = s.exec(u"SELECT COALESCE(MAX(AUTOCOD), 0), (SELECT COALESCE(MAX(-NRVEN), 0) FROM T_REQVEN "
                             "WHERE NRVEN < 0) FROM T_REQVEN"_s);
    maior.next();
    // With line ids up to 120 and the lowest requisition at -118, the floor is 120 and the number
    // -121 or lower; with the lowest at -150 the floor is 150.
    const qint64 piso = std::max(maior.value(0).toLongLong(), maior.value(1).toLongLong());
    maior.finish();
    r.numero = -Counters::nextAbove(s, u"T_REQVEN.REQUISICAO"_s, piso);
    const QDateTime dia = clock.now().date().startOfDay();
    const QString obs = req.observacao.trimmed().toUpper().left(100);
    // QTDE starts at 0 and the status at 'A'. SLDLOC gets the balance seen at the lookup, not the
    // availability just computed, and a blank note goes in as NULL.
    QList<BatchStatement> escritas;
    for (const LinhaRequisitada &l : linhas)
        escritas << BatchStatement{
            u"INSERT INTO T_REQVEN (NRVEN, CDITEM, QTDE, CDEMP, EMPVEN, EMPITEM, QTDESOL, SLDLOC, ST, CODUSU, "
            "GERENTE, DATA, OBS) VALUES (?, ?, 0, ?, ?, ?, ?, ?, 'A', ?, ?, ?, ?)"_s,
            {r.numero, l.cditem, req.fornecedora, req.solicitante, l.empitem, l.qtdesol.toVariant(),
             l.saldo.toVariant(), req.usuario.left(10), req.usuario.left(10), dia,
             obs.isEmpty() ? QVariant() : QVariant(obs)}};
    tx.commitWith(escritas);
    r.gravadas = linhas;
    return r;
}

QList<LinhaDeRequisicao> ListarRequisicoes(Session &s, const FiltroDeRequisicoes &f, bool paraImprimir)
{
    Consulta c = condicoesComuns(s, f);
    QString status;
    // Status values are kept apart because the status text comes before the common conditions in
    // the statement; joining them the other way round would bind values to the wrong placeholders.
    QVariantList valores;
    if (paraImprimir) {
        status = statusDaImpressao(f);
    } else {
        status = u" AND (R.ST = ?"_s;
        valores << (f.status.trimmed().isEmpty() ? u"A"_s : f.status.trimmed());
        if (f.canceladas)
            status += u" OR R.ST = 'C'"_s;
        if (f.baixadas)
            status += u" OR R.ST IN ('T', 'B')"_s;
        status += u')';
        // Here the sign applies to the whole status group, cancelled and written-off lines
        // included, unlike in statusDaImpressao.
        if (!f.vendas)
            status += u" AND R.NRVEN < 0"_s;
    }
    if (!f.usuario.trimmed().isEmpty()) {
        c.condicoes += u" AND R.CODUSU = ?"_s;
        c.valores << f.usuario.trimmed();
    }
    // Lines without a product row, or without a balance row at the supplying store, do not appear.
    // The LEFT JOINs let a line through with no matching sale, and the user then stands in for the
    // seller's name. Numbers sort downwards, so positive ones come first and then -121 before
    // -122, the older requisition ahead.
    QSqlQuery q = s.exec(
        u"SELECT R.AUTOCOD, R.NRVEN, R.EMPVEN, R.CDEMP, R.CDITEM, R.EMPITEM, R.QTDESOL, R.QTDE, R.SLDLOC, R.ST, "
        "R.CODUSU, R.GERENTE, R.OBS, R.USUALT, R.MOTCANC, R.DATA, I.DEITEM, I.MRCITEM, S.ENDEST, C.DECLI, "
        "COALESCE(VE.DEVEN, R.CODUSU), ES.APELIDO, EL.APELIDO FROM T_REQVEN R "
        "JOIN T_ITENS I ON I.CDITEM = R.CDITEM AND I.CDEMP = R.EMPITEM "
        "JOIN T_SALDOIT S ON S.CDITEM = R.CDITEM AND S.EMPITEM = R.EMPITEM AND S.CDEMP = R.CDEMP "
        "LEFT JOIN T_VENDAS V ON V.NRVEN_V = R.NRVEN AND V.CDEMP_V = R.EMPVEN "
        "LEFT JOIN T_CLI C ON C.CDCLI = V.CDCLI_V AND C.CDEMP = V.EMPCLI "
        "LEFT JOIN T_VENDE VE ON VE.CDVEN = V.CDVEN_V "
        "LEFT JOIN T_EMP ES ON ES.CDEMP = R.EMPVEN LEFT JOIN T_EMP EL ON EL.CDEMP = R.CDEMP WHERE 1 = 1"_s +
            status + c.condicoes + u" ORDER BY R.NRVEN DESC, R.AUTOCOD"_s,
        valores + c.valores);
    QList<LinhaDeRequisicao> r;
    while (q.next()) {
        LinhaDeRequisicao l;
        l.autocod = q.value(0).toLongLong();
        l.nrven = q.value(1).toLongLong();
        l.empven = q.value(2).toLongLong();
        l.cdemp = q.value(3).toLongLong();
        l.cditem = q.value(4).toLongLong();
        l.empitem = q.value(5).toLongLong();
        l.qtdesol = Currency::fromVariant(q.value(6)).roundedHalfAwayFromZero(4);
        l.qtde = Currency::fromVariant(q.value(7)).roundedHalfAwayFromZero(4);
        l.sldloc = Currency::fromVariant(q.value(8)).roundedHalfAwayFromZero(4);
        l.st = q.value(9).toString().trimmed();
        l.codusu = q.value(10).toString().trimmed();
        l.gerente = q.value(11).toString().trimmed();
        l.obs = q.value(12).toString().trimmed();
        l.usualt = q.value(13).toString().trimmed();
        l.motcanc = q.value(14).toString().trimmed();
        l.data = q.value(15).toDateTime();
        l.deitem = q.value(16).toString().trimmed();
        l.mrcitem = q.value(17).toString().trimmed();
        l.endest = q.value(18).toString().trimmed();
        l.decli = q.value(19).toString().trimmed();
        l.deven = q.value(20).toString().trimmed();
        l.empsolic = q.value(21).toString().trimmed();
        l.loja = q.value(22).toString().trimmed();
        r << l;
    }
    return r;
}

QStringList UsuariosDasRequisicoes(Session &s, const FiltroDeRequisicoes &f)
{
    const Consulta c = condicoesComuns(s, f);
    // The user filter is left out, so choosing one user does not empty the list of the others.
    QSqlQuery q = s.exec(u"SELECT DISTINCT R.CODUSU FROM T_REQVEN R JOIN T_ITENS I ON I.CDITEM = R.CDITEM AND "
                         "I.CDEMP = R.EMPITEM WHERE R.CODUSU IS NOT NULL"_s +
                             statusDaImpressao(f) + c.condicoes + u" ORDER BY R.CODUSU DESC"_s,
                         c.valores);
    QStringList r{QString()};
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

QString RecusaDeOutraEmpresa(MudancaDaRequisicao m)
{
    return m == MudancaDaRequisicao::Baixar
               ? u"Atenção esta requisição não foi emitida por esta empresa por isso não poderá ser baixada!"_s
               : u"Atenção esta requisição não foi emitida por esta empresa por isso não poderá ser cancelada!"_s;
}

int MudarRequisicao(Session &s, MudancaDaRequisicao m, const LinhaDeRequisicao &l, bool todas, qint64 empresaLogada,
                    const QString &usuario, const QString &motivo)
{
    if (l.empven != empresaLogada)
        throw Error(RecusaDeOutraEmpresa(m));
    const bool cancelar = m == MudancaDaRequisicao::Cancelar;
    if (cancelar && motivo.trimmed().isEmpty())
        throw Error(u"Para seu maior controle, informe o motivo do cancelamento!"_s);
    // The test for 'A' sits in the UPDATE itself, so a line served or cancelled since the listing
    // is left alone and simply not counted.
    QString sql = cancelar ? u"UPDATE T_REQVEN SET ST = 'C', USUALT = ?, MOTCANC = ? WHERE ST = 'A' AND "_s
                           : u"UPDATE T_REQVEN SET ST = 'B', USUALT = ? WHERE ST = 'A' AND "_s;
    // Values follow the order of the text: user, then the reason for a cancellation, then the keys
    // added below.
    QVariantList v{usuario.left(10)};
    if (cancelar)
        v << motivo.trimmed().left(100);
    if (todas) {
        // The requesting store goes with the number, so lines of another store under the same
        // number stay as they are.
        sql += u"NRVEN = ? AND EMPVEN = ?"_s;
        v << l.nrven << l.empven;
    } else {
        sql += u"AUTOCOD = ?"_s;
        v << l.autocod;
    }
    Transaction tx(s);
    const int n = s.command(sql, v);
    tx.commit();
    return n;
}

} // namespace vx::stock
