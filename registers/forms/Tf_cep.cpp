/*
 * Runs a paged search of postal codes and leaves the chosen row in public fields for the code that
 * opened the dialog. Buscar freezes the typed filter, empties the grid and asks for page 0; Mais
 * asks for the following pages with that same filter. Both pass their rows to acrescentar, which
 * appends them and decides whether "Mais..." stays enabled. The buttons that end the dialog and a
 * double click on a cell all go through devolver, which reads the result from the grid's current
 * row.
 */
#include "registers/forms/Tf_cep.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"

#include <QColor>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// Cream and light grey stripes, by the row's running number.
const QColor Creme(0xFF, 0xFB, 0xF0), Cinza(0xEF, 0xEF, 0xEF);

} // namespace

Tf_cep::Tf_cep(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_cep"_s);
    setWindowTitle(u"Busca de CEP"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    Edit1 = CaixaDoCadastro(this, "Edit1", 100);
    Edit2 = CaixaDoCadastro(this, "Edit2", 100);
    Edit3 = CaixaDoCadastro(this, "Edit3", 100);
    campos->addRow(u"Logradouro"_s, Edit1);
    campos->addRow(u"Bairro"_s, Edit2);
    auto *linha = new QHBoxLayout;
    linha->addWidget(Edit3);
    btBuscar = BotaoDaBarra(this, linha, "btBuscar", u"Buscar"_s);
    campos->addRow(u"Cidade"_s, linha);
    grade = GradeDoCadastro(this, "grade", {u"CEP"_s, u"Logradouro"_s, u"Complemento"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s});
    // The selected cell is pale green; its text keeps the grid's colour.
    CoresDaSelecao(grade, QColor(0xC0, 0xDC, 0xC0), grade->palette().color(QPalette::Text));
    raiz->addWidget(grade);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btMais = BotaoDaBarra(this, botoes, "btMais", u"Mais..."_s);
    btMais->setEnabled(false);
    botoes->addStretch();
    btCopiar = BotaoDaBarra(this, botoes, "btCopiar", u"Copiar"_s);
    btCopiar->setVisible(false);
    btFechar = BotaoDaBarra(this, botoes, "btFechar", u"Fechar"_s);
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        connect(e, &QLineEdit::returnPressed, this, &Tf_cep::Buscar);
    connect(btBuscar, &QPushButton::clicked, this, &Tf_cep::Buscar);
    connect(btMais, &QPushButton::clicked, this, &Tf_cep::Mais);
    connect(btCopiar, &QPushButton::clicked, this, &Tf_cep::devolver);
    connect(btFechar, &QPushButton::clicked, this, &Tf_cep::devolver);
    connect(grade, &QTableWidget::cellDoubleClicked, this, &Tf_cep::devolver);
}

Tf_cep::~Tf_cep()
{
    DesligarDoFormulario(this);
}

void Tf_cep::showEvent(QShowEvent *e)
{
    // The result is emptied here because Esc rejects the dialog without passing through devolver,
    // so a previous choice would otherwise still be in cep and ende.
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    cep.clear();
    ende.clear();
    Edit1->setFocus();
}

void Tf_cep::Buscar()
{
    // The filter is kept in a member so that Mais continues this search even if the boxes have
    // been edited since.
    m_filtro = {Edit1->text(), Edit2->text(), Edit3->text()};
    m_pagina = 0;
    grade->setRowCount(0);
    try {
        acrescentar(BuscarCeps(m_contexto.DM().Conexao(), m_filtro, 0, LinhasPorPagina));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // With the first row made current, "Fechar" hands back that row when the user picks no other;
    // with no rows there is no current row and devolver copies nothing.
    if (grade->rowCount() > 0)
        grade->setCurrentCell(0, 0);
    grade->setFocus();
}

void Tf_cep::Mais()
{
    try {
        acrescentar(BuscarCeps(m_contexto.DM().Conexao(), m_filtro, ++m_pagina, LinhasPorPagina));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_cep::acrescentar(const QList<CepEncontrado> &linhas)
{
    for (const CepEncontrado &c : linhas) {
        // Counting from the present rows makes a later page continue below the earlier ones,
        // stripes included.
        const int r = grade->rowCount();
        grade->insertRow(r);
        const QString textos[] = {c.cep, c.endereco, c.complemento, c.bairro, c.cidade, c.uf};
        // This column order is tied to the headings set in the constructor and to the column
        // numbers devolver reads.
        for (int i = 0; i < 6; ++i) {
            auto *item = new QTableWidgetItem(textos[i]);
            // The running number starts at 1: odd rows cream, even grey.
            item->setBackground((r + 1) % 2 == 1 ? Creme : Cinza);
            grade->setItem(r, i, item);
        }
    }
    // A full page means there may be more. With 450 matches the pages bring 200, 200 and 50 rows,
    // and the last one disables the button; with exactly 200, one more click adds nothing and
    // disables it.
    btMais->setEnabled(linhas.size() == LinhasPorPagina);
}

void Tf_cep::devolver()
{
    const int r = grade->currentRow();
    if (r >= 0) {
        cep = grade->item(r, 0)->text();
        ende = grade->item(r, 1)->text();
        bairro = grade->item(r, 3)->text();
        cidade = grade->item(r, 4)->text();
    }
    // The dialog is accepted even when no row was current, so an accepted result alone does not
    // mean a postal code was chosen.
    accept();
}

} // namespace vx::registers
