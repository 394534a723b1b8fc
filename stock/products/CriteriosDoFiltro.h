#pragma once

#include "core/shell/VisaoRapidaDeProdutos.h"

#include <QDate>
#include <QString>

namespace vx {
class Session;
}

namespace vx::stock {

// The twelve criteria of the product filter as typed; an empty box (after
// trimming) applies no condition.
struct CriteriosDoFiltro
{
    QString codigo;
    QString descricao;   // a leading blank: contained after a blank; else the beginning
    QString fabricante;  // the same rule as the description
    int grupo = 0;       // 0: the empty entry
    QString fornecedor;
    QString classificacao;
    QString cst;
    bool cstDiferente = false;
    QString codigoNoFab;
    QString barras;
    QString empresa;     // the beginning of a company's short name
    QString inicio, fim; // "dd/MM/yyyy"; blank or the empty mask: no limit
    bool dataDeAlteracao = false;
    bool ordemPorDescricao = true;
    int codibge = 0; // a store outside the head office's city: its city, whose prices are read
};

// The dialog's criteria as conditions of the product page. A date that is
// not complete or not valid, or a code or supplier that is not a number,
// raises vx::Error with the user's message.
shell::FiltroDeProdutos MontarFiltro(Session &session, const CriteriosDoFiltro &criterios);

} // namespace vx::stock
