#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace vx {
class Session;
}

namespace vx::registers {

// A column of another register that holds a key of this one.
struct ReferenciaAoRegistro
{
    QString tabela;
    QString coluna;
};

// "Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!"
QString MensagemDeRegistroEmUso();

// Throws vx::Error with that message when any of the columns holds `chave`,
// so that a deletion never leaves another register pointing at nothing.
void ExigirRegistroSemUso(Session &session, const QList<ReferenciaAoRegistro> &referencias, const QVariant &chave);

} // namespace vx::registers
