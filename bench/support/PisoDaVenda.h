#pragma once

#include "core/db/Dialect.h"
#include "core/db/Session.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

namespace vx::bench {

// The rows in every table of the database, by table: the way to see which
// tables a sale wrote and how many rows in each.
inline QMap<QString, qint64> LinhasPorTabela(Session &s)
{
    QStringList tabelas;
    {
        QSqlQuery q = s.exec(s.dialect().isSQLite()
                                 ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                                  "LIKE 'sqlite%' ORDER BY name")
                                 : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema "
                                                  "= current_schema() AND table_type = 'BASE TABLE' ORDER BY 1"));
        while (q.next())
            tabelas << q.value(0).toString().toUpper();
    }
    QMap<QString, qint64> linhas;
    for (const QString &t : tabelas)
        linhas[t] = s.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(s.dialect().quoteIdentifier(t.toLower())))
                        .toLongLong();
    return linhas;
}

// What changed from one count of the tables to the next: the tables whose
// number of rows changed, with the difference.
inline QMap<QString, qint64> Diferenca(const QMap<QString, qint64> &antes, const QMap<QString, qint64> &depois)
{
    QMap<QString, qint64> d;
    for (auto i = depois.begin(); i != depois.end(); ++i)
        if (i.value() != antes.value(i.key()))
            d[i.key()] = i.value() - antes.value(i.key());
    return d;
}

// The floor of a sale: the rows one sale of the program wrote, read back
// whole (every column of every row it added to each of its tables) and
// written again raw for each new sale, one INSERT a table with the values
// as literals, prepared once, nothing read and no rule run, plus the update
// of the products' balances. A new sale takes its own number, terminal id
// and products (every other value as the program's sale had it); the sale
// row's key its item rows carry is found by that number, and its titles take
// that number as theirs. It takes no number
// from the counters and does not compute the balances before (the program's
// sale's are written again), as a raw writer would not.
class PisoDaVenda
{
public:
    // A line's product as the sale's rows carry it.
    struct Produto
    {
        qint64 cditem = 0;
        QString deitem;
        QString marca;
    };

    // Where each table keeps the sale's number.
    struct Tabela
    {
        QString nome;
        QString colunaDoNumero;
        QString condicao = {}; // more of the WHERE that picks the sale's rows
    };

