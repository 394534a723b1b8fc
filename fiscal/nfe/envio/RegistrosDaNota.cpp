/*
 * Gathers into one RegistrosDaNota the rows an invoice's document is built from, using only reads
 * on the caller's session. The invoice leads to its company and customer, these to their cities,
 * and its order number to the sale, the exchanged goods and the payments. Items come from one
 * joined query, and a second pass fills in their ICMS reduction. Lookups that match no row leave
 * the defaults of the structures in place. The two small converters bring column values to Decimal
 * or Currency whichever database engine returned them.
 */
#include "fiscal/nfe/envio/RegistrosDaNota.h"

#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace vx::nfe {

using vx::dfe::Decimal;
using namespace Qt::StringLiterals;

namespace {

// A numeric column exactly as the engine returns it: PostgreSQL gives the
// decimal text, SQLite a double for REAL columns and text or an integer for
// the rest.
Decimal decimalDe(const QVariant &valor)
{
    // NULL becomes the default Decimal, so optional columns need no test by the callers.
    if (valor.isNull())
        return {};
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
        return Decimal::fromDouble(valor.toDouble());
    // Decimal text is parsed directly, which keeps its digits as stored instead of passing them
    // through a binary double.
    if (auto d = Decimal::parse(valor.toString().trimmed()))
        return *d;
    return Decimal::fromDouble(valor.toDouble());
}

vx::Currency moedaDe(const QVariant &valor) { return vx::Currency::fromVariant(valor); }

// The city whose trimmed name and state are the given ones; the last row
// read wins, as when several were registered under one name.
CidadeDaNota cidade(Session &session, const QString &nome, const QString &uf)
{
    CidadeDaNota c;
    // Ordering by AUTOCOD makes the last row, the one kept, the one with the highest AUTOCOD.
    QSqlQuery q = session.exec(u"SELECT IBGE, DECID, UF FROM T_CID WHERE TRIM(DECID) = ? AND UF = ? ORDER BY AUTOCOD"_s,
                               {nome.trimmed(), uf.trimmed()});
    while (q.next()) {
        c.IBGE = q.value(0).toInt();
        c.DECID = q.value(1).toString();
        c.UF = q.value(2).toString();
    }
    return c;
}

} // namespace

