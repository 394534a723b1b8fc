#pragma once

// What the sales-order report screens share. Internal to sales/forms.

#include "core/ui/ModeloPaginado.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

class QComboBox;
class QTableView;
class QWidget;

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales::telas {

// A paged grid model reading on its own worker connection; its edit role
// gives each value typed for the spreadsheet export. Failures are told.
ModeloPaginado *ModeloDoRelatorio(shell::IContextoDoMenu &contexto, QList<ColunaDaGrade> colunas, QWidget *dono);
QTableView *GradeDoRelatorio(QWidget *dono, const char *nome, ModeloPaginado *modelo);
// Every row the model holds, ready for a column printout, with `extras`
// read beside the grid's columns.
QList<QVariantMap> LinhasDoModelo(const ModeloPaginado &m, const QStringList &extras = {});
// A blank entry, then the texts of the first column of the statement.
void PreencherLista(QComboBox *lista, shell::IContextoDoMenu &contexto, const QString &sql, const QVariantList &v = {});
// The companies of t_emp with a name, by code, after a blank entry; the code as data.
void PreencherEmpresas(QComboBox *lista, shell::IContextoDoMenu &contexto);
// The salespeople with a name, "007 ANA", by name, after a blank entry; the code as data.
void PreencherVendedores(QComboBox *lista, shell::IContextoDoMenu &contexto, const QString &separador = QStringLiteral(" "));
// A question with a typed answer; nullopt when cancelled.
std::optional<QString> PerguntarTexto(QWidget *dono, const QString &titulo, const QString &rotulo);

} // namespace vx::sales::telas