    // The rows of sale `nrven` in `tabelas`, read after the program wrote it;
    // `produtos` are its products in the order of its lines. Empty, with
    // `erro` set, when a table has no row of it.
    static std::optional<PisoDaVenda> copiar(Session &s, const QList<Tabela> &tabelas, qint64 nrven,
                                            const QList<Produto> &produtos, QString *erro)
    {
        PisoDaVenda p;
        p.m_nrven = nrven;
        for (int i = 0; i < produtos.size(); ++i)
            p.m_linhaDoProduto.insert(produtos.at(i).cditem, i);
        const Dialect &d = s.dialect();
        const QVariant autocodDaVenda = s.scalar(QStringLiteral("SELECT AUTOCOD_V FROM T_VENDAS WHERE NRVEN_V = ?"), {nrven});
        for (const Tabela &t : tabelas) {
            const QSqlRecord estrutura = s.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(t.nome)).record();
            const QStringList geradas = colunasGeradas(s, t.nome);
            QSqlQuery q = s.exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?%3")
                                     .arg(t.nome, t.colunaDoNumero, t.condicao.isEmpty() ? QString() : QStringLiteral(" AND ") + t.condicao),
                                 {nrven});
            QList<QSqlRecord> linhas;
            while (q.next())
                linhas << q.record();
            if (linhas.isEmpty()) {
                if (erro)
                    *erro = QStringLiteral("%1 has no row of sale %2").arg(t.nome).arg(nrven);
                return std::nullopt;
            }
            // The columns the rows give a value (a NULL written or left is the same row).
            QStringList colunas;
            for (int c = 0; c < estrutura.count(); ++c) {
                const QString nome = estrutura.fieldName(c).toUpper();
                if (geradas.contains(nome))
                    continue;
                bool algum = false;
                for (const QSqlRecord &r : linhas)
                    algum = algum || !r.value(c).isNull();
                if (algum)
                    colunas << nome;
            }
            Insercao ins;
            ins.tabela = t.nome;
            QStringList tuplas;
            for (const QSqlRecord &r : linhas) {
                // The line of the row's product, when it has one.
                int linha = -1;
                for (const QString &c : colunas)
                    if (linha < 0 && c.startsWith(u"CDITEM"))
                        linha = p.m_linhaDoProduto.value(r.value(c).toLongLong(), -1);
                const Produto *prod = linha >= 0 ? &produtos.at(linha) : nullptr;
                QStringList valores;
                for (const QString &c : colunas) {
                    const QVariant v = r.value(c);
                    // The titles' number is the sale's own too (unique with the
                    // instalment), taken from its counter by the program.
                    if (c == t.colunaDoNumero.toUpper() || c == u"NRTIT" ||
                        ((c.startsWith(u"NRVEN") || c == u"NUMDOC") && v == nrven)) {
                        valores << QStringLiteral("?");
                        ins.marcas << Marca::Numero;
                    } else if (c == u"ID_VENDA_TERMINAL") {
                        valores << QStringLiteral("?");
                        ins.marcas << Marca::Id;
                    } else if (prod && c.startsWith(u"CDITEM") && v.toLongLong() == prod->cditem) {
                        valores << QStringLiteral("?");
                        ins.marcas << Marca::Produto;
                        ins.linhas << linha;
                    } else if (prod && c.startsWith(u"DEITEM") && v.toString() == prod->deitem) {
                        valores << QStringLiteral("?");
                        ins.marcas << Marca::Descricao;
                        ins.linhas << linha;
                    } else if (prod && (c.startsWith(u"MARCA") || c.startsWith(u"MRCITEM")) &&
                               v.toString() == prod->marca) {
                        valores << QStringLiteral("?");
                        ins.marcas << Marca::Marca;
                        ins.linhas << linha;
                    } else if (c == u"AUTOCOD_V" && t.nome.toUpper() != u"T_VENDAS" && v == autocodDaVenda) {
                        valores << QStringLiteral("(SELECT AUTOCOD_V FROM T_VENDAS WHERE NRVEN_V = ?)");
                        ins.marcas << Marca::Numero;
                    } else {
                        valores << literal(d, v);
                    }
                }
                tuplas << QStringLiteral("(") + valores.join(u", ") + QStringLiteral(")");
            }
            ins.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(t.nome, colunas.join(u", "), tuplas.join(u", "));
            p.m_insercoes << ins;
        }
        // The balances as the program's sale changed them: its quantities
        // by product, in the order of its lines.
        QSqlQuery q = s.exec(QStringLiteral("SELECT CDITEM, QTDE FROM T_ITSRQV WHERE NRVEN_V = ? ORDER BY CDITEM"), {nrven});
        QHash<qint64, QString> quantidade;
        while (q.next())
            quantidade.insert(q.value(0).toLongLong(), literal(d, q.value(1)));
        QStringList tuplas;
        for (const Produto &prod : produtos)
            tuplas << QStringLiteral("(CAST(? AS BIGINT), CAST(%1 AS NUMERIC(18,4)))").arg(quantidade.value(prod.cditem, QStringLiteral("0")));
        p.m_saldos = QStringLiteral("UPDATE T_SALDOIT SET SALDO = ROUND(COALESCE(SALDO, 0) - v.column2, 4), DTALTSLD = "
                                    "%2, UPDATEDAT = %2 FROM (VALUES %1) AS v WHERE CDEMP = 1 AND CDITEM = v.column1 AND "
                                    "EMPITEM = 1")
                         .arg(tuplas.join(u", "), d.now());
        return p;
    }

    // One sale's rows written raw in one transaction: number `nrven`, the
    // terminal's id `id`, `produtos` in the place of the program's sale's.
    void escrever(Session &s, qint64 nrven, const QString &id, const QList<Produto> &produtos) const
    {
        QList<BatchStatement> lote;
        for (const Insercao &ins : m_insercoes) {
            QVariantList valores;
            qsizetype linha = 0;
            for (Marca m : ins.marcas) {
                if (m == Marca::Numero)
                    valores << nrven;
                else if (m == Marca::Id)
                    valores << id;
                else {
                    const Produto &prod = produtos.at(ins.linhas.at(linha++));
                    if (m == Marca::Produto)
                        valores << prod.cditem;
                    else if (m == Marca::Descricao)
                        valores << prod.deitem;
                    else
                        valores << prod.marca;
                }
            }
            lote << BatchStatement{ins.sql, valores};
        }
        QVariantList itens;
        for (const Produto &prod : produtos)
            itens << prod.cditem;
        lote << BatchStatement{m_saldos, itens};
        // The commit travels with the rows, as the program's sale's does.
        Transaction tx(s);
        tx.commitWith(lote);
    }

    // The first difference between the rows of sale `a` and of sale `b`
    // in the copied tables, leaving out the keys the engine gives and the
    // columns `fora` (what a trigger gives, what each sale has of its own);
    // empty when none.
    static QString comparar(Session &s, const QList<Tabela> &tabelas, qint64 a, qint64 b, const QStringList &fora)
    {
        for (const Tabela &t : tabelas) {
            const QStringList geradas = colunasGeradas(s, t.nome);
            const auto ler = [&](qint64 n) {
                QSqlQuery q = s.exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?%3")
                                         .arg(t.nome, t.colunaDoNumero,
                                              t.condicao.isEmpty() ? QString() : QStringLiteral(" AND ") + t.condicao),
                                     {n});
                // Each row as the text of its values, the rows in order of that text.
                QStringList r;
                while (q.next()) {
                    const QSqlRecord rec = q.record();
                    QStringList v;
                    for (int c = 0; c < rec.count(); ++c)
                        if (!fora.contains(rec.fieldName(c).toUpper()) && !geradas.contains(rec.fieldName(c).toUpper()))
                            v << rec.fieldName(c).toUpper() + u'=' +
                                     (rec.isNull(c) ? QStringLiteral("NULL") : rec.value(c).toString());
                    r << v.join(u' ');
                }
                r.sort();
                return r;
            };
            const QStringList ra = ler(a), rb = ler(b);
            if (ra.size() != rb.size())
                return QStringLiteral("%1: %2 rows against %3").arg(t.nome).arg(ra.size()).arg(rb.size());
            for (qsizetype i = 0; i < ra.size(); ++i)
                if (ra.at(i) != rb.at(i))
                    return QStringLiteral("%1: %2 against %3").arg(t.nome, ra.at(i), rb.at(i));
        }
        return {};
    }

    qint64 numeroCopiado() const { return m_nrven; }

