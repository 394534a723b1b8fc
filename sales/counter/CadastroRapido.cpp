/*
 * Feeds the counter's short product form and stores the product it collects. The list queries give
 * the entries the form offers, and Cadastrar cuts the CST and group codes back out of the front of
 * such entries, so both formats must change together. Cadastrar does its own duplicate lookup and
 * margin, then writes product and balances in one transaction; a duplicate comes back as an empty
 * result, a bad group as an exception. The reader detection at the end uses only the clock.
 */
#include "sales/counter/CadastroRapido.h"

#include "core/db/Session.h"
#include "core/entities/TT_ITENS.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"

#include <QSqlQuery>

namespace vx::sales {

namespace {

QString semBrancos(const QString &s)
{
    return s.trimmed();
}

QStringList lista(Session &s, const QString &sql)
{
    QStringList r;
    QSqlQuery q = s.exec(sql);
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

} // namespace

CadastroRapidoDeItens::CadastroRapidoDeItens(Session &session, const Clock &relogio)
    : m_session(session), m_relogio(relogio)
{
}

QStringList CadastroRapidoDeItens::Unidades()
{
    QStringList r = lista(m_session, QStringLiteral("SELECT CDUNDMED FROM T_UNDMED ORDER BY CDUNDMED"));
    for (QString &u : r)
        u = u.toUpper();
    return r;
}

QStringList CadastroRapidoDeItens::Csts()
{
    QStringList r;
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CODCST, DECST FROM T_CST ORDER BY CODCST"));
    while (q.next())
        r << q.value(0).toString().trimmed() + QStringLiteral(" - ") + q.value(1).toString().trimmed();
    return r;
}

// The code is padded to four digits because Cadastrar reads the group from the first four
// characters: group 3 is listed as "0003 - ..." and read back as 3. The description is filled in
// last, so a "%1" inside it stays as text.
QStringList CadastroRapidoDeItens::Grupos()
{
    QStringList r;
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CDGRU, DEGRU FROM T_GRITENS WHERE ATIVO = ? ORDER BY CDGRU"),
                                 {QStringLiteral("S")});
    while (q.next())
        r << QStringLiteral("%1 - %2").arg(q.value(0).toInt(), 4, 10, QChar(u'0')).arg(q.value(1).toString().trimmed());
    return r;
}

std::optional<int> CadastroRapidoDeItens::DescricaoCadastrada(const QString &descricao)
{
    // An equality on the trimmed, upper-cased text: a typed "%" or "_" is a
    // character of the description, not a wildcard.
    const QVariant v = m_session.scalar(QStringLiteral("SELECT MAX(CDITEM) FROM T_ITENS WHERE UPPER(TRIM(DEITEM)) = ?"),
                                        {semBrancos(descricao).toUpper()});
    // MAX without GROUP BY returns one row even when nothing matches, so "not registered" shows as
    // a NULL value, not as a missing row.
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toInt();
}

std::optional<ItemDoCodigoDeBarras> CadastroRapidoDeItens::ItemComBarras(const QString &barras)
{
    const QString codigo = barras.trimmed();
    if (codigo.isEmpty())
        return std::nullopt;
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT CDITEM, DEITEM, PRECO FROM T_ITENS WHERE BARCODEIT = ? ORDER BY CDITEM"), {codigo});
    std::optional<ItemDoCodigoDeBarras> ultimo;
    // Each row replaces the one before, so with the barcode on products 12 and 40 the result is
    // 40.
    while (q.next())
        ultimo = ItemDoCodigoDeBarras{q.value(0).toInt(), q.value(1).toString().trimmed(),
                                      Currency::fromVariant(q.value(2))};
    return ultimo;
}

// Bought at 8.00 and sold at 10.00 gives 2 * 100 / 8 = 25. The early return also keeps the
// division from meeting a zero.
Currency CadastroRapidoDeItens::Margem(Currency compra, Currency preco)
{
    if (compra.isZero() || compra.isNegative())
        return {};
    return ((preco - compra) * 100 / compra).roundedHalfAwayFromZero(4);
}

std::optional<int> CadastroRapidoDeItens::Cadastrar(const ItemRapido &item, const QString &computador)
{
    // Cut before the duplicate lookup, so the text compared is the text that will be stored.
    const QString descricao = semBrancos(item.descricao).left(60);
    int grupo = 0;
    const QString entradaDoGrupo = item.grupo.trimmed();
    if (!entradaDoGrupo.isEmpty()) {
        bool ok = false;
        grupo = entradaDoGrupo.left(4).toInt(&ok);
        if (!ok)
            throw Error(QStringLiteral("O grupo \"%1\" não é válido: escolha um grupo da lista.").arg(entradaDoGrupo));
    }

    // Opened before the lookup so that check and insert share one transaction. The early return
    // leaves without a commit, with nothing written yet.
    Transaction tx(m_session);
    if (DescricaoCadastrada(descricao))
        return std::nullopt;

    const QDateTime agora = m_relogio.now();
    TT_ITENS p;
    p.SetCDEMP(1);
    p.SetDEITEM(descricao);
    p.SetDEFAT(descricao);
    if (!item.ncm.trimmed().isEmpty())
        p.SetCLASFIS(item.ncm.trimmed());
    if (!item.barras.trimmed().isEmpty())
        p.SetBARCODEIT(item.barras.trimmed());
    p.SetPRECO(item.preco);
    p.SetPRECOMIN(item.preco);
    p.SetVALCMP(item.compra);
    p.SetCUSTO(item.compra);
    p.SetMARGEM(Margem(item.compra, item.preco));
    p.SetATIVOSN(QStringLiteral("S"));
    p.SetATIVOPROD(QStringLiteral("S"));
    p.SetNEGATIVO(QStringLiteral("S"));
    p.SetCODCST(item.cst.trimmed().left(3));
    p.SetUNDVEN(item.unidade.trimmed().toUpper());
    p.SetHOSTNAME(computador);
    p.SetVALORMAOOBRA(Currency());
    // Tests the typed entry, not the number: no group chosen leaves the field unset instead of
    // storing group 0.
    if (!entradaDoGrupo.isEmpty())
        p.SetCDGRUIT(grupo);
    p.SetCreatedAt(agora);
    p.SetupdatedAt(agora);
    orm::TSimpleDAO<TT_ITENS>(orm::TSimpleQuery::New(m_session)).Insert(p);
    // Nothing above sets the code; it is read from the entity after Insert, and the balance rows
    // need it.
    const int cditem = p.CDITEM();

    // The product's trigger gives it a zero balance in every company; a
    // company that still lacks one (the trigger of an older schema) gets it
    // here, in the same transaction.
    if (cditem > 0)
        m_session.command(QStringLiteral("INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO, DTALTSLD) "
                                         "SELECT e.CDEMP, ?, ?, 0, ? FROM T_EMP e WHERE NOT EXISTS (SELECT 1 FROM "
                                         "T_SALDOIT s WHERE s.CDITEM = ? AND s.EMPITEM = ? AND s.CDEMP = e.CDEMP)"),
                          {cditem, 1, agora, cditem, 1});
    tx.commit();
    return cditem;
}

void LeitorDeBarras::Tecla()
{
    if (!m_inicio.isValid())
        m_inicio = m_relogio.now();
}

// 299 ms counts as a reader, 300 ms as typing. Enter without an earlier key has no valid start and
// gives false.
bool LeitorDeBarras::Enter()
{
    const bool leitor = m_inicio.isValid() && m_inicio.msecsTo(m_relogio.now()) < LimiteMs;
    m_inicio = {};
    return leitor;
}

} // namespace vx::sales
