/*
 * Shows a list of overdue appointments one row at a time in read-only fields. Carregar takes a
 * copy of the list, decides whether the navigator appears and shows the first row; the two arrow
 * buttons then step through Mostrar, which moves m_atual and refreshes the fields.
 */
#include "app/forms/TF_lembrete.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::app::forms {

using namespace Qt::StringLiterals;

TF_lembrete::TF_lembrete(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"F_lembrete"_s);
    setWindowTitle(u"Agendamentos em atraso"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    lbCliente = new QLabel(this);
    lbcontato = new QLabel(this);
    LbMotivo = new QLabel(this);
    lbdata = new QLabel(this);
    lbhora = new QLabel(this);
    lbtecnico = new QLabel(this);
    mskFone = new QLineEdit(this);
    mskFone->setReadOnly(true);
    form->addRow(u"Cliente:"_s, lbCliente);
    form->addRow(u"Contato:"_s, lbcontato);
    form->addRow(u"Motivo:"_s, LbMotivo);
    form->addRow(u"Data:"_s, lbdata);
    form->addRow(u"Hora:"_s, lbhora);
    form->addRow(u"Operador:"_s, lbtecnico);
    form->addRow(u"Fone:"_s, mskFone);
    raiz->addLayout(form);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    raiz->addWidget(Memo1);
    Panel2 = new QWidget(this);
    raiz->addWidget(Panel2);
    DBNavigator1 = new QWidget(this);
    auto *nav = new QHBoxLayout(DBNavigator1);
    Anterior = new QPushButton(u"<"_s, DBNavigator1);
    Proximo = new QPushButton(u">"_s, DBNavigator1);
    nav->addWidget(Anterior);
    nav->addWidget(Proximo);
    raiz->addWidget(DBNavigator1);
    auto *fechar = new QPushButton(u"&Fechar"_s, this);
    raiz->addWidget(fechar);
    // No limit is tested here: Mostrar ignores a row outside the list, so the arrows do nothing at
    // either end.
    connect(Anterior, &QPushButton::clicked, this, [this] { Mostrar(m_atual - 1); });
    connect(Proximo, &QPushButton::clicked, this, [this] { Mostrar(m_atual + 1); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
}

void TF_lembrete::Carregar(const QList<shell::LembreteEmAtraso> &linhas)
{
    m_linhas = linhas;
    // With one row or none there is nowhere to step to.
    DBNavigator1->setVisible(linhas.size() >= 2);
    DBNavigator1->setEnabled(linhas.size() >= 2);
    Panel2->hide();
    // With an empty list Mostrar(0) returns at once, and Atual() stays at -1 to say that no row is
    // shown.
    m_atual = -1;
    Mostrar(0);
}

void TF_lembrete::Mostrar(int linha)
{
    // With three rows, ">" on row 2 asks for row 3 and leaves row 2 in place.
    if (linha < 0 || linha >= m_linhas.size())
        return;
    m_atual = linha;
    const shell::LembreteEmAtraso &l = m_linhas.at(linha);
    Memo1->setPlainText(l.Texto());
    LbMotivo->setText(l.motivo);
    lbCliente->setText(l.decli.toUpper());
    lbcontato->setText(l.contato.toUpper());
    lbdata->setText(l.retorno);
    lbhora->setText(l.hrAgend);
    lbtecnico->setText(l.operador);
    // cod, emp and fone change together with the labels, so whoever reads them gets the row on
    // display.
    cod = l.autocod;
    emp = l.cdemp;
    fone = l.Telefone();
    mskFone->setText(fone);
}

} // namespace vx::app::forms