private:
    enum class Marca { Numero, Id, Produto, Descricao, Marca };
    struct Insercao
    {
        QString tabela;
        QString sql;
        QList<Marca> marcas;
        QList<int> linhas; // the line of each product placeholder, in order
    };

    // Columns the engine fills itself (a serial key).
    static QStringList colunasGeradas(Session &s, const QString &tabela)
    {
        QStringList out;
        QSqlQuery q = s.exec(
            s.dialect().isSQLite()
                ? QStringLiteral("SELECT name FROM pragma_table_xinfo(?) WHERE (pk = 1 AND upper(type) = 'INTEGER') OR "
                                 "hidden IN (2, 3)")
                : QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                                 "current_schema() AND table_name = lower(?) AND (column_default LIKE 'nextval(%' OR "
                                 "is_identity = 'YES' OR is_generated = 'ALWAYS')"),
            {tabela});
        while (q.next())
            out << q.value(0).toString().toUpper();
        return out;
    }

    static QString literal(const Dialect &d, const QVariant &v)
    {
        if (v.isNull())
            return QStringLiteral("NULL");
        switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return QString::number(v.toLongLong());
        case QMetaType::QDateTime:
            return d.quoteLiteral(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
        case QMetaType::QDate:
            return d.quoteLiteral(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
        default:
            return d.quoteLiteral(v.toString());
        }
    }

    qint64 m_nrven = 0;
    QHash<qint64, int> m_linhaDoProduto;
    QList<Insercao> m_insercoes;
    QString m_saldos;
};

} // namespace vx::bench
