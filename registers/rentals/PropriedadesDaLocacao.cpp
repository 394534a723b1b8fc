/*
 * Maps the kinds of rental property to their texts, tables and codes, counts free properties,
 * reads vehicle check-lists and saves new contracts. The text of a kind is what ties a contract to
 * its property: T_LOCACAO stores it beside the property's code, and QtdeLivres compares both.
 */
#include "registers/rentals/PropriedadesDaLocacao.h"

#include "core/db/Session.h"
#include "core/entities/TT_LOCACAO.h"
#include "core/entities/TT_LOCACAOCHK.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"

namespace vx::registers::rentals {

QString TextoDoTipo(TipoDePropriedade tipo)
{
    switch (tipo) {
    case TipoDePropriedade::Equipamento:
        return QStringLiteral("EQUIPAMENTO");
    case TipoDePropriedade::Automovel:
        return QStringLiteral("AUTOMÓVEL");
    case TipoDePropriedade::Imovel:
        return QStringLiteral("IMÓVEL");
    }
    return {};
}

QString TabelaDoTipo(TipoDePropriedade tipo)
{
    switch (tipo) {
    case TipoDePropriedade::Equipamento:
        return QStringLiteral("T_EQUIPAMENTO");
    case TipoDePropriedade::Automovel:
        return QStringLiteral("T_AUTOMOVEL");
    case TipoDePropriedade::Imovel:
        return QStringLiteral("T_IMOVEL");
    }
    return {};
}

std::optional<TipoDePropriedade> TipoPeloTexto(const QString &texto)
{
    // Goes through TextoDoTipo so that the two directions cannot drift apart. Surrounding blanks
    // are ignored, but case and accents must match.
    for (auto t : {TipoDePropriedade::Equipamento, TipoDePropriedade::Automovel, TipoDePropriedade::Imovel})
        if (TextoDoTipo(t) == texto.trimmed())
            return t;
    return std::nullopt;
}

std::optional<TipoDePropriedade> TipoPeloCodigo(int codigo)
{
    // The range is checked before the cast, which would otherwise yield a value that none of the
    // switches above handles.
    if (codigo < 1 || codigo > 3)
        return std::nullopt;
    return TipoDePropriedade(codigo);
}

int QtdeLivres(Session &s, TipoDePropriedade tipo)
{
    // The table name cannot be a bound parameter, so it comes from the fixed names of
    // TabelaDoTipo. The kind is compared as well as the code, because each table has its own
    // codes. A NULL status becomes '' and keeps the property taken; a bare <> would give unknown
    // and count it as free.
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 p WHERE NOT EXISTS (SELECT 1 FROM T_LOCACAO l "
                                   "WHERE l.PROPRIEDADE = p.CODIGO AND l.TIPODEPROPRIEDADE = ? "
                                   "AND COALESCE(l.STATUSLOC, '') <> 'C')")
                        .arg(TabelaDoTipo(tipo)),
                    {TextoDoTipo(tipo)})
        .toInt();
}

QStringList CheckListDoVeiculo(Session &s, const QString &tipoDoVeiculo)
{
    QStringList itens;
    // Found as the check-list register finds it: the letters' case aside, as
    // the shop's database compares texts.
    const Dialect &d = s.dialect();
    QSqlQuery q = s.exec(QStringLiteral("SELECT DESCRICAO FROM T_CHLIST WHERE %1 AND %2")
                             .arg(d.ciEquals(QStringLiteral("TIPO"), QStringLiteral("?")),
                                  d.ciEquals(QStringLiteral("MODELO"), QStringLiteral("?"))),
                         {QStringLiteral("Veículo"), tipoDoVeiculo});
    while (q.next())
        itens << q.value(0).toString();
    q.finish();
    return itens;
}

qint64 GravarLocacao(Session &s, TT_LOCACAO &contrato, const QStringList &marcados)
{
    Transaction tx(s);
    // Overrides whatever status the caller set: a new contract starts as "A".
    contrato.SetSTATUSLOC(QStringLiteral("A"));
    auto dao = orm::TSimpleDAO<TT_LOCACAO>::New(orm::TSimpleQuery::New(s));
    dao->Insert(contrato);
    // Insert puts the generated number in the entity, and the check-list rows below need it as
    // their key.
    const qint64 numero = contrato.AUTOCOD();
    if (numero <= 0)
        throw Error(QStringLiteral("O contrato não recebeu número do banco de dados; nada foi gravado."));
    // Filled when the contract is settled.
    s.command(QStringLiteral("UPDATE T_LOCACAO SET DTPAGAMENTO = NULL WHERE AUTOCOD = ?"), {numero});
    auto itens = orm::TSimpleDAO<TT_LOCACAOCHK>::New(orm::TSimpleQuery::New(s));
    for (const QString &d : marcados) {
        TT_LOCACAOCHK chk;
        chk.SetLOCACAO(int(numero));
        chk.SetDESCRICAO(d);
        chk.SetSIM(QStringLiteral("S"));
        itens->Insert(chk);
    }
    // An exception before this point leaves the transaction uncommitted, contract and items alike.
    tx.commit();
    return numero;
}

} // namespace vx::registers::rentals