// Fills the result in dependency order: the company and customer must be loaded before their
// cities, the sale before the exchanged goods, and the items before their reductions.
RegistrosDaNota CarregarRegistrosDaNota(Session &session, const TT_NFS &nota, const TT_EMP &empresaAtual,
                                        int codigoDoConsumidor)
{
    RegistrosDaNota r;
    r.nota = nota;
    r.empresaAtual = empresaAtual;
    r.codigoDoConsumidor = codigoDoConsumidor;
    auto consulta = orm::TSimpleQuery::New(session);
    r.empresa = *orm::TSimpleDAO<TT_EMP>(consulta).Find(nota.CDEMP());
    r.cliente = *orm::TSimpleDAO<TT_CLI>(consulta).Find(nota.CDCLI());
    r.cidadeDaEmpresa = cidade(session, r.empresa.CIDEMP(), r.empresa.ESTEMP());
    r.cidadeDoCliente = cidade(session, r.cliente.CIDCLI(), r.cliente.ESTCLI());

    {
        QSqlQuery q = session.exec(
            u"SELECT NRVEN_V, TROCREQ, VLRTROCO FROM T_VENDAS WHERE NRVEN_V = ? ORDER BY CDEMP_V"_s, {nota.NRVEN()});
        while (q.next()) {
            r.vendaEncontrada = true;
            r.troca = q.value(1).toString() == u"S"_s;
            r.troco = moedaDe(q.value(2));
        }
    }
    // Exchanged goods are the sale's rows with ST 'E', while the item query further down takes ST
    // 'S', so they count here and never as invoice items. Two units at 10.50 and one at 4.00 add
    // up to 25.00.
    if (r.troca) {
        QSqlQuery q = session.exec(
            u"SELECT PRECPRA_IV, QTDESOL_IV FROM T_ITSVEN WHERE NRVEN_IV = ? AND ST = 'E' ORDER BY REGISTRO"_s,
            {nota.NRVEN()});
        while (q.next())
            r.valorDaTroca += decimalDe(q.value(0)) * decimalDe(q.value(1));
    }
    {
        QSqlQuery q = session.exec(u"SELECT DECFOP FROM T_CFOP WHERE CDCFOP = ?"_s, {nota.CFOP()});
        while (q.next())
            r.natOp = q.value(0).toString();
    }
    // A title belongs to the invoice only when its code, company, model and series all match.
    r.temTitulos = session
                       .scalar(u"SELECT COUNT(*) FROM T_REC WHERE CODNF = ? AND EMPNF = ? AND MODNF = ? AND SERIENF = ?"_s,
                               {nota.AUTOCOD(), nota.CDEMP(), nota.MODELO(), nota.SERIE()})
                       .toInt() > 0;

    // One statement for the items with their product, supplier and
    // classification; the classification is matched on the item's digits.
    QSqlQuery q = session.exec(
        u"SELECT i.CDITEM, i.DEITEM, i.UND, i.QTDE, i.PRECO, i.vDesc, i.CODCST, i.PICMS, i.CODCLA, i.CFOP, i.ALIQIPI,"
        " i.INFOADIC, i.INFOADIC2, i.OBS, i.cclass_trib, i.cst_ibs_cbs, i.aliq_ibs, i.aliq_cbs, i.bcICMS, i.vICMS,"
        " p.BARCODEIT, p.CEST, f.CNPJ_CPFFOR"
        " FROM T_ITNFS i JOIN T_NFS n ON n.AUTOCOD = i.CODNF"
        " JOIN T_ITSVEN v ON v.REGISTRO = i.REGITSVEN"
        " LEFT JOIN T_ITENS p ON p.CDITEM = i.CDITEM"
        " LEFT JOIN T_FOR f ON f.CDFOR = p.CDFOR"
        " WHERE i.CODNF = ? AND v.ST = 'S' ORDER BY i.SEQ"_s,
        {nota.AUTOCOD()});
    // Values are read by position, so a column added to the SELECT anywhere but at the end shifts
    // the indexes below. The inner join to T_ITSVEN drops an item without a matching sale row; the
    // left joins keep one whose product or supplier is missing, with those texts empty.
    while (q.next()) {
        ItemDaNotaEmitida it;
        it.CDITEM = q.value(0).toInt();
        it.DEITEM = q.value(1).toString();
        it.UND = q.value(2).toString();
        it.QTDE = moedaDe(q.value(3));
        it.PRECO = decimalDe(q.value(4));
        it.vDesc = decimalDe(q.value(5));
        it.CODCST = q.value(6).toString();
        it.PICMS = moedaDe(q.value(7));
        it.CODCLA = q.value(8).toString();
        it.CFOP = q.value(9).toString();
        it.ALIQIPI = moedaDe(q.value(10));
        it.INFOADIC = q.value(11).toString();
        it.INFOADIC2 = q.value(12).toString();
        it.OBS = q.value(13).toString();
        it.cclass_trib = q.value(14).toString();
        it.cst_ibs_cbs = q.value(15).toString();
        it.aliq_ibs = decimalDe(q.value(16));
        it.aliq_cbs = decimalDe(q.value(17));
        it.bcICMS = decimalDe(q.value(18));
        it.vICMS = decimalDe(q.value(19));
        it.BARCODEIT = q.value(20).toString();
        it.CEST = q.value(21).toString();
        it.CNPJ_CPFFOR = q.value(22).toString();
        r.itens.push_back(std::move(it));
    }
    // The classification's ICMS reduction, by the digits of each item's
    // code; each classification is read once.
    QHash<QString, vx::Currency> reducoes;
    // Taken by reference because the reduction is written back into the stored item.
    for (auto &it : r.itens) {
        // A code written 1234.56.78 is looked up as 12345678.
        QString digitos;
        for (QChar c : it.CODCLA)
            if (c.isDigit())
                digitos += c;
        auto achada = reducoes.constFind(digitos);
        if (achada == reducoes.cend()) {
            // Stays at its default when the classification has no row. That result is cached too,
            // so a missing code is not queried again for the next item.
            vx::Currency reducao;
            QSqlQuery c = session.exec(u"SELECT REST_ICMS FROM T_CLASFIS WHERE CODCLA = ?"_s, {digitos});
            while (c.next())
                reducao = moedaDe(c.value(0));
            achada = reducoes.insert(digitos, reducao);
        }
        it.REST_ICMS = *achada;
    }

    // Payments are read for model 65 only; for other models the list stays empty.
    if (nota.MODELO().trimmed() == u"65"_s) {
        // Summing inside the subquery gives one row per payment type: 10.00 and 15.00 of the same
        // type arrive as 25.00. The left join keeps a type that T_TPGTO lacks, with its texts
        // empty.
        QSqlQuery p = session.exec(
            u"SELECT g.CDTPG, g.VALOR, t.CODIMPFISCAL, t.TIPO, t.DETPG, t.PIX FROM"
            " (SELECT CDTPG, SUM(VALOR) AS VALOR FROM T_PGCAIXA WHERE NRVEN = ? AND EMPVEN = ? GROUP BY CDTPG) g"
            " LEFT JOIN T_TPGTO t ON t.CDTPG = g.CDTPG ORDER BY g.CDTPG"_s,
            {nota.NRVEN(), nota.EMPVEN()});
        // The values fill PagamentoDaNota by the order of its members, so reordering that
        // structure means reordering this list.
        while (p.next())
            r.pagamentos.push_back({p.value(0).toInt(), moedaDe(p.value(1)), p.value(2).toString(), p.value(3).toString(),
                                    p.value(4).toString(), p.value(5).toString()});
    }
    return r;
}

} // namespace vx::nfe
