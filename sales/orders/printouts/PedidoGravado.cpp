/*
 * Loads an order and the rows tied to it into one PedidoGravado by running a series of SELECTs
 * through the caller's Session. The order row comes first, because the customer, salesperson,
 * payment and separator lookups take their codes from it. Rows are held as column-name maps, so
 * later code asks for columns by name and a lookup that finds nothing stays an empty Registro.
 */
#include "sales/orders/printouts/PedidoGravado.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/db/ValoresSql.h"

#include <QSqlRecord>

namespace vx::sales::impressos {

QDateTime Registro::d(const char *coluna) const
{
    return sql::lerMomento(valor(coluna));
}

// Names are upper-cased here and again on lookup, so the case the driver reports does not matter.
// If two result columns share a name, the later one replaces the earlier.
QList<Registro> lerRegistros(Session &s, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = s.exec(sql, valores);
    QList<Registro> linhas;
    while (q.next()) {
        const QSqlRecord r = q.record();
        QHash<QString, QVariant> v;
        for (int i = 0; i < r.count(); ++i)
            v.insert(r.fieldName(i).toUpper(), q.value(i));
        linhas << Registro(std::move(v));
    }
    q.finish();
    return linhas;
}

// Fetches the whole result and keeps the first row, so the statement's ORDER BY decides which one
// wins when several match.
Registro lerRegistro(Session &s, const QString &sql, const QVariantList &valores)
{
    const QList<Registro> linhas = lerRegistros(s, sql, valores);
    return linhas.isEmpty() ? Registro() : linhas.first();
}

PedidoGravado LerPedidoGravado(Session &s, qint64 nrven, int cdemp)
{
    PedidoGravado p;
    p.venda = lerRegistro(s, QStringLiteral("SELECT * FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = ? ORDER BY AUTOCOD_V"),
                          {nrven, cdemp});
    // Only a missing order stops the load; the other lookups may come back empty. A null code in
    // the order row reads as 0 and is looked up as 0.
    if (!p.venda.existe())
        throw Error(QStringLiteral("O pedido %1 não foi encontrado.").arg(nrven));
    p.empresa = lerRegistro(s, QStringLiteral("SELECT * FROM T_EMP WHERE CDEMP = ?"), {cdemp});
    p.cliente = lerRegistro(s, QStringLiteral("SELECT * FROM T_CLI WHERE CDCLI = ?"), {p.venda.i("CDCLI_V")});
    p.vendedor = lerRegistro(s, QStringLiteral("SELECT * FROM T_VENDE WHERE CDVEN = ?"), {p.venda.i("CDVEN_V")});
    p.forma = lerRegistro(s, QStringLiteral("SELECT * FROM T_FPGTO WHERE CDFPG = ?"), {p.venda.i("CDFPG_V")});
    p.tipo = lerRegistro(s, QStringLiteral("SELECT * FROM T_TPGTO WHERE CDTPG = ?"), {p.venda.i("CDTPG_V")});
    p.separador = lerRegistro(s, QStringLiteral("SELECT * FROM T_SEPCON WHERE CDSEP = ?"), {p.venda.i("CODCONF_V")});
    // The order's own address: of its number and of its company, the last one written.
    const QList<Registro> enderecos =
        lerRegistros(s, QStringLiteral("SELECT * FROM T_ENDENT WHERE NRVEN = ? AND CDEMP = ? ORDER BY REGENDENT"),
                     {nrven, cdemp});
    // With REGENDENT 4 and 9 for the same order, the row with 9 is used.
    if (!enderecos.isEmpty())
        p.endereco = enderecos.last();
    // The parentheses matter: AND binds tighter than OR, so without them rows with a null ST would
    // come in from other orders too.
    p.itens = lerRegistros(s, QStringLiteral("SELECT * FROM T_ITSVEN WHERE NRVEN_IV = ? AND EMPVEN = ? "
                                             "AND (ST = 'S' OR ST IS NULL) ORDER BY REGISTRO"),
                           {nrven, cdemp});
    // The cash rows of the order's own kind: a tab or a rental of the same
    // number keeps its rows there too (rows from before the kind was kept
    // have none, and are an order's).
    p.pagamentos = lerRegistros(s, QStringLiteral("SELECT P.*, T.DETPG FROM T_PGCAIXA P LEFT JOIN T_TPGTO T "
                                                  "ON T.CDTPG = P.CDTPG WHERE P.NRVEN = ? AND P.EMPVEN = ? "
                                                  "AND COALESCE(P.TIPO, 'V') = 'V' ORDER BY P.REGISTRO"),
                                {nrven, cdemp});
    // These rows belong to the payment form, not to the order, so editing the form changes what an
    // older order shows here.
    p.parcelas = lerRegistros(s, QStringLiteral("SELECT * FROM T_FPGTO2 WHERE CDFPGTO = ? ORDER BY SEQPARC, DIASVENCTO"),
                              {p.venda.i("CDFPG_V")});
    p.veiculo = lerRegistro(s, QStringLiteral("SELECT * FROM T_VEICULOS WHERE NUMDOC = ? AND EMPDOC = ? AND TD = 'V' "
                                              "ORDER BY CDVEIC"),
                            {nrven, cdemp});
    return p;
}

} // namespace vx::sales::impressos
