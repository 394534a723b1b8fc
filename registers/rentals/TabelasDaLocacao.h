#pragma once

#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::registers::rentals {

// The three small code tables of the property registers (equipment types,
// vehicle brands, vehicle models): a key and a description each.
struct TabelaDaLocacao
{
    QString classe, caption, tabela, chave, coluna, rotulo, erroAoExcluir;
    // Leaving the field takes the row of that description (equipment types).
    bool porDescricao = false;
};
const QList<TabelaDaLocacao> &TabelasDaLocacao();

// The key of the last row with that description (trimmed), or 0.
int ChaveDaDescricao(Session &session, const TabelaDaLocacao &t, const QString &descricao);
QString DescricaoDaChave(Session &session, const TabelaDaLocacao &t, int chave);
// Inserts (key 0 or less) or renames the row; the description as typed.
void GravarDescricao(Session &session, const TabelaDaLocacao &t, int chave, const QString &descricao);
void ExcluirDescricao(Session &session, const TabelaDaLocacao &t, int chave);

} // namespace vx::registers::rentals
