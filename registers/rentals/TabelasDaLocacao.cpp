/*
 * Serves three small registers with one set of SQL statements: a TabelaDaLocacao row supplies the
 * table and column names spliced into the text, while keys and descriptions travel as bound
 * values.
 */
#include "registers/rentals/TabelasDaLocacao.h"

#include "core/db/Session.h"

namespace vx::registers::rentals {

const QList<TabelaDaLocacao> &TabelasDaLocacao()
{
    // Values follow the field order of the struct, so a field added in its middle shifts them all.
    // The list is built on the first call and lives on, which keeps the returned reference valid.
    static const QList<TabelaDaLocacao> tabelas{
        {QStringLiteral("Tf_CadTipodeEquipamentos"), QStringLiteral("Cadastro de Tipos de Equipamentos"),
         QStringLiteral("T_TIPOEQUIPAMENTO"), QStringLiteral("CDTIPO"), QStringLiteral("DESCTIPO"),
         QStringLiteral("Descrição"), QStringLiteral("Erro ao excluir o tipo de equipamento!"), true},
        {QStringLiteral("Tf_cadMarcasAutom"), QStringLiteral("Cadastro de marcas de Automóveis"),
         QStringLiteral("T_MARCAAUTOMOVEL"), QStringLiteral("CDMARCA"), QStringLiteral("DESCMARCA"),
         QStringLiteral("MARCA"), QStringLiteral("Erro ao excluir esta marca!"), false},
        {QStringLiteral("Tf_cadmodauto"), QStringLiteral("Cadastro de Modelos de Automóveis"),
         QStringLiteral("T_MODELOAUTOMOVEL"), QStringLiteral("CDMODELO"), QStringLiteral("DESCMODELO"),
         QStringLiteral("MODELO"), QStringLiteral("Erro ao excluir esta marca!"), false},
    };
    return tabelas;
}

int ChaveDaDescricao(Session &s, const TabelaDaLocacao &t, const QString &descricao)
{
    // MAX over no rows is NULL, which toInt turns into 0, the value GravarDescricao takes as
    // "insert".
    return s.scalar(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = ?").arg(t.chave, t.tabela, t.coluna),
                    {descricao.trimmed()})
        .toInt();
}

QString DescricaoDaChave(Session &s, const TabelaDaLocacao &t, int chave)
{
    return s.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.coluna, t.tabela, t.chave), {chave}).toString();
}

void GravarDescricao(Session &s, const TabelaDaLocacao &t, int chave, const QString &descricao)
{
    // The insert leaves the key column out, and the new key is not returned; ChaveDaDescricao can
    // look it up by the description.
    if (chave <= 0)
        s.command(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(t.tabela, t.coluna), {descricao});
    else
        s.command(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(t.tabela, t.coluna, t.chave), {descricao, chave});
}

void ExcluirDescricao(Session &s, const TabelaDaLocacao &t, int chave)
{
    s.command(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.tabela, t.chave), {chave});
}

} // namespace vx::registers::rentals
