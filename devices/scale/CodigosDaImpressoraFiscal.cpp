/*
 * Keeps the codes that fiscal printers use for payment types and tax situations, one row per
 * printer name and code. ImpressoraFiscalAtiva reads the name that keys a printer's rows; the
 * class uses its own copy for rows that name no printer. CompletarCodigos creates the rows still
 * lacking, Listar hands rows out with their autocod, and Gravar takes that key back to tell an
 * update from an insert. Both writers commit only at their end, on the session the caller shares.
 */
#include "devices/scale/CodigosDaImpressoraFiscal.h"

#include "core/db/Session.h"
#include "core/util/CflSys.h"
#include "core/util/Error.h"

#include <QFileInfo>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::devices {

QString ImpressoraFiscalAtiva(const QString &cflSys)
{
    // Tested before loading, so that an absent file reaches the user as an instruction to call
    // support.
    if (!QFileInfo::exists(cflSys))
        throw Error(u"Falta definir a impressora fiscal ativa, solicite instruções do suporte do sistema! Arquivo: cfl.sys"_s);
    return TCflSys::carregar(cflSys).linha(2).trimmed();
}

namespace {

struct Tabela
{
    QString nome, coluna, rotulo;
};

// The names go into the SQL text itself, because a table or column cannot be a bound parameter;
// they must stay fixed strings and never come from input. The label is for messages only.
Tabela tabelaDe(TabelaEcf t)
{
    return t == TabelaEcf::TiposDePagamento ? Tabela{u"t_ecftpg"_s, u"cdtpg"_s, u"tipo de pagamento"_s}
                                            : Tabela{u"t_ecfCST"_s, u"codcst"_s, u"situação tributária"_s};
}

} // namespace

void CodigosDaImpressoraFiscal::CompletarCodigos()
{
    // ON CONFLICT covers the rows another terminal adds between the check
    // and the insert; "WHERE" before it keeps SQLite's parser from taking
    // the clause for a join's.
    Transaction tx(m_s);
    m_s.command(u"INSERT INTO t_ecftpg (nomepc, cdtpg) SELECT ?, p.cdtpg FROM t_tpgto p WHERE NOT EXISTS "
                "(SELECT 1 FROM t_ecftpg e WHERE e.nomepc = ? AND e.cdtpg = p.cdtpg) "
                "ON CONFLICT (nomepc, cdtpg) DO NOTHING"_s,
                {m_impressora, m_impressora});
    // Several codes of t_cst can share their first three characters: "0101" and "0102" both become
    // "010", and DISTINCT makes one row of them.
    m_s.command(u"INSERT INTO t_ecfCST (nomepc, codcst) SELECT DISTINCT ?, substr(c.codcst, 1, 3) FROM t_cst c "
                "WHERE c.codcst IS NOT NULL AND NOT EXISTS (SELECT 1 FROM t_ecfCST e WHERE e.nomepc = ? "
                "AND e.codcst = substr(c.codcst, 1, 3)) ON CONFLICT (nomepc, codcst) DO NOTHING"_s,
                {m_impressora, m_impressora});
    tx.commit();
}

QList<CodigoEcf> CodigosDaImpressoraFiscal::Listar(TabelaEcf tabela)
{
    const Tabela t = tabelaDe(tabela);
    // Both queries return five columns in the same order, since the loop below reads them by
    // position; the NULL leaves descricao empty for tax situations. The LEFT JOIN keeps rows whose
    // payment type is not in t_tpgto.
    const QString sql = tabela == TabelaEcf::TiposDePagamento
                            ? u"SELECT e.autocod, e.nomepc, e.cdtpg, e.codecf, p.detpg FROM t_ecftpg e "
                              "LEFT JOIN t_tpgto p ON p.cdtpg = e.cdtpg ORDER BY e.autocod"_s
                            : u"SELECT autocod, nomepc, codcst, codecf, NULL FROM t_ecfCST ORDER BY autocod"_s;
    QSqlQuery q = m_s.exec(sql);
    QList<CodigoEcf> r;
    while (q.next())
        r << CodigoEcf{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString()};
    return r;
}

void CodigosDaImpressoraFiscal::Gravar(TabelaEcf tabela, const QList<CodigoEcf> &alteradas,
                                       const QList<qint64> &excluidas)
{
    const Tabela t = tabelaDe(tabela);
    // Checks a typed code and gives the value to bind. A payment type becomes an integer, so "01"
    // and "1" count as the same code; a tax situation stays text, where they differ.
    auto valorDoCodigo = [&](const CodigoEcf &c) -> QVariant {
        const QString v = c.codigo.trimmed();
        if (v.isEmpty())
            throw Error(u"Informe o %1 de cada linha."_s.arg(t.rotulo));
        if (tabela == TabelaEcf::TiposDePagamento) {
            bool ok = false;
            const int n = v.toInt(&ok);
            if (!ok)
                throw Error(u"Tipo de pagamento inválido: %1"_s.arg(v));
            return n;
        }
        if (v.size() > 3)
            throw Error(u"A situação tributária tem até 3 caracteres: %1"_s.arg(v));
        return v;
    };
    Transaction tx(m_s);
    // Deletions come first, so a code freed here can be taken by another row of the same call.
    for (qint64 chave : excluidas)
        m_s.command(u"DELETE FROM %1 WHERE autocod = ?"_s.arg(t.nome), {chave});
    for (const CodigoEcf &c : alteradas) {
        if (c.codecf.size() > 10)
            throw Error(u"O código da impressora tem até 10 caracteres: %1"_s.arg(c.codecf));
        const QString nome = c.nomePC.trimmed().isEmpty() ? m_impressora : c.nomePC.trimmed();
        const QVariant codigo = valorDoCodigo(c);
        // The query sees what earlier rows of this call wrote, so two new rows with the same
        // printer and code collide as well. Excluding the row's own key lets an unchanged code be
        // saved again; a new row carries 0 and is compared with the saved ones.
        const QVariant outra = m_s.scalar(u"SELECT autocod FROM %1 WHERE nomepc = ? AND %2 = ? AND autocod <> ?"_s
                                              .arg(t.nome, t.coluna),
                                          {nome, codigo, c.autocod});
        if (outra.isValid())
            throw Error(u"A impressora %1 já tem um código para o %2 %3."_s.arg(nome, t.rotulo, codigo.toString()));
        // The key of an inserted row is not handed back; Listar must be called again to learn it.
        if (c.autocod == 0)
            m_s.command(u"INSERT INTO %1 (nomepc, %2, codecf) VALUES (?, ?, ?)"_s.arg(t.nome, t.coluna),
                        {nome, codigo, c.codecf});
        else
            m_s.command(u"UPDATE %1 SET nomepc = ?, %2 = ?, codecf = ? WHERE autocod = ?"_s.arg(t.nome, t.coluna),
                        {nome, codigo, c.codecf, c.autocod});
    }
    tx.commit();
}

QList<QPair<QString, QString>> CodigosDaImpressoraFiscal::TiposDePagamento()
{
    QSqlQuery q = m_s.exec(u"select cdtpg, detpg from t_tpgto\norder by 2"_s);
    QList<QPair<QString, QString>> r;
    while (q.next())
        r << qMakePair(q.value(0).toString(), q.value(1).toString());
    return r;
}

} // namespace vx::devices
