/*
 * Shows the phone book in a grid and edits one entry at a time in a second dialog. Tf_agenda holds
 * the rows in m_entradas and hands one to TF_IncAgenda, which saves it to the database itself; on
 * acceptance the caller takes back entrada() and redraws, without reading the list again. Grid row
 * i is m_entradas[i], and editing, deletion and the letter jump depend on that. Opening the window
 * loads the list unless Tag is 1, in which case the rows left by an earlier Pesquisar() are kept.
 */
#include "registers/forms/Tf_agenda.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/report/Report.h"
#include "core/report/widgets/Printing.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/Impressoras.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

// m_entrada keeps a full copy of the entry, including what has no box, so that SalvarClick() can
// start from it.
TF_IncAgenda::TF_IncAgenda(shell::IContextoDoMenu &contexto, const EntradaDaAgenda &entrada, QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_entrada(entrada)
{
    setObjectName(u"F_IncAgenda"_s);
    setWindowTitle(u"Dados do Contato"_s);
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    const auto caixa = [&](const char *nome, const QString &rotulo, int tamanho, const QString &valor) {
        QLineEdit *e = CaixaDoCadastro(this, nome, tamanho);
        e->setText(valor);
        teclas->Avancar(e);
        campos->addRow(rotulo, e);
        return e;
    };
    edNome = caixa("edNome", u"Nome"_s, 60, entrada.nome);
    EmMaiusculas(edNome);
    edFone = caixa("edFone", u"Fone 1"_s, 10, entrada.fone);
    edFone2 = caixa("edFone2", u"Fone 2"_s, 10, entrada.fone2);
    edFone3 = caixa("edFone3", u"Fax/Cel"_s, 10, entrada.fone3);
    // A phone may carry letters (an extension, "RAMAL"): kept in capitals like the name.
    for (QLineEdit *fone : {edFone, edFone2, edFone3})
        EmMaiusculas(fone);
    edEmail = caixa("edEmail", u"E-mail"_s, 60, entrada.email);
    EmMinusculas(edEmail);
    for (int i = 0; i < 4; ++i) {
        // The name's buffer lives until the end of this call, so caixa() must not keep the
        // pointer. The boxes are named edObs1 to edObs4, and the first alone carries the label.
        edObs[i] = caixa(QStringLiteral("edObs%1").arg(i + 1).toLatin1().constData(), i == 0 ? u"Observações"_s : QString(),
                         200, entrada.obs[i]);
        EmMaiusculas(edObs[i]);
    }
    chkPrivado = new QCheckBox(u"Este contato é privado a este usuário"_s, this);
    chkPrivado->setObjectName(u"chkPrivado"_s);
    chkPrivado->setChecked(entrada.privado);
    raiz->addWidget(chkPrivado);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btSalvar = BotaoDaBarra(this, botoes, "btSalvar", u"Salvar"_s);
    btCancela = BotaoDaBarra(this, botoes, "btCancela", u"Cancela"_s);
    connect(btSalvar, &QPushButton::clicked, this, &TF_IncAgenda::SalvarClick);
    connect(btCancela, &QPushButton::clicked, this, &QDialog::reject);
}

// Starts from m_entrada so that fields without a box, such as registro, go to Salvar() with the
// values they had. m_entrada is replaced once the save succeeds, because the caller reads it
// through entrada(); on an Error the dialog stays open with what was typed.
void TF_IncAgenda::SalvarClick()
{
    EntradaDaAgenda e = m_entrada;
    e.nome = edNome->text();
    e.fone = edFone->text();
    e.fone2 = edFone2->text();
    e.fone3 = edFone3->text();
    e.email = edEmail->text();
    for (int i = 0; i < 4; ++i)
        e.obs[i] = edObs[i]->text();
    e.privado = chkPrivado->isChecked();
    try {
        AgendaDeTelefones(m_contexto.DM().Conexao(), m_contexto.UsuarioAtual().CDUSU()).Salvar(e, m_contexto.EmpresaAtual().CDEMP());
    } catch (const Error &erro) {
        MensagemDoErro(erro);
        return;
    }
    m_entrada = e;
    accept();
}

Tf_agenda::Tf_agenda(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"f_agenda"_s);
    setWindowTitle(u".:: Agenda Vendrix"_s);
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *raiz = new QVBoxLayout(this);
    DBGrid1 = GradeDoCadastro(this, "DBGrid1", {u"Nome"_s, u"Fone 1"_s, u"Fone 2"_s, u"Fax/Cel"_s, u"E-mail"_s});
    DBGrid1->installEventFilter(this);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    // The keys are the grid's own (its event filter): named here, not bound twice.
    PopupMenu1->addAction(u"Novo\tIns"_s, this, &Tf_agenda::NovoContato1Click);
    PopupMenu1->addAction(u"Editar\tEnter"_s, this, &Tf_agenda::EditarContato1Click);
    PopupMenu1->addAction(u"Excluir\tDel"_s, this, &Tf_agenda::Excluir1Click);
    PopupMenu1->addAction(u"Localizar\tF2"_s, this, &Tf_agenda::Localizar1Click);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in viewport coordinates, since the grid is a scroll area; mapping it from
    // the grid itself would shift the menu by the size of the headers.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(ponto)); });
    raiz->addWidget(DBGrid1, 1);
    chkMatricial = new QCheckBox(u"Imprimir no Formato Matricial"_s, this);
    chkMatricial->setObjectName(u"chkMatricial"_s);
    raiz->addWidget(chkMatricial);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btNovo = BotaoDaBarra(this, botoes, "btNovo", u"Novo"_s);
    btEditar = BotaoDaBarra(this, botoes, "btEditar", u"Editar"_s);
    btExcluir = BotaoDaBarra(this, botoes, "btExcluir", u"Excluir"_s);
    btPesquisar = BotaoDaBarra(this, botoes, "btPesquisar", u"Pesquisar"_s);
    BitBtn1 = BotaoDaBarra(this, botoes, "BitBtn1", u"Imprimir"_s);
    SpeedButton5 = BotaoDaBarra(this, botoes, "SpeedButton5", u"Fechar"_s);
    connect(btNovo, &QPushButton::clicked, this, &Tf_agenda::NovoContato1Click);
    connect(btEditar, &QPushButton::clicked, this, &Tf_agenda::EditarContato1Click);
    connect(btExcluir, &QPushButton::clicked, this, &Tf_agenda::Excluir1Click);
    connect(btPesquisar, &QPushButton::clicked, this, &Tf_agenda::Localizar1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_agenda::BitBtn1Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &QDialog::close);
    // The default way to print, held in a public member that can be replaced after construction.
    // Its Error travels up to BitBtn1Click(), which shows it.
    ImprimirNaImpressora = [](const report::Document &documento) {
        const Impressora impressora = novaImpressora();
        if (!moduloDeImpressao().estado(*impressora).valida)
            throw Error(u"Nenhuma impressora disponível para imprimir a lista de telefones."_s);
        report::print(documento, *impressora, {{}, 1, u"LISTA DE TELEFONES"_s});
    };
    AplicaEstiloNasGrades(this);
    resize(760, 480);
}

