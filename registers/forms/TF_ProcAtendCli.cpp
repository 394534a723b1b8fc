#include "registers/forms/TF_ProcAtendCli.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "registers/forms/TF_CadMotCham.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

TF_ProcAtendCli::TF_ProcAtendCli(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_ProcAtendCli"_s);
    setWindowTitle(u"Procedimento(s) realizado(s) no atendimento ao cliente"_s);
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    raiz->addLayout(linha);
    Edit1 = CaixaDoCadastro(this, "Edit1", 9);
    teclas->SomenteNumeros(Edit1);
    linha->addWidget(Edit1);
    sbPesquisar = new QPushButton(u"F2"_s, this);
    sbPesquisar->setObjectName(u"sbPesquisar"_s);
    sbPesquisar->setAutoDefault(false);
    linha->addWidget(sbPesquisar);
    lbDescricao = new QLabel(this);
    lbDescricao->setObjectName(u"lbDescricao"_s);
    linha->addWidget(lbDescricao, 1);
    SpeedButton11 = new QPushButton(u"..."_s, this);
    SpeedButton11->setObjectName(u"SpeedButton11"_s);
    SpeedButton11->setToolTip(u"Procedimento"_s);
    SpeedButton11->setAutoDefault(false);
    linha->addWidget(SpeedButton11);
    ui::TeclasDaTela::de(this).enterPassa({sbPesquisar, SpeedButton11});
    Button1 = BotaoDaBarra(this, linha, "Button1", u"+"_s);
    SpeedButton3 = BotaoDaBarra(this, linha, "SpeedButton3", u"-"_s);
    grdProcedimentos = GradeDoCadastro(this, "grdProcedimentos", {u"Código"_s, u"Procedimento"_s});
    raiz->addWidget(grdProcedimentos, 1);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    // The technicians are read again as the list drops down: one registered
    // meanwhile is offered; the operator chosen or preset stays.
    auto *operadores = new ui::ListaAoAbrir(this);
    operadores->antes = [this] { cboperadorDropDown(); };
    cboperador = operadores;
    cboperador->setObjectName(u"cboperador"_s);
    cboperador->setEditable(true);
    campos->addRow(u"Operador"_s, cboperador);
    auto *status = new QHBoxLayout;
    rbEmAberto = new QRadioButton(u"Em aberto"_s, this);
    rbResolvido = new QRadioButton(u"Resolvido"_s, this);
    rbResolvido->setChecked(true);
    status->addWidget(rbEmAberto);
    status->addWidget(rbResolvido);
    campos->addRow(u"Status"_s, status);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    raiz->addWidget(Memo1, 1);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    BtSalvar = BotaoDaBarra(this, botoes, "BtSalvar", u"Salvar"_s);
    BtFechar = BotaoDaBarra(this, botoes, "BtFechar", u"Fechar"_s);
    connect(Edit1, &QLineEdit::editingFinished, this, &TF_ProcAtendCli::Edit1Exit);
    const auto consulta = [this] {
        const QString c = ConsultarCodigoNaTabela(m_contexto, u"t_proc"_s, {u"DescProc"_s, u"autocod"_s},
                                                  {u"Procedimento"_s, u"Código"_s}, u"autocod"_s);
        if (!c.isEmpty()) {
            Edit1->setText(c);
            Edit1Exit();
        }
    };
    teclas->AoF2(Edit1, consulta);
    connect(sbPesquisar, &QPushButton::clicked, this, consulta);
    connect(SpeedButton11, &QPushButton::clicked, this, &TF_ProcAtendCli::SpeedButton11Click);
    connect(Button1, &QPushButton::clicked, this, &TF_ProcAtendCli::Button1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TF_ProcAtendCli::SpeedButton3Click);
    connect(BtSalvar, &QPushButton::clicked, this, &TF_ProcAtendCli::BtSalvarClick);
    connect(BtFechar, &QPushButton::clicked, this, &TF_ProcAtendCli::BtFecharClick);
    resize(560, 480);
}

TF_ProcAtendCli::~TF_ProcAtendCli()
{
    DesligarDoFormulario(this);
}

void TF_ProcAtendCli::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    Memo1->clear();
    cboperadorDropDown();
    Edit1->setFocus();
}

void TF_ProcAtendCli::cboperadorDropDown()
{
    const QString atual = cboperador->currentText();
    try {
        const QStringList nomes = ProcedimentosDoAtendimento(m_contexto.DM().Conexao()).Operadores();
        const QSignalBlocker bloqueio(cboperador);
        cboperador->clear();
        cboperador->addItems(nomes);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    cboperador->setEditText(atual.trimmed().isEmpty() ? cboperador->itemText(0) : atual);
}

void TF_ProcAtendCli::Edit1Exit()
{
    const int codigo = Edit1->text().trimmed().toInt();
    lbDescricao->clear();
    if (codigo <= 0)
        return;
    try {
        lbDescricao->setText(ProcedimentosDoAtendimento(m_contexto.DM().Conexao()).DescricaoDoProcedimento(codigo));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ProcAtendCli::SpeedButton11Click()
{
    try {
        TF_CadMotCham::ExecutarProcedimentos(m_contexto, this);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // A description changed in the register is the one shown beside the code.
    Edit1Exit();
    Edit1->setFocus();
}

void TF_ProcAtendCli::mostrar()
{
    grdProcedimentos->setRowCount(int(m_feitos.size()));
    for (int i = 0; i < int(m_feitos.size()); ++i) {
        grdProcedimentos->setItem(i, 0, new QTableWidgetItem(QString::number(m_feitos[i].codigo)));
        grdProcedimentos->setItem(i, 1, new QTableWidgetItem(m_feitos[i].descricao));
    }
}

void TF_ProcAtendCli::Button1Click()
{
    const int codigo = Edit1->text().trimmed().toInt();
    // Only a procedure of the register: its description is what goes into the attendance.
    if (codigo > 0 && !lbDescricao->text().isEmpty()) {
        m_feitos << ProcedimentoFeito{codigo, lbDescricao->text()};
        mostrar();
    }
    Edit1->clear();
    lbDescricao->clear();
    Edit1->setFocus();
}

void TF_ProcAtendCli::SpeedButton3Click()
{
    const int i = grdProcedimentos->currentRow();
    if (i < 0 || i >= m_feitos.size())
        return;
    if (MensagemSimNao(u"Confirma Exclusão?"_s) != 1)
        return;
    m_feitos.removeAt(i);
    mostrar();
}

void TF_ProcAtendCli::BtSalvarClick()
{
    // With no procedure listed there is nothing to record: the attendance
    // stays as it is and the dialog open.
    if (m_feitos.isEmpty())
        return;
    try {
        ProcedimentosDoAtendimento(m_contexto.DM().Conexao())
            .Gravar(codatend.trimmed().toInt(), empatend.trimmed().toInt(), m_feitos, cboperador->currentText(),
                    Memo1->toPlainText(), rbEmAberto->isChecked());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    m_feitos.clear();
    accept();
}

void TF_ProcAtendCli::BtFecharClick()
{
    if (!m_feitos.isEmpty()
        && MensagemSimNaoComTitulo(u"Você tem certeza de que deseja fechar sem salvar ?"_s, u"Fechar"_s) != 1)
        return;
    reject();
}

} // namespace vx::registers
