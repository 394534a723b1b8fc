/*
 * Shows overdue reminders one at a time and lets the user postpone the one shown or hand it to an
 * operator. Carregar stores the list, and Mostrar moves m_atual and copies the item into the
 * labels and into cod, emp and fone. AdiarClick writes at once, while ExecutarClick only opens the
 * list of names and OperadorClick does the handing over. Either write closes the dialog with
 * accept; on an Error it stays open on the same item.
 */
#include "registers/forms/TF_lembrete.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/auxiliary/AcoesDoLembrete.h"
#include "registers/forms/Controles.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vx::registers {

using namespace Qt::StringLiterals;

namespace {
constexpr int AlturaDoNome = 30; // pixels per name of the operator list
}

TF_lembrete::TF_lembrete(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"F_lembrete"_s);
    setWindowTitle(u"L E M B R E T E"_s);
    setWindowFlag(Qt::Tool);
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(u"L E M B R E T E"_s, this);
    titulo->setAlignment(Qt::AlignCenter);
    raiz->addWidget(titulo);
    LbMotivo = new QLabel(this);
    LbMotivo->setObjectName(u"LbMotivo"_s);
    raiz->addWidget(LbMotivo);
    auto *form = new QFormLayout;
    lbCliente = new QLabel(this);
    lbcontato = new QLabel(this);
    lbdata = new QLabel(this);
    lbhora = new QLabel(this);
    lbtecnico = new QLabel(this);
    mskFone = new QLineEdit(this);
    mskFone->setObjectName(u"mskFone"_s);
    mskFone->setReadOnly(true);
    form->addRow(u"Cliente:"_s, lbCliente);
    form->addRow(u"Contato:"_s, lbcontato);
    form->addRow(u"Data:"_s, lbdata);
    form->addRow(u"Hora:"_s, lbhora);
    form->addRow(u"Técnico:"_s, lbtecnico);
    form->addRow(u"Fone:"_s, mskFone);
    raiz->addLayout(form);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setReadOnly(true);
    raiz->addWidget(Memo1);
    DBNavigator1 = new QWidget(this);
    auto *nav = new QHBoxLayout(DBNavigator1);
    Anterior = new QPushButton(u"<"_s, DBNavigator1);
    Proximo = new QPushButton(u">"_s, DBNavigator1);
    nav->addWidget(Anterior);
    nav->addWidget(Proximo);
    raiz->addWidget(DBNavigator1);
    auto *acoes = new QHBoxLayout;
    btAdiar = new QPushButton(u"Adiar"_s, this);
    btAdiar->setObjectName(u"btAdiar"_s);
    btExecutar = new QPushButton(u"Executar"_s, this);
    btExecutar->setObjectName(u"btExecutar"_s);
    // Without this, QDialog lets Enter press one of its push buttons, which could postpone a
    // reminder by accident.
    for (QPushButton *b : {Anterior, Proximo, btAdiar, btExecutar})
        b->setAutoDefault(false);
    acoes->addWidget(btAdiar);
    acoes->addWidget(btExecutar);
    raiz->addLayout(acoes);
    Panel2 = new QWidget(this);
    Panel2->setObjectName(u"Panel2"_s);
    auto *painel = new QVBoxLayout(Panel2);
    painel->addWidget(new QLabel(u"Operador"_s, Panel2));
    lbOperador = new QListWidget(Panel2);
    lbOperador->setObjectName(u"lbOperador"_s);
    painel->addWidget(lbOperador);
    raiz->addWidget(Panel2);
    Panel2->hide();
    // No end test is needed here: Mostrar ignores a row outside the list, so "<" on the first item
    // and ">" on the last do nothing.
    connect(Anterior, &QPushButton::clicked, this, [this] { Mostrar(m_atual - 1); });
    connect(Proximo, &QPushButton::clicked, this, [this] { Mostrar(m_atual + 1); });
    connect(btAdiar, &QPushButton::clicked, this, &TF_lembrete::AdiarClick);
    connect(btExecutar, &QPushButton::clicked, this, &TF_lembrete::ExecutarClick);
    connect(lbOperador, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { OperadorClick(item->text()); });
}

