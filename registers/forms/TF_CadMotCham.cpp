/*
 * Runs one dialog that lists, adds, changes and deletes the rows of a code table, with the table
 * picked by a class name, so both public entry points share all the code. The grid and m_linhas
 * are loaded together and must match row for row, because moving in the grid copies the row at
 * that index into the two edits. Saving and deleting work from the edits, not from the grid
 * selection. Database errors are shown where they are caught, and the dialog stays open.
 */
#include "registers/forms/TF_CadMotCham.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

// Precondition: classe is a name TabelaDeCodigosDaClasse knows, since its result is dereferenced
// untested.
void TF_CadMotCham::executar(shell::IContextoDoMenu &contexto, const QString &classe, QWidget *dono)
{
    auto tela = shell::CriarTela<TF_CadMotCham>(contexto, classe, contexto, *TabelaDeCodigosDaClasse(classe), dono);
    // release() gives up ownership, so nothing in this function deletes the dialog afterwards.
    ExecutarEDescartar(tela.release());
}

void TF_CadMotCham::ExecutarMotivos(shell::IContextoDoMenu &contexto, QWidget *dono)
{
    executar(contexto, u"TF_CadMotCham"_s, dono);
}

void TF_CadMotCham::ExecutarProcedimentos(shell::IContextoDoMenu &contexto, QWidget *dono)
{
    executar(contexto, u"Tf_procedimento"_s, dono);
}

TF_CadMotCham::TF_CadMotCham(shell::IContextoDoMenu &contexto, const TabelaDeCodigos &tabela, QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_tabela(tabela)
{
    // The replacement is case-sensitive: "TF_CadMotCham" becomes "F_CadMotCham", while a name that
    // starts with "Tf_" is kept whole.
    setObjectName(QString(tabela.classe).replace(u"TF_"_s, u"F_"_s));
    setWindowTitle(tabela.caption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The table must have at least one column. Only the first is edited here, which is why the
    // values are read with value(0).
    const ColunaDeCodigo &descricao = tabela.colunas.first();
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    auto *codigo = new QHBoxLayout;
    Edit1 = CaixaDoCadastro(this, "Edit1", 9);
    teclas->SomenteNumeros(Edit1);
    SpeedButton1 = new QPushButton(u"F2"_s, this);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    // Push buttons in a QDialog are auto-default, so without this Enter in an edit could click the
    // lookup.
    SpeedButton1->setAutoDefault(false);
    // A click leaves the focus in the code box, so it doesn't trigger the editingFinished that
    // losing focus would.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    codigo->addWidget(Edit1);
    codigo->addWidget(SpeedButton1);
    codigo->addStretch(1);
    campos->addRow(tabela.tituloDaChave + u":"_s, codigo);
    Edit2 = CaixaDoCadastro(this, "Edit2", descricao.largura);
    EmMaiusculas(Edit2);
    campos->addRow(descricao.titulo + u":"_s, Edit2);
    teclas->AoF2(Edit1, [this] { SpeedButton1Click(); });
    teclas->AoEnter(Edit2, [this] { Edit2Exit(); });
    // Tab out of the description goes where Enter does.
    Edit2->installEventFilter(this);
    DBGrid1 = GradeDoCadastro(this, "DBGrid1", {tabela.tituloDaChave, descricao.titulo});
    teclas->SoF2(DBGrid1, [this] { SpeedButton1Click(); });
    raiz->addWidget(DBGrid1, 1);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btnSalvar = BotaoDaBarra(this, botoes, "btnSalvar", u"&Salvar"_s);
    btnExcluir = BotaoDaBarra(this, botoes, "btnExcluir", u"&Excluir"_s);
    btnFechar = BotaoDaBarra(this, botoes, "btnFechar", u"&Fechar"_s);
    // Leaving the description puts the focus on one of these: Enter there
    // presses it.
    teclas->AoEnter(btnSalvar, [this] { btnSalvarClick(); });
    teclas->AoEnter(btnFechar, [this] { reject(); });
    connect(Edit1, &QLineEdit::editingFinished, this, &TF_CadMotCham::Edit1Exit);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_CadMotCham::SpeedButton1Click);
    connect(btnSalvar, &QPushButton::clicked, this, &TF_CadMotCham::btnSalvarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TF_CadMotCham::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The row the grid moves to is the one the fields show.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha) {
        // Qt reports row -1 when there is no current cell.
        if (linha < 0 || linha >= m_linhas.size())
            return;
        // setText doesn't emit editingFinished, so the fields show the listed row without another
        // read from the database.
        Edit1->setText(QString::number(m_linhas[linha].chave));
        Edit2->setText(m_linhas[linha].valores.value(0).toString());
    });
    AplicaEstiloNasGrades(this);
    resize(520, 420);
}

