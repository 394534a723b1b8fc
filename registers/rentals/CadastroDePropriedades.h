#pragma once

#include "registers/rentals/PropriedadesDaLocacao.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers::rentals {

// One field of a property register: the column it fills, how it is typed,
// and where a list takes its items (fixed items or a query of descriptions).
struct CampoDoCadastro
{
    enum class Tipo { Texto, Lista, Inteiro, Dinheiro, Numero, Data, Marca, Memo, Dono };
    QString coluna, rotulo;
    Tipo tipo = Tipo::Texto;
    QStringList itens;
    QString consultaDosItens; // SELECT of the descriptions, when the items come from a table
    bool obrigatorio = false; // a number that must be given (the save refuses a blank one)
    QString cadastro;         // the register (a screen's class) a small button beside the field opens
};

// The register of one kind: its caption, its fields in Enter order and its
// messages.
struct CadastroDoTipo
{
    TipoDePropriedade tipo;
    QString classe, caption;
    QList<CampoDoCadastro> campos;
    QString naoEncontrado, incluido, alterado, erroAoIncluir, erroAoAlterar, perguntaDeExclusao, erroDaFoto;
};
const CadastroDoTipo &Cadastro(TipoDePropriedade tipo);

// "1970" to the current year, newest last.
QStringList AnosAteHoje(int anoAtual);

// The property's columns by name, or empty when there is no such code.
QVariantMap CarregarPropriedade(Session &session, TipoDePropriedade tipo, int codigo);

// Saves the fields' values (by column) and the photos given (slot 1 to 4;
// a slot without a new file keeps its photo) in one transaction. Code 0
// inserts a new row from these values only, so nothing of a record loaded
// before is carried over; its code comes back from the insert. Returns the
// code.
int SalvarPropriedade(Session &session, TipoDePropriedade tipo, int codigo, const QVariantMap &valores,
                      const QList<std::optional<QByteArray>> &fotos);

void ExcluirPropriedade(Session &session, TipoDePropriedade tipo, int codigo);

} // namespace vx::registers::rentals