TF_lembrete::~TF_lembrete()
{
    DesligarDoFormulario(this);
}

void TF_lembrete::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    Panel2->hide();
    // Only who manages the department's agenda hands items over.
    btExecutar->setVisible(m_contexto.ItemHabilitado(u"GerenciarAgendadeTodosdoMesmoSetor1"_s));
}

void TF_lembrete::Carregar(const QList<shell::LembreteEmAtraso> &linhas)
{
    m_linhas = linhas;
    DBNavigator1->setVisible(linhas.size() >= 2);
    DBNavigator1->setEnabled(linhas.size() >= 2);
    Panel2->hide();
    // Cleared first because Mostrar(0) does nothing on an empty list; atual() then gives null and
    // the action buttons have no effect, whatever cod and emp still hold.
    m_atual = -1;
    Mostrar(0);
}

// The pointer goes into m_linhas, so it holds only until the next Carregar replaces the list.
const shell::LembreteEmAtraso *TF_lembrete::atual() const
{
    return m_atual >= 0 && m_atual < m_linhas.size() ? &m_linhas.at(m_atual) : nullptr;
}

void TF_lembrete::Mostrar(int linha)
{
    if (linha < 0 || linha >= m_linhas.size())
        return;
    m_atual = linha;
    const shell::LembreteEmAtraso &l = m_linhas.at(linha);
    Memo1->setPlainText(AcoesDoLembrete::LinhasDoMemo(l).join(u'\n'));
    // A long memo would otherwise keep the view away from its first line.
    Memo1->verticalScrollBar()->setValue(0);
    LbMotivo->setText(l.motivo);
    lbCliente->setText(l.decli.toUpper());
    lbcontato->setText(l.contato.toUpper());
    lbdata->setText(l.retorno);
    lbhora->setText(l.hrAgend);
    lbtecnico->setText(l.operador);
    // These copies must change together with m_atual: the actions take tp from atual() but the key
    // from cod and emp.
    cod = l.autocod;
    emp = l.cdemp;
    fone = l.Telefone();
    mskFone->setText(fone);
}

void TF_lembrete::AdiarClick()
{
    const shell::LembreteEmAtraso *l = atual();
    if (!l)
        return;
    try {
        AcoesDoLembrete::Adiar(m_contexto.DM().Conexao(), l->tp, cod, emp, m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Reached only when the postponement raised no Error, so an accepted dialog means that the
    // item was dealt with.
    accept();
}

void TF_lembrete::ExecutarClick()
{
    // Nothing is stored here. The confirmation only leads to the list of names, which is read
    // before the panel is touched, so a failed read leaves the panel as it was.
    if (!atual() || MensagemSimNao(u"Você tem certeza de que Iniciar a execução desta tarefa?"_s) != 1)
        return;
    QStringList nomes;
    try {
        nomes = AcoesDoLembrete::Operadores(m_contexto.DM().Conexao());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    lbOperador->clear();
    lbOperador->addItems(nomes);
    // The list is as high as its names, 90 pixels for 3 of them, and no less than one row of 30
    // when there are none.
    lbOperador->setFixedHeight(AlturaDoNome * int(qMax<qsizetype>(1, nomes.size())));
    Panel2->show();
}

// Runs from a click in lbOperador. The operator is passed on by name, as shown in the list, and a
// blank name is ignored.
void TF_lembrete::OperadorClick(const QString &nome)
{
    const shell::LembreteEmAtraso *l = atual();
    if (!l || nome.trimmed().isEmpty())
        return;
    try {
        AcoesDoLembrete::Entregar(m_contexto.DM().Conexao(), l->tp, cod, emp, nome, m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    Panel2->hide();
    accept();
}

} // namespace vx::registers