Tf_agenda::~Tf_agenda()
{
    DesligarDoFormulario(this);
}

// Made anew for each operation, so it takes the connection and the user that are current at that
// moment.
AgendaDeTelefones Tf_agenda::agenda()
{
    return AgendaDeTelefones(m_contexto.DM().Conexao(), m_contexto.UsuarioAtual().CDUSU());
}

void Tf_agenda::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    // Tag works for one opening: it goes back to 0 here, and the next opening runs Listar() again.
    if (Tag == 1) {
        Tag = 0;
        return;
    }
    try {
        m_entradas = agenda().Listar();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrar();
}

// Rebuilds the rows and ends on the first one, so a caller that wants another row selected must
// select it afterwards. The notes and the private mark are not shown in the grid.
void Tf_agenda::mostrar()
{
    DBGrid1->setRowCount(int(m_entradas.size()));
    for (int i = 0; i < int(m_entradas.size()); ++i) {
        const EntradaDaAgenda &e = m_entradas[i];
        const QStringList valores{e.nome, e.fone, e.fone2, e.fone3, e.email};
        for (int c = 0; c < valores.size(); ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(valores[c]));
    }
    if (!m_entradas.isEmpty())
        DBGrid1->selectRow(0);
}

bool Tf_agenda::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        const QString t = k->text();
        switch (k->key()) {
        case Qt::Key_Insert:
            NovoContato1Click();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EditarContato1Click();
            return true;
        case Qt::Key_Delete:
            Excluir1Click();
            return true;
        case Qt::Key_F2:
            Localizar1Click();
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        default:
            break;
        }
        // A plain letter jumps to the first name that begins with it, in either case: "m" finds
        // "MERCADO". Digits and accented letters, whose codes start at 128, go on to the grid. The
        // letter counts as handled even when no name matches.
        if (t.size() == 1 && t[0].isLetter() && t[0].unicode() < 128) {
            for (int i = 0; i < int(m_entradas.size()); ++i)
                if (m_entradas[i].nome.startsWith(t, Qt::CaseInsensitive)) {
                    DBGrid1->selectRow(i);
                    break;
                }
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void Tf_agenda::NovoContato1Click()
{
    TF_IncAgenda d(m_contexto, EntradaDaAgenda{}, this);
    if (d.exec() != QDialog::Accepted)
        return;
    m_entradas << d.entrada();
    mostrar();
    // The new entry sits at the end, whatever its name: added to five entries, it is selected at
    // row 5.
    DBGrid1->selectRow(int(m_entradas.size()) - 1);
}

void Tf_agenda::EditarContato1Click()
{
    const int i = DBGrid1->currentRow();
    if (i < 0 || i >= m_entradas.size())
        return;
    TF_IncAgenda d(m_contexto, m_entradas[i], this);
    if (d.exec() != QDialog::Accepted)
        return;
    m_entradas[i] = d.entrada();
    mostrar();
    // mostrar() has moved the selection to the first row, so the edited one is selected again.
    DBGrid1->selectRow(i);
}

void Tf_agenda::Excluir1Click()
{
    const int i = DBGrid1->currentRow();
    if (i < 0 || i >= m_entradas.size())
        return;
    if (MensagemSimNao(u"Excluir este Contato?"_s) != 1)
        return;
    try {
        // The database comes first: if the deletion fails there, the entry stays in m_entradas and
        // in the grid.
        agenda().Excluir(m_entradas[i].registro);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    m_entradas.removeAt(i);
    mostrar();
}

void Tf_agenda::Localizar1Click()
{
    bool ok = false;
    // Offers the last searched text as the starting value. ClickedOK records the answer either
    // way, while Cancel leaves NewString and the rows untouched.
    const QString t = QInputDialog::getText(this, u"Pesquisar"_s, u"Nome ou Telefone"_s, QLineEdit::Normal, NewString, &ok);
    ClickedOK = ok;
    if (!ok)
        return;
    Pesquisar(t);
}

// NewString takes the text before the query, so a failed search still becomes the next starting
// value, while the rows stay as they were.
void Tf_agenda::Pesquisar(const QString &texto)
{
    NewString = texto;
    try {
        m_entradas = agenda().Pesquisar(texto);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    mostrar();
}

// Prints m_entradas as it stands, so after a search the entries found are what is printed. The two
// formats part here: text lines through the menu's dialogs, or a page report through
// ImprimirNaImpressora.
void Tf_agenda::BitBtn1Click()
{
    try {
        if (chkMatricial->isChecked())
            m_contexto.Dialogos().Imprimir(AgendaDeTelefones::LinhasMatriciais(m_entradas), u"Selecione a Impressora"_s);
        else
            ImprimirNaImpressora(AgendaDeTelefones::Relatorio(m_entradas)->build());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::registers
