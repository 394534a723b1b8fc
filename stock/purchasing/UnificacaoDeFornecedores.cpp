/*
 * Merges a supplier registered twice into one code, and counts beforehand what hangs on a code.
 * Both functions work straight on the tables through the caller's session and share one condition
 * for stock movements, so the count and the move pick the same rows. The merge checks everything
 * first, then rewrites the references and commits once at the end.
 */
#include "stock/purchasing/UnificacaoDeFornecedores.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"

namespace vx::stock {

namespace {

// Stock movements name customers and suppliers alike in CLIFOR: only the
// kinds a supplier moves (purchases, returns) are the supplier's.
const QString DoFornecedor = QStringLiteral("CLIFOR = ? AND ESPECIE IN ('C', 'D')");

} // namespace

// Four separate counts, taken with no transaction opened here. Purchase orders, the entry book and
// the products' supplier are moved by the merge but not counted.
RegistrosDoFornecedor ContarRegistrosDoFornecedor(Session &s, int fornecedor)
{
    RegistrosDoFornecedor r;
    r.notas = s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PDC WHERE CodFor = ?"), {fornecedor}).toLongLong();
    r.estoque = s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ") + DoFornecedor, {fornecedor}).toLongLong();
    r.pagar = s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PAG WHERE CDFOR = ?"), {fornecedor}).toLongLong();
    r.outros = s.scalar(QStringLiteral("SELECT COUNT(*) FROM t_itfor WHERE cdfor = ?"), {fornecedor}).toLongLong();
    return r;
}

void UnificarFornecedores(Session &s, int origem, int destino, int matriz, bool excluirOrigem, const Clock &relogio)
{
    if (origem <= 0 || destino <= 0)
        throw Error(QStringLiteral("Favor informar o fornecedor"));
    if (origem == destino)
        throw Error(QStringLiteral("O fornecedor de destino deve ser outro que o de origem: nada foi alterado."));
    Transaction tx(s);
    // A code may have rows under several companies; the order puts the lowest CDEMP first, so both
    // suppliers are compared by the same rule.
    const QString cnpj = QStringLiteral("SELECT CNPJ_CPFFOR FROM T_FOR WHERE CDFOR = ? ORDER BY CDEMP") +
                         procedures::sql::forUpdate(s);
    const QVariant deOrigem = s.scalar(cnpj, {origem});
    const QVariant deDestino = s.scalar(cnpj, {destino});
    if (!deOrigem.isValid())
        throw Error(QStringLiteral("O fornecedor de origem %1 não foi encontrado: nada foi alterado.").arg(origem));
    if (!deDestino.isValid())
        throw Error(QStringLiteral("O fornecedor de destino %1 não foi encontrado: nada foi alterado.").arg(destino));
    // Only digits count, so 12.345.678/0001-90 matches 12345678000190. This is the last check
    // before the first write.
    if (SoNumeros(deOrigem.toString()) != SoNumeros(deDestino.toString()))
        throw Error(QStringLiteral("Os fornecedores têm CNPJ diferentes (%1 e %2): somente o mesmo fornecedor "
                                   "cadastrado duas vezes pode ser unificado.")
                        .arg(deOrigem.toString().trimmed(), deDestino.toString().trimmed()));
    // New code first, old code second: the order of the placeholders in each statement that takes
    // this pair.
    const QVariantList par{destino, origem};
    s.command(QStringLiteral("UPDATE T_PDC SET CodFor = ? WHERE CodFor = ?"), par);
    s.command(QStringLiteral("UPDATE T_MOVEST SET CLIFOR = ? WHERE ") + DoFornecedor, par);
    s.command(QStringLiteral("UPDATE T_PAG SET CDFOR = ? WHERE CDFOR = ?"), par);
    s.command(QStringLiteral("UPDATE t_itfor SET cdfor = ? WHERE cdfor = ?"), par);
    s.command(QStringLiteral("UPDATE T_PEDCMP SET CODFOR = ? WHERE CODFOR = ?"), par);
    // Here and in T_ITENS the supplier is keyed by company too, so only rows whose EMPFOR is
    // `matriz` change.
    s.command(QStringLiteral("UPDATE T_LVENT SET CDFOR = ? WHERE CDFOR = ? AND EMPFOR = ?"), {destino, origem, matriz});
    s.command(QStringLiteral("UPDATE T_ITENS SET CDFOR = ?, updatedAt = ? WHERE CDFOR = ? AND EMPFOR = ?"),
              {destino, procedures::sql::bind(QVariant(relogio.now())), origem, matriz});
    // Runs after the references have moved, and removes the code's rows under every company.
    if (excluirOrigem)
        s.command(QStringLiteral("DELETE FROM T_FOR WHERE CDFOR = ?"), {origem});
    tx.commit();
}

} // namespace vx::stock
