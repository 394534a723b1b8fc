#pragma once

#include "core/util/QtForward.h"

#include <QString>
#include <QStringList>

namespace vx::registers {

// The grids of the service-order screens: whole rows selected, one at a
// time, no row numbers, the last column stretched; read-only unless asked.
QTableWidget *GradeDaOS(QWidget *dono, const char *nome, const QStringList &titulos, bool editavel = false);
QTableWidgetItem *CelulaDaOS(const QString &texto, bool editavel = false);
// A row (code, description) appended to a two-column list.
void AdicionarLinhaDeCodigo(QTableWidget *grade, int codigo, const QString &descricao);

// "&Novo", "&Salvar", "&Excluir" (unless left out) and "&Fechar", named with
// `prefixo` ("bt" or "btn") as each register names its buttons; "&Fechar" closes.
struct BotoesDoCadastro
{
    QPushButton *novo = nullptr;
    QPushButton *salvar = nullptr;
    QPushButton *excluir = nullptr;
    QPushButton *fechar = nullptr;
};
BotoesDoCadastro BarraDoCadastro(QDialog *dono, QVBoxLayout *raiz, const QString &prefixo, bool comExcluir = true);

// The description box of a register in upper case with its "F2" button beside it.
QLineEdit *DescricaoComF2(QDialog *dono, QVBoxLayout *raiz, const char *nome, int tamanho, const char *nomeDoF2,
                          QPushButton *&f2);

} // namespace vx::registers