TF_CadMotCham::~TF_CadMotCham()
{
    // Called while this class's members still exist; the child widgets are deleted later, by the
    // base class destructor.
    DesligarDoFormulario(this);
}

// Built anew on each call over the context's connection, so no state carries over between
// operations.
CadastroDeCodigos TF_CadMotCham::cadastro()
{
    return CadastroDeCodigos(m_contexto.DM().Conexao(), m_tabela);
}

void TF_CadMotCham::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Other show events stop here, otherwise they would wipe what the user has typed.
    if (!ui::AberturaDaJanela(evento))
        return;
    Abrir();
}

void TF_CadMotCham::Abrir()
{
    lerLista();
    limpar();
}

void TF_CadMotCham::lerLista()
{
    try {
        m_linhas = cadastro().Listar();
    } catch (const Error &e) {
        MensagemDoErro(e);
        // A failed read leaves the old rows in m_linhas; clearing them empties the grid too.
        m_linhas.clear();
    }
    // Changing the row count can move the current cell, and that signal would overwrite the edits.
    // A reload after a failed save relies on this to keep the typed text.
    const QSignalBlocker bloqueio(DBGrid1);
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(QString::number(m_linhas[i].chave)));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(m_linhas[i].valores.value(0).toString()));
    }
}

void TF_CadMotCham::limpar()
{
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

void TF_CadMotCham::Edit1Exit()
{
    const QString codigo = Edit1->text().trimmed();
    if (codigo.isEmpty()) {
        Edit2->setFocus();
        return;
    }
    // Read from the table: a row another terminal added or renamed since the
    // list was read is the one shown.
    try {
        // A code with no row leaves the description as it stands.
        if (const std::optional<LinhaDeCodigo> l = cadastro().Ler(codigo.toInt()))
            Edit2->setText(l->valores.value(0).toString());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_CadMotCham::Edit2Exit()
{
    if (Edit2->text().trimmed().isEmpty())
        btnFechar->setFocus();
    else
        btnSalvar->setFocus();
}

bool TF_CadMotCham::eventFilter(QObject *objeto, QEvent *evento)
{
    // Judged by the description as it was left: the grid the Tab reaches
    // fills the fields with its row.
    if (objeto == Edit2 && evento->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(evento)->reason() == Qt::TabFocusReason) {
        QPushButton *destino = Edit2->text().trimmed().isEmpty() ? btnFechar : btnSalvar;
        // Queued because the focus is still moving during FocusOut: the call runs after Tab has
        // reached its own target. The button is already chosen by then, so a grid row filling the
        // edits can't change it.
        QMetaObject::invokeMethod(destino, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
    return QDialog::eventFilter(objeto, evento);
}

void TF_CadMotCham::SpeedButton1Click()
{
    const ColunaDeCodigo &descricao = m_tabela.colunas.first();
    const QString c = ConsultarCodigoNaTabela(m_contexto, m_tabela.tabela, {m_tabela.chave, descricao.nome},
                                              {m_tabela.tituloDaChave, m_tabela.tituloDaConsulta}, m_tabela.chave);
    if (c.isEmpty())
        return;
    Edit1->setText(c);
    Edit1->setFocus();
    // Called directly, as setting the text from code doesn't fire the signal that normally runs
    // it.
    Edit1Exit();
}

void TF_CadMotCham::btnSalvarClick()
{
    // No description, nothing to save, and nothing to say about it.
    if (Edit2->text().trimmed().isEmpty()) {
        lerLista();
        return;
    }
    // An empty code becomes key 0, because toInt gives 0 for text that isn't a number; " 12 "
    // gives 12.
    LinhaDeCodigo linha{Edit1->text().trimmed().toInt(), {Edit2->text().trimmed()}};
    try {
        cadastro().Gravar(linha, m_contexto.UsuarioAtual().CDUSU(), m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        // Only the list is reloaded, so the typed code and description remain for another try.
        lerLista();
        return;
    }
    Abrir();
}

void TF_CadMotCham::btnExcluirClick()
{
    if (MensagemSimNao(u"Confirma Exclusão?"_s) != 1)
        return;
    // With no code nothing is deleted, yet the form is still reloaded and cleared, as it is after
    // a failed delete.
    if (!Edit1->text().trimmed().isEmpty()) {
        try {
            cadastro().Excluir(Edit1->text().trimmed().toInt());
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    Abrir();
}

} // namespace vx::registers
