/*
 * Looks up single records, names and lists of choices for the rental and collection screens over
 * one borrowed session, which must outlive the object. The name look-ups share `texto` and the
 * lists share `textos`, so trimming and the handling of a missing row stay alike.
 * FornecedorDoColetor is the only method that writes.
 */
#include "registers/rentals/ConsultasDaLocacao.h"

#include "core/db/Session.h"
#include "registers/customers/LeituraDeTextos.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers::rentals {

ItemDaColeta ConsultasDaLocacao::Item(int cditem)
{
    ItemDaColeta i;
    QSqlQuery q = m_session.exec(
        u"SELECT CDITEM, CDEMP, DEITEM, VALCMP, VALCMPMAX FROM T_ITENS WHERE CDITEM = ? ORDER BY CDEMP"_s, {cditem});
    // The same code may exist in several companies; the rows come ordered by CDEMP and only the
    // first is taken.
    if (q.next()) {
        i.cditem = q.value(0).toInt();
        i.cdemp = q.value(1).toInt();
        i.deitem = q.value(2).toString().trimmed();
        i.valcmp = Currency::fromVariant(q.value(3));
        i.valcmpmax = Currency::fromVariant(q.value(4));
    }
    return i;
}

FornecedorDaColeta ConsultasDaLocacao::Fornecedor(int cdfor)
{
    FornecedorDaColeta f;
    QSqlQuery q = m_session.exec(u"SELECT CDFOR, CDEMP, DEFOR FROM T_FOR WHERE CDFOR = ? ORDER BY CDEMP"_s, {cdfor});
    if (q.next()) {
        f.cdfor = q.value(0).toInt();
        f.cdemp = q.value(1).toInt();
        f.defor = q.value(2).toString().trimmed();
    }
    return f;
}

// Tells a missing row from a blank name: no row gives nullopt, a row with a NULL or blank text
// gives an empty string. The SQL must hold exactly one "?", for the code.
std::optional<QString> ConsultasDaLocacao::texto(const QString &sql, int codigo)
{
    QSqlQuery q = m_session.exec(sql, {codigo});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

std::optional<QString> ConsultasDaLocacao::NomeDoItem(int cditem)
{
    return texto(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = ? ORDER BY CDEMP"_s, cditem);
}

std::optional<QString> ConsultasDaLocacao::NomeDoFornecedor(int cdfor)
{
    return texto(u"SELECT DEFOR FROM T_FOR WHERE CDFOR = ? ORDER BY CDEMP"_s, cdfor);
}

int ConsultasDaLocacao::FornecedorDoColetor(const QString &nome, int cdemp, int codred)
{
    Transaction tx(m_session);
    // MIN returns a row even when nothing matches, with NULL in it, hence the test below. The
    // search covers every company, so `cdemp` and `codred` matter only for a new supplier. The
    // name is trimmed here and in the insert alike, so the next call finds the one just made.
    const QVariant existente = m_session.scalar(u"SELECT MIN(CDFOR) FROM T_FOR WHERE DEFOR = ?"_s, {nome.trimmed()});
    int cdfor = existente.isNull() ? 0 : existente.toInt();
    if (cdfor <= 0)
        cdfor = m_session
                    .scalar(u"INSERT INTO T_FOR (CDEMP, DEFOR, CODRED) VALUES (?, ?, ?) RETURNING CDFOR"_s,
                            {cdemp, nome.trimmed(), codred})
                    .toInt();
    tx.commit();
    return cdfor;
}

int ConsultasDaLocacao::EmpresaDoCaixa(int codabe)
{
    return m_session.scalar(u"SELECT CODEMP FROM T_CXABE WHERE CODABE = ?"_s, {codabe}).toInt();
}

Currency ConsultasDaLocacao::CreditoDoCliente(int cdcli)
{
    // The filter on STATUS is needed because the ELSE would subtract any other status as a debit.
    // Credits of 50 and 30 with a debit of 20 give 60; a customer without entries gets 0 through
    // COALESCE.
    return Currency::fromVariant(
        m_session.scalar(u"SELECT COALESCE(SUM(CASE WHEN STATUS = 'C' THEN VALOR ELSE -VALOR END), 0) FROM T_DEBCRECLI "
                         "WHERE CDCLI = ? AND STATUS IN ('C', 'D')"_s,
                         {cdcli}));
}

QStringList ConsultasDaLocacao::ItensDoCampo(const CampoDoCadastro &campo)
{
    QStringList itens = campo.itens;
    // The query is one of the fixed texts of the property registers, never
    // a typed one.
    if (!campo.consultaDosItens.isEmpty())
        itens += textos(campo.consultaDosItens);
    return itens;
}

QStringList ConsultasDaLocacao::textos(const QString &sql, const QVariantList &valores)
{
    return LerTextos(m_session, sql, valores);
}

QStringList ConsultasDaLocacao::Estados()
{
    return textos(u"SELECT UF FROM T_UF"_s);
}

QStringList ConsultasDaLocacao::CidadesDoEstado(const QString &uf)
{
    return textos(u"SELECT DECID FROM T_CID WHERE UF = ?"_s, {uf.trimmed()});
}

QStringList ConsultasDaLocacao::BairrosDaCidade(const QString &decid)
{
    // IN, not "=", because several cities may share the name and the inner query then returns more
    // than one code.
    return textos(u"SELECT DEBAI FROM T_BAI WHERE CODCID IN (SELECT AUTOCOD FROM T_CID WHERE DECID = ?)"_s,
                  {decid.trimmed()});
}

std::optional<QString> ConsultasDaLocacao::NomeDoTipoDePagamento(int cdtpg)
{
    return texto(u"SELECT DETPG FROM T_TPGTO WHERE CDTPG = ?"_s, cdtpg);
}

std::optional<CodigoEDescricao> ConsultasDaLocacao::Portador(int numero)
{
    // The numbers are text: a stored "001" is compared as the number it reads.
    std::optional<CodigoEDescricao> achado;
    QSqlQuery q = m_session.exec(u"SELECT CDBAN, DEBAN FROM T_BCO"_s);
    while (q.next()) {
        bool ok = false;
        // Text that is not a number also converts to 0, so without `ok` a typed 0 would match it.
        // The loop runs on after a match, which is what makes the last one win.
        const int codigo = q.value(0).toString().trimmed().toInt(&ok);
        if (ok && codigo == numero)
            achado = CodigoEDescricao{codigo, q.value(1).toString().trimmed()};
    }
    return achado;
}

} // namespace vx::registers::rentals
