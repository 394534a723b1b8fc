/*
 * Keeps the salespeople's commission ledger, T_COMVEN, and produces the statements, receipt and
 * reports drawn from sales commissions. Processar rebuilds the ledger's computed entries from
 * effective sales, while Pagar and Excluir handle the payments, which the rebuild leaves alone.
 * Consultar reads the ledger, so it shows sales only as of the last Processar; Detalhes and
 * Consolidado go straight to the sales, cheques and titles. The flag given to the constructor
 * decides whether a sale belongs to the seller on its header or to the sellers on its lines. The
 * two Montar functions only lay out results already read.
 */
#include "sales/orders/commissions/ComissoesDosVendedores.h"

#include "core/db/Dialect.h"
#include "core/report/Context.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"

#include <QFont>
#include <QHash>
#include <QMap>
#include <QSqlQuery>

namespace vx::sales::comissoes {

namespace {

QDate dia(const QVariant &v)
{
    return procedures::sql::dateTime(v).date();
}

// Ledger entries are stored at midnight of their day, so this serves both as the stored value and
// as the lower bound of a period.
QDateTime inicio(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// Upper bound of a period, inclusive: sales carry a time of day, and comparing with midnight would
// lose those of the last day.
QDateTime fim(const QDate &d)
{
    return QDateTime(d, QTime(23, 59, 59));
}

const Currency Um = Currency::fromInt(1);

// An entry's key while the sums are made: salesperson and day.
using Chave = QPair<qint64, QDate>;

// Totals of one salesperson's day: what was earned, and the part of it withheld while the sale
// still has an open title.
struct Somas
{
    Currency ganho, bloqueado;
};

} // namespace

// With porAtendente the commission is worked out line by line for each line's seller; without it
// the amount already stored on the sale goes to the header's seller. Both Processar and the
// reading methods depend on this choice, so ledger and queries should be made with the same value.
ComissoesDosVendedores::ComissoesDosVendedores(Session &session, qint64 empresa, bool porAtendente, const Clock &clock)
    : m_session(session), m_empresa(empresa), m_porAtendente(porAtendente), m_clock(clock)
{
}

// Sums are first collected in memory by salesperson and day, then turned into entries, then
// inserted. Deletion and inserts share the transaction, so a failure halfway does not leave an
// emptied ledger behind.
void ComissoesDosVendedores::Processar() const
{
    Transaction tx(m_session);
    // A second terminal's rebuild waits here until this one commits.
    if (m_session.dialect().isPostgreSQL())
        m_session.command(QStringLiteral("LOCK TABLE T_COMVEN IN SHARE ROW EXCLUSIVE MODE"));
    // Payments ('P') survive because they are typed by a user and could not be worked out again
    // from the sales. All other entries go, for every salesperson and company, and are rebuilt
    // with the current company's code.
    m_session.command(QStringLiteral("DELETE FROM T_COMVEN WHERE COALESCE(ST, '') <> 'P'"));

    const QString tituloAberto = QStringLiteral("EXISTS (SELECT 1 FROM T_REC r WHERE r.STATIT = 'A' AND r.NRVEN = "
                                                "v.NRVEN_V AND r.EMPVEN = v.CDEMP_V)");
    QMap<Chave, Somas> somas;
    // By line, the sale's own commission serves only as a filter: a sale with none contributes
    // nothing, whatever its lines say. Lines marked MP = 'S' are left out too.
    if (m_porAtendente) {
        QSqlQuery q = m_session.exec(
            QStringLiteral("SELECT i.CDVEN_IV, v.DTEFETIV, i.PRECPRA_IV, i.QTDESOL_IV, i.PERDES_IV, t.PERCOM, ve.PERCREC, "
                           "CASE WHEN %1 THEN 1 ELSE 0 END FROM T_ITSVEN i "
                           "JOIN T_VENDAS v ON v.NRVEN_V = i.NRVEN_IV AND v.CDEMP_V = i.EMPVEN "
                           "LEFT JOIN T_ITENS t ON t.CDITEM = i.CDITEM_IV AND t.CDEMP = COALESCE(i.EMPITEM, 1) "
                           "LEFT JOIN T_VENDE ve ON ve.CDVEN = i.CDVEN_IV "
                           "WHERE v.STATUS_V = 'E' AND COALESCE(v.COMVEN_V, 0) <> 0 AND i.CDVEN_IV IS NOT NULL AND "
                           "COALESCE(i.MP, 'N') <> 'S' ORDER BY i.REGISTRO")
                .arg(tituloAberto));
        while (q.next()) {
            const Currency bruto = ValorDaCelula(q.value(2)) * ValorDaCelula(q.value(3));
            // Two units at 50.00 with 10 % off are worth 90.00, and a PERCOM of 3 earns 2.70. If
            // the sale has an open title and PERCREC is 40, 1.08 of that is withheld.
            const Currency valor = bruto * (Um - ValorDaCelula(q.value(4)) / 100) * ValorDaCelula(q.value(5)) / 100;
            Somas &s = somas[Chave(q.value(0).toLongLong(), dia(q.value(1)))];
            s.ganho += valor;
            // A line without its discount or percentage retains nothing.
            if (q.value(7).toInt() == 1 && !q.value(4).isNull() && !q.value(5).isNull())
                s.bloqueado += valor * ValorDaCelula(q.value(6)) / 100;
        }
    } else {
        QSqlQuery q = m_session.exec(
            QStringLiteral("SELECT v.CDVEN_V, v.DTEFETIV, v.COMVEN_V, ve.PERCREC, CASE WHEN %1 THEN 1 ELSE 0 END "
                           "FROM T_VENDAS v LEFT JOIN T_VENDE ve ON ve.CDVEN = v.CDVEN_V WHERE v.STATUS_V = 'E' AND "
                           "COALESCE(v.COMVEN_V, 0) <> 0 AND v.CDVEN_V IS NOT NULL ORDER BY v.AUTOCOD_V")
                .arg(tituloAberto));
        while (q.next()) {
            // Indexing creates the day's entry with empty sums the first time, so several sales of
            // one day add up under one key.
            Somas &s = somas[Chave(q.value(0).toLongLong(), dia(q.value(1)))];
            const Currency comissao = ValorDaCelula(q.value(2));
            s.ganho += comissao;
            if (q.value(4).toInt() == 1)
                s.bloqueado += comissao * ValorDaCelula(q.value(3)) / 100;
        }
    }

    QList<QVariantList> linhas;
    // Rounding happens here, once for each entry and not for each line: two lines of 0.004 make
    // 0.01, where rounding them singly would give nothing.
    const auto lancar = [&](qint64 cdven, const QDate &d, const QString &histo, const QString &st, const QString &tipo,
                            Currency valor) {
        linhas << QVariantList{m_empresa, cdven, inicio(d), histo, valor.roundedHalfAwayFromZero(2).toVariant(), st, tipo};
    };
    // The full earnings are entered as a credit and the withheld part as a separate debit, so the
    // statement shows both. A withheld amount that rounds to zero makes no entry.
    for (auto it = somas.cbegin(); it != somas.cend(); ++it) {
        lancar(it.key().first, it.key().second, QStringLiteral("VENDAS DO DIA"), QStringLiteral("C"),
               QStringLiteral("VE"), it->ganho);
        if (it->bloqueado.roundedHalfAwayFromZero(2) > Currency())
            lancar(it.key().first, it.key().second, QStringLiteral("SALDO BLOQUEADO"), QStringLiteral("D"),
                   QStringLiteral("VE"), it->bloqueado);
    }
    // Rental commissions belong to the attendant of the rental and are entered under the day it
    // was paid. They are added only in the mode by header seller, with type 'LO' to set them apart
    // from sales.
    if (!m_porAtendente) {
        QMap<Chave, Currency> locacoes;
        QSqlQuery q = m_session.exec(QStringLiteral("SELECT ATENDENTE, DTPAGAMENTO, COMISSAO FROM T_LOCACAO WHERE "
                                                    "COALESCE(COMISSAO, 0) <> 0 AND STATUSLOC = 'Q' AND ATENDENTE IS "
                                                    "NOT NULL"));
        while (q.next())
            locacoes[Chave(q.value(0).toLongLong(), dia(q.value(1)))] += ValorDaCelula(q.value(2));
        for (auto it = locacoes.cbegin(); it != locacoes.cend(); ++it)
            lancar(it.key().first, it.key().second, QStringLiteral("LOCACOES DO DIA "), QStringLiteral("C"),
                   QStringLiteral("LO"), *it);
    }
    for (const QVariantList &l : linhas)
        m_session.command(QStringLiteral("INSERT INTO T_COMVEN (CDEMP, CDVEN, DATALAN, HISTO, VALOR, ST, TIPO) VALUES "
                                         "(?, ?, ?, ?, ?, ?, ?)"),
                          l);
    // The table lock taken at the start on PostgreSQL is released here. Plain reads are possible
    // meanwhile, but other writers, including Pagar and Excluir, wait.
    tx.commit();
}

// The period's entries, the balance before it and the sales total are three separate queries.
// Without a start date the first and last are skipped and keep their defaults, as there is no
// "before" to sum.
ExtratoDeComissao ComissoesDosVendedores::Consultar(const FiltroDaComissao &f) const
{
    ExtratoDeComissao e;
    // The earlier balance is credits less payments. Withheld amounts ('D') count as zero here:
    // credits of 500.00, payments of 300.00 and 50.00 withheld carry forward 200.00.
    if (f.ini.isValid())
        e.anterior = ValorDaCelula(m_session.scalar(
            QStringLiteral("SELECT SUM(CASE WHEN ST = 'C' THEN VALOR WHEN ST = 'P' THEN -VALOR ELSE 0 END) FROM T_COMVEN "
                           "WHERE CDVEN = ? AND DATALAN < ?"),
            {f.cdven, inicio(f.ini)}));

    // The order's salesperson: the item's with commission by item.
    const QString doVendedor = m_porAtendente
                                   ? QStringLiteral("EXISTS (SELECT 1 FROM T_ITSVEN i WHERE i.NRVEN_IV = v.NRVEN_V AND "
                                                    "i.EMPVEN = v.CDEMP_V AND i.CDVEN_IV = ?)")
                                   : QStringLiteral("v.CDVEN_V = ?");
    QString sql = QStringLiteral("SELECT c.AUTOCOD, c.CDEMP, c.CDVEN, c.DATALAN, c.HISTO, c.ST, c.TIPO, c.VALOR FROM "
                                 "T_COMVEN c WHERE c.CDVEN = ?");
    // From here on, each condition added to the SQL must append its value at once, since the
    // question marks are matched by position.
    QVariantList valores{f.cdven};
    if (f.ini.isValid()) {
        sql += QStringLiteral(" AND c.DATALAN >= ?");
        valores << inicio(f.ini);
    }
    if (f.fin.isValid()) {
        sql += QStringLiteral(" AND c.DATALAN <= ?");
        valores << fim(f.fin);
    }
    QDate diaDoPedido;
    // Ledger entries hold a day's sum and no order number, so filtering by order means showing the
    // whole day on which that order became effective. MAX returns a row even when nothing matches,
    // hence the test on the date and not on the row.
    if (f.pedido > 0) {
        QSqlQuery d = m_session.exec(
            QStringLiteral("SELECT MAX(v.DTEFETIV) FROM T_VENDAS v WHERE v.NRVEN_V = ? AND ") + doVendedor,
            {f.pedido, f.cdven});
        if (d.next())
            diaDoPedido = dia(d.value(0));
        // Not this salesperson's order: no entry.
        sql += QStringLiteral(" AND c.DATALAN >= ? AND c.DATALAN <= ?");
        // The fallback is a range that ends one day before it begins, which no entry can satisfy.
        valores << (diaDoPedido.isValid() ? inicio(diaDoPedido) : QDateTime(QDate(1, 1, 2), QTime(0, 0)))
                << (diaDoPedido.isValid() ? fim(diaDoPedido) : QDateTime(QDate(1, 1, 1), QTime(0, 0)));
    }
    // Within a day the status letters sort as credits, withheld amounts, then payments.
    QSqlQuery q = m_session.exec(sql + QStringLiteral(" ORDER BY c.DATALAN, c.ST, c.AUTOCOD"), valores);
    while (q.next()) {
        LancamentoDeComissao l;
        l.autocod = q.value(0).toLongLong();
        l.cdemp = q.value(1).toLongLong();
        l.cdven = q.value(2).toLongLong();
        l.data = dia(q.value(3));
        l.histo = q.value(4).toString().trimmed();
        l.st = q.value(5).toString().trimmed();
        l.tipo = q.value(6).toString().trimmed();
        l.valor = ValorDaCelula(q.value(7));
        e.creditos += l.credito();
        e.debitos += l.debito();
        e.lancamentos << l;
    }
    q.finish();

    if (f.ini.isValid()) {
        // The sales whose salesperson he is, even when commission goes by
        // item: a sale whose lines two salespeople share counts once.
        QString total = QStringLiteral("SELECT SUM(v.TOTVEN_V) FROM T_VENDAS v WHERE v.STATUS_V = 'E' AND v.CDVEN_V = ? "
                                       "AND v.DTEFETIV >= ?");
        QVariantList t{f.cdven, inicio(f.ini)};
        if (f.fin.isValid()) {
            total += QStringLiteral(" AND v.DTEFETIV <= ?");
            t << fim(f.fin);
        }
        // Unlike the entries above, the sales total can be narrowed to the order itself, because
        // it is summed from the sales.
        if (f.pedido > 0) {
            total += QStringLiteral(" AND v.NRVEN_V = ?");
            t << f.pedido;
        }
        e.totalDeVendas = ValorDaCelula(m_session.scalar(total, t));
    }
    return e;
}

// The three checks come before the transaction, so a refused payment touches nothing. Returns the
// key of the new entry, which is what Excluir expects.
qint64 ComissoesDosVendedores::Pagar(qint64 cdven, const QDate &data, const QString &historico, Currency valor) const
{
    if (cdven <= 0)
        throw Error(QStringLiteral("Escolha o vendedor do pagamento."));
    if (!data.isValid())
        throw Error(QStringLiteral("Data inválida"));
    // The amount is stored positive and the status 'P' makes Consultar subtract it; a negative one
    // would raise the balance instead.
    if (valor <= Currency())
        throw Error(QStringLiteral("Informe o valor do pagamento."));
    Transaction tx(m_session);
    // The payment is dated at midnight like the computed entries, so the same period limits find
    // both. The description is cut to 40 characters.
    m_session.command(QStringLiteral("INSERT INTO T_COMVEN (CDEMP, CDVEN, DATALAN, HISTO, VALOR, ST, TIPO) VALUES "
                                     "(?, ?, ?, ?, ?, 'P', '')"),
                      {m_empresa, cdven, inicio(data), historico.trimmed().left(40), valor.toVariant()});
    const qint64 autocod = m_session.scalar(QStringLiteral("SELECT MAX(AUTOCOD) FROM T_COMVEN WHERE CDVEN = ? AND "
                                                           "ST = 'P' AND CDEMP = ?"),
                                            {cdven, m_empresa})
                               .toLongLong();
    tx.commit();
    return autocod;
}

// The condition on 'P' keeps computed entries out of reach; those change only through Processar. A
// key that belongs to another company, or to no payment, deletes nothing and raises no error.
void ComissoesDosVendedores::Excluir(qint64 autocod) const
{
    Transaction tx(m_session);
    m_session.command(QStringLiteral("DELETE FROM T_COMVEN WHERE AUTOCOD = ? AND CDEMP = ? AND ST = 'P'"),
                      {autocod, m_empresa});
    tx.commit();
}

// Lists the sales behind one day of one salesperson. Type "A" goes by the lines' seller, the
// emission date and open titles; the other types go by the header's seller and the effective date.
// Of these, "D" keeps only sales with an open title and works out the withheld part, and any other
// value lists all the day's sales with nothing withheld.
QList<VendaDoDia> ComissoesDosVendedores::Detalhes(qint64 cdven, const QDate &d, const QString &tipo) const
{
    const QString tituloAberto = QStringLiteral("EXISTS (SELECT 1 FROM T_REC r WHERE r.STATIT = 'A' AND r.NRVEN = "
                                                "v.NRVEN_V AND r.EMPVEN = v.CDEMP_V)");
    QList<VendaDoDia> vendas;
    const QString colunas = QStringLiteral("v.NRVEN_V, v.TOTPRO_V, v.VDESC_V, v.TOTVEN_V, f.DEFPG, t.DETPG, ");
    // This fragment contains a question mark of its own, placed before those of the WHERE. That is
    // why both queries bind cdven twice, first for the join and then for the filter.
    const QString juncoes = QStringLiteral(" LEFT JOIN T_FPGTO f ON f.CDFPG = v.CDFPG_V LEFT JOIN T_TPGTO t ON "
                                           "t.CDTPG = v.CDTPG_V LEFT JOIN T_VENDE ve ON ve.CDVEN = ? ");
    QSqlQuery q;
    if (tipo == u"A") {
        q = m_session.exec(
            QStringLiteral("SELECT ") + colunas
                + QStringLiteral("v.EMISVEN_V, i.PRECPRA_IV, i.QTDESOL_IV, i.PERDES_IV, it.PERCOM, ve.PERCREC FROM "
                                 "T_VENDAS v JOIN T_ITSVEN i ON i.NRVEN_IV = v.NRVEN_V AND i.EMPVEN = v.CDEMP_V "
                                 "LEFT JOIN T_ITENS it ON it.CDITEM = i.CDITEM_IV AND it.CDEMP = COALESCE(i.EMPITEM, 1)")
                + juncoes
                + QStringLiteral("WHERE v.STATUS_V = 'E' AND i.CDVEN_IV = ? AND COALESCE(i.MP, 'N') <> 'S' AND "
                                 "v.EMISVEN_V >= ? AND v.EMISVEN_V <= ? AND ")
                + tituloAberto + QStringLiteral(" ORDER BY v.NRVEN_V, i.REGISTRO"),
            {cdven, cdven, inicio(d), fim(d)});
        // One row arrives per line of the sale. A new result starts when the order number changes,
        // which works only because the query sorts by that number first.
        while (q.next()) {
            const qint64 nr = q.value(0).toLongLong();
            if (vendas.isEmpty() || vendas.last().pedido != nr)
                vendas << VendaDoDia{dia(q.value(6)),          nr, ValorDaCelula(q.value(1)), ValorDaCelula(q.value(2)),
                                     ValorDaCelula(q.value(3)),    {}, {},
                                     q.value(4).toString().trimmed(), q.value(5).toString().trimmed()};
            const Currency c = ValorDaCelula(q.value(7)) * ValorDaCelula(q.value(8)) * (Um - ValorDaCelula(q.value(9)) / 100)
                               * ValorDaCelula(q.value(10)) / 100;
            // The line amounts are added unrounded, with the same formula Processar uses for its
            // by-line sums.
            vendas.last().comissao += c;
            vendas.last().bloqueado += c * ValorDaCelula(q.value(11)) / 100;
        }
    } else {
        q = m_session.exec(QStringLiteral("SELECT ") + colunas
                               + QStringLiteral("v.DTEFETIV, v.COMVEN_V, ve.PERCREC FROM T_VENDAS v") + juncoes
                               + QStringLiteral("WHERE v.STATUS_V = 'E' AND v.CDVEN_V = ? AND v.DTEFETIV >= ? AND "
                                                "v.DTEFETIV <= ?")
                               + (tipo == u"D" ? QStringLiteral(" AND ") + tituloAberto : QString())
                               + QStringLiteral(" ORDER BY v.NRVEN_V"),
                           {cdven, cdven, inicio(d), fim(d)});
        while (q.next()) {
            const Currency c = ValorDaCelula(q.value(7));
            vendas << VendaDoDia{dia(q.value(6)), q.value(0).toLongLong(), ValorDaCelula(q.value(1)), ValorDaCelula(q.value(2)),
                                 ValorDaCelula(q.value(3)), c, tipo == u"D" ? c * ValorDaCelula(q.value(8)) / 100 : Currency(),
                                 q.value(4).toString().trimmed(), q.value(5).toString().trimmed()};
        }
    }
    // Rounding waits until all lines are added, so small fractions of single lines are not lost.
    for (VendaDoDia &v : vendas) {
        v.comissao = v.comissao.roundedHalfAwayFromZero(2);
        v.bloqueado = v.bloqueado.roundedHalfAwayFromZero(2);
    }
    return vendas;
}

// Builds the receipt from its arguments alone, without reading the database. The text contains raw
// control characters, so its lines are meant to be sent on unchanged.
QStringList ComissoesDosVendedores::Recibo(const QString &valor, const QString &vendedor, const QString &historico,
                                           const QDate &data, const QDateTime &emissao, const QString &usuario)
{
    QStringList l;
    // The plus sign binds tighter than the shift operator, so each caption joined to its value is
    // one line of the list, and each empty QString is a blank line.
    l << QStringLiteral("\x0f\x0e     RECIBO DE COMISSAO R$: ") + valor + QChar(0x12) << QStringLiteral("\x1b\x12") << QString()
      << QString() << QString() << QStringLiteral("      Vendedor : ") + vendedor << QString() << QString() << QString()
      << QStringLiteral("      Referente: ") + historico
      << QStringLiteral("      Data     : ") + data.toString(QStringLiteral("dd/MM/yyyy"))
      << QStringLiteral("      Emissao  : ") + emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
      << QStringLiteral("      Usuario  : ") + usuario;
    for (int k = 0; k < 4; ++k)
        l << QString();
    l << QStringLiteral("      Autorizacao:_____________________    Vendedor:________________________  ");
    // Blank lines that follow the signatures. With them the receipt has 25 lines in all, whatever
    // the values are.
    for (int k = 0; k < 7; ++k)
        l << QString();
    return l;
}

// Joins three sources into one list: cleared cheques ('CHE'), payments made with the sale ('VEN')
// and receipts of titles ('TIT'). The first two share the sale's conditions and the third has its
// own, based on the title's seller. Both dates are required.
QList<LinhaConsolidada> ComissoesDosVendedores::Consolidado(const FiltroConsolidado &f) const
{
    if (!f.ini.isValid() || !f.fin.isValid())
        throw Error(QStringLiteral("informar período..."));
    const QDateTime de = f.ini.startOfDay(), ate = QDateTime(f.fin, QTime(23, 59, 59));
    // The sale is the salesperson's by its header, or by an item of his
    // when commissions go by item salesperson.
    const QString doVendedor =
        m_porAtendente ? QStringLiteral("EXISTS (SELECT 1 FROM t_itsven i WHERE i.nrven_iv = v.nrven_v AND "
                                        "i.empven = v.cdemp_v AND i.cdven_iv = ?)")
                       : QStringLiteral("v.cdven_v = ?");
    // These conditions are used in two branches of the union, so their values are kept in a list
    // of their own and appended once for each use. COALESCE keeps sales whose payment type is
    // missing from the register.
    QString daVenda = doVendedor + QStringLiteral(" AND v.status_v = 'E' AND COALESCE(tv.naocomis, 'N') <> 'S'");
    QVariantList daVendaValores{f.cdven};
    if (f.tipoPagto) {
        daVenda += QStringLiteral(" AND v.cdtpg_v = ?");
        daVendaValores << f.tipoPagto;
    }
    if (f.formaPagto) {
        daVenda += QStringLiteral(" AND v.cdfpg_v = ?");
        daVendaValores << f.formaPagto;
    }
    if (f.pedido) {
        daVenda += QStringLiteral(" AND v.nrven_v = ?");
        daVendaValores << f.pedido;
    }
    // Starts at FROM and ends with a blank, so each branch can put its columns before it and its
    // further joins after it.
    const QString venda = QStringLiteral(" FROM t_vendas v LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
                                         "LEFT JOIN t_tpgto tv ON tv.cdtpg = v.cdtpg_v ");
    QVariantList valores;
    // A cheque cleared in the period shows under its sale's date, as the
    // sale paid in cash does; a title under the day it was received.
    QString sql =
        QStringLiteral("SELECT c.cliatac, v.nrven_v, 1, v.dtefetiv, c.decli, ch.valor, 'CHE', v.nrnfven_v") + venda +
        QStringLiteral("JOIN t_cheques ch ON TRIM(ch.nrven) = CAST(v.nrven_v AS VARCHAR(20)) AND ch.cdcli = v.cdcli_v "
                       "AND ch.empcli = v.empcli WHERE ") +
        daVenda + QStringLiteral(" AND ch.status = 'Q' AND ch.dtbaixa >= ? AND ch.dtbaixa <= ?");
    // The order must mirror the SQL text: the sale's conditions first, then the two dates of this
    // branch.
    valores << daVendaValores << de << ate;
    // Payment types flagged QUITPG or COMPLCHEQ stay out of this branch; receipts of titles and
    // cleared cheques enter through the other two. The test is on the type of each payment (tp),
    // while the shared conditions test the type on the sale (tv).
    sql += QStringLiteral(" UNION ALL SELECT c.cliatac, v.nrven_v, 1, v.dtefetiv, c.decli, p.valor, 'VEN', v.nrnfven_v") +
           venda +
           QStringLiteral("JOIN t_pgcaixa p ON p.nrven = v.nrven_v AND p.empven = v.cdemp_v "
                          "JOIN t_tpgto tp ON tp.cdtpg = p.cdtpg WHERE ") +
           daVenda +
           QStringLiteral(" AND v.dtefetiv >= ? AND v.dtefetiv <= ? AND COALESCE(tp.quitpg, 'N') <> 'S' "
                          "AND COALESCE(tp.naocomis, 'N') <> 'S' AND COALESCE(tp.complcheq, 'N') <> 'S'");
    valores << daVendaValores << de << ate;
    // A positive SALDO leaves the received amount as it is, and a negative one reduces it: 100.00
    // with a SALDO of 30.00 counts as 100.00, with -20.00 as 80.00. Rows whose sum would fall
    // below zero are left out, as are those of cancelled titles.
    QString titulo = QStringLiteral(" UNION ALL SELECT c.cliatac, r.nrtit, r.seqtit, b.dtbai, c.decli, "
                                    "CASE WHEN COALESCE(b.saldo, 0) > 0 THEN b.valor ELSE b.valor + COALESCE(b.saldo, 0) END, "
                                    "'TIT', r.numnf FROM t_recb b JOIN t_rec r ON r.autocod = b.codrec AND r.codemp = b.emprec "
                                    "LEFT JOIN t_cli c ON c.cdcli = r.codcli AND c.cdemp = r.empcli "
                                    "WHERE r.nrtit > 0 AND b.valor > 0 AND COALESCE(r.statit, 'A') <> 'C' "
                                    "AND b.valor + COALESCE(b.saldo, 0) >= 0 AND r.vencli = ? AND b.dtbai >= ? AND b.dtbai <= ?");
    valores << f.cdven << de << ate;
    // Payment type and order also narrow the titles, through the title's own columns. The payment
    // condition is not applied here, so that filter affects only cheques and sale payments.
    if (f.tipoPagto) {
        titulo += QStringLiteral(" AND r.cdtpg = ?");
        valores << f.tipoPagto;
    }
    if (f.pedido) {
        titulo += QStringLiteral(" AND r.nrven = ?");
        valores << f.pedido;
    }
    // A union can be sorted by column position: number first, then instalment. Sales and titles
    // therefore mix by number, with sales always as instalment 1.
    sql += titulo + QStringLiteral(" ORDER BY 2, 3");
    QSqlQuery q = m_session.exec(sql, valores);
    QList<LinhaConsolidada> l;
    while (q.next()) {
        LinhaConsolidada c;
        // A title or sale without a matching customer has a null here, which reads as empty text
        // and so counts as not wholesale.
        c.atacado = q.value(0).toString().trimmed().toUpper() == QStringLiteral("S");
        c.numero = q.value(1).toLongLong();
        c.parcela = q.value(2).toInt();
        c.data = procedures::sql::dateTime(q.value(3)).date();
        c.cliente = q.value(4).toString().trimmed();
        c.valor = Currency::fromVariant(q.value(5));
        c.tipo = q.value(6).toString();
        c.nota = q.value(7).toString().trimmed();
        l << c;
    }
    return l;
}

// Offers only the payment types, or with `formas` the payment conditions, that occur in sales
// issued in the period. An invalid end date narrows the period to the single day `ini`.
QStringList ComissoesDosVendedores::TiposDoPeriodo(const QDate &ini, const QDate &fin, bool formas) const
{
    const QString sql = formas ? QStringLiteral("SELECT DISTINCT f.cdfpg, f.defpg FROM t_vendas v JOIN t_fpgto f ON "
                                                "f.cdfpg = v.cdfpg_v WHERE v.emisven_v >= ? AND v.emisven_v <= ? ORDER BY 1")
                               : QStringLiteral("SELECT DISTINCT t.cdtpg, t.detpg FROM t_vendas v JOIN t_tpgto t ON "
                                                "t.cdtpg = v.cdtpg_v WHERE v.emisven_v >= ? AND v.emisven_v <= ? ORDER BY 1");
    const QDate ate = fin.isValid() ? fin : ini;
    QSqlQuery q = m_session.exec(sql, {ini.startOfDay(), QDateTime(ate, QTime(23, 59, 59))});
    // The first entry is a blank, present even when the period has no sales, so a list filled from
    // this has a choice that names no code.
    QStringList l{QStringLiteral(" ")};
    while (q.next())
        l << QStringLiteral("%1-%2").arg(q.value(0).toLongLong(), 3, 10, QLatin1Char('0')).arg(q.value(1).toString().trimmed());
    return l;
}

namespace {

// A column of the commission printouts: its caption in the page header and
// its field in the detail line.
struct ColunaDoImpresso
{
    // The captions contain accents and are read as UTF-8; the field names are plain ASCII and must
    // equal the column names of the report's data source.
    const char *titulo, *campo;
    double x, w;
    bool direita;
};

// Places each caption and its field with the same left edge, width and alignment, so headings stay
// above their columns. Only the vertical position differs: `y` inside the page header, 0 inside
// the detail line.
void colunasDoImpresso(report::Band &cab, report::Band &det, double y, const QFont &fonte,
                       std::initializer_list<ColunaDoImpresso> colunas)
{
    for (const ColunaDoImpresso &c : colunas) {
        const Qt::Alignment lado = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        cab.addLabel({c.x, y, c.w, 5}, QString::fromUtf8(c.titulo)).setFont(fonte).setAlignment(lado);
        det.addLabel({c.x, 0, c.w, 5}, report::field(QString::fromLatin1(c.campo))).setFont(fonte).setAlignment(lado);
    }
}

// The summary's captions and amounts, one under the other from `y`.
void totaisDoImpresso(report::Band &sum, double y, const QFont &fonte, const QList<QPair<QString, Currency>> &linhas)
{
    for (const auto &[rotulo, valor] : linhas) {
        sum.addLabel({100, y, 50, 5}, rotulo).setFont(fonte);
        sum.addLabel({150, y, 40, 5}, valor.toString(2)).setFont(fonte).setAlignment(Qt::AlignRight);
        y += 5;
    }
}

} // namespace

// Lays out rows already read by Consolidado and adds up their totals on the way; it makes no
// query. The amounts go into the table as finished text, so the sums have to be taken from the
// rows themselves.
std::unique_ptr<report::Report> MontarConsolidado(const QList<LinhaConsolidada> &linhas, const QString &vendedor,
                                                  const QString &periodo)
{
    using namespace report;
    auto r = std::make_unique<Report>(PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = QStringLiteral("PEDIDOS A VISTA E CONTAS RECEBIDAS POR VENDEDOR");
    // The order of these names is the order in which addRow must supply its values.
    auto dados = std::make_shared<TableDataSource>(QStringList{QStringLiteral("st"), QStringLiteral("num"),
                                                               QStringLiteral("parc"), QStringLiteral("data"),
                                                               QStringLiteral("nota"), QStringLiteral("cliente"),
                                                               QStringLiteral("valor"), QStringLiteral("at")});
    Currency total, recebidas, aVista, atacado, normal;
    for (const LinhaConsolidada &l : linhas) {
        dados->addRow({l.tipo, QString::number(l.numero), QString::number(l.parcela),
                       l.data.toString(QStringLiteral("dd/MM/yyyy")), l.nota, l.cliente, l.valor.toString(2),
                       l.atacado ? QStringLiteral("S") : QStringLiteral("N")});
        // Each amount enters the total and then one sum of each pair, so received plus at sight
        // equals the total, and so does wholesale plus normal. Everything but 'TIT' counts as at
        // sight, cleared cheques included.
        total += l.valor;
        (l.tipo == QStringLiteral("TIT") ? recebidas : aVista) += l.valor;
        (l.atacado ? atacado : normal) += l.valor;
    }
    r->setDataSource(dados);
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSize(11);
    titulo.setBold(true);
    QFont corpo(QStringLiteral("Arial"));
    corpo.setPointSize(8);
    Band &cab = r->addBand(BandKind::PageHeader, QStringLiteral("cabecalho"), 26);
    cab.addLabel({0, 0, 150, 7}, QStringLiteral("PEDIDOS A VISTA E CONTAS RECEBIDAS POR VENDEDOR")).setFont(titulo);
    cab.addLabel({150, 0, 40, 5}, pageText(QStringLiteral("Página# %1"))).setFont(corpo).setAlignment(Qt::AlignRight);
    cab.addLabel({0, 8, 190, 5}, QStringLiteral("VENDEDOR: ") + vendedor).setFont(corpo);
    cab.addLabel({0, 13, 190, 5}, QStringLiteral("PERÍODO DE: ") + periodo).setFont(corpo);
    Band &det = r->addBand(BandKind::Detail, QStringLiteral("detalhe"), 5);
    // The captions start at 20 and are 5 high, which fits the header band of 26. The last column
    // ends at 190, the A4 width of 210 less both margins.
    colunasDoImpresso(cab, det, 20, corpo,
                      {{"ST", "st", 0, 10, false},        {"PED/TIT", "num", 11, 18, true},
                       {"Parc", "parc", 30, 9, true},     {"EMIS/BAIXA", "data", 41, 20, false},
                       {"NOTA", "nota", 62, 18, false},   {"CLIENTE", "cliente", 81, 72, false},
                       {"VALOR", "valor", 154, 24, true}, {"AT S/n", "at", 180, 10, false}});
    Band &sum = r->addBand(BandKind::Summary, QStringLiteral("totais"), 30);
    const QList<QPair<QString, Currency>> somas{{QStringLiteral("TOTAL GERAL"), total},
                                                {QStringLiteral("CONTAS RECEBIDAS"), recebidas},
                                                {QStringLiteral("PEDIDOS A VISTA"), aVista},
                                                {QStringLiteral("ATACADO"), atacado},
                                                {QStringLiteral("NORMAL"), normal}};
    // Five totals of 5 each, starting at 2, end at 27 within a band of 30; a further line would
    // need a taller band.
    totaisDoImpresso(sum, 2, corpo, somas);
    return r;
}

// Prints the statement as Consultar returned it, on letter-size paper. All sums come from the
// statement object, so the paper and whatever else shows that object agree.
std::unique_ptr<report::Report> MontarExtratoDeComissao(const ExtratoDeComissao &e, const QString &vendedor,
                                                        const QString &periodo)
{
    using namespace report;
    auto r = std::make_unique<Report>(PageSetup::custom({215.9, 279.4}).setMargins(10, 10, 10, 10));
    r->info().title = QStringLiteral("Extrato de Comissão");
    auto dados = std::make_shared<TableDataSource>(
        QStringList{QStringLiteral("data"), QStringLiteral("histo"), QStringLiteral("cre"), QStringLiteral("deb")});
    // An entry's empty side is printed blank and not as 0.00, so each line shows its amount only
    // in the column it belongs to.
    for (const LancamentoDeComissao &l : e.lancamentos)
        dados->addRow({l.data.toString(QStringLiteral("dd/MM/yy")), l.histo,
                       l.credito() != Currency() ? l.credito().toString(2) : QString(),
                       l.debito() != Currency() ? l.debito().toString(2) : QString()});
    r->setDataSource(dados);
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSize(12);
    titulo.setBold(true);
    QFont corpo(QStringLiteral("Arial"));
    corpo.setPointSize(8);
    Band &cab = r->addBand(BandKind::PageHeader, QStringLiteral("cabecalho"), 30);
    cab.addLabel({0, 0, 120, 7}, QStringLiteral("Extrato de Comissão")).setFont(titulo);
    cab.addLabel({150, 0, 45, 5}, pageText(QStringLiteral("Página# %1"))).setFont(corpo).setAlignment(Qt::AlignRight);
    cab.addLabel({0, 8, 195, 5}, QStringLiteral("Vendedor ") + vendedor).setFont(corpo);
    cab.addLabel({0, 13, 195, 5}, QStringLiteral("Período ") + periodo).setFont(corpo);
    // This figure is filled by Consultar only when the period has a start date; without one the
    // default amount is printed.
    cab.addLabel({0, 18, 195, 5},
                 QStringLiteral("Vendas Efetivadas no Período: R$ ") + e.totalDeVendas.toString(2))
        .setFont(corpo);
    Band &det = r->addBand(BandKind::Detail, QStringLiteral("detalhe"), 5);
    colunasDoImpresso(cab, det, 24, corpo,
                      {{"Data", "data", 0, 20, false},
                       {"Histórico", "histo", 22, 100, false},
                       {"Crédito", "cre", 125, 30, true},
                       {"Débito", "deb", 160, 30, true}});
    Band &sum = r->addBand(BandKind::Summary, QStringLiteral("totais"), 32);
    const QList<QPair<QString, Currency>> linhas{{QStringLiteral("Créditos"), e.creditos},
                                                 {QStringLiteral("Débitos"), e.debitos},
                                                 {QStringLiteral("Saldo no Período"), e.periodo()},
                                                 {QStringLiteral("Saldo Anterior"), e.anterior},
                                                 {QStringLiteral("Saldo Atual"), e.atual()}};
    sum.addLabel({0, 1, 80, 5}, QStringLiteral("Apuração no Período")).setFont(corpo);
    // Starts at 6 to clear the caption above. The five lines end at 31 in a band of 32.
    totaisDoImpresso(sum, 6, corpo, linhas);
    return r;
}

} // namespace vx::sales::comissoes
